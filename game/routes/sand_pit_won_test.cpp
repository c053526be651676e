// The sand pit's section boss won on the game binary with a player's keys, from the checkpoint a
// new game's walk saved as it came into the pit (walks_test.cpp keeps it; CMakeLists.txt chains
// the two entries), continued from the title with the relaxed row taken on the loaded game's
// difficulty page: the boss opens without its grab and grabs at no threshold, and its blows knock
// the protagonist about without costing health, so the standard shots (C), 10 a hit, bring its
// 1500 down. Its defeat drops the body, starts its scene (cutscene 2) and hands the protagonist
// back, all in one load of the room. The continued game's generator starts from the route's seed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/areas/area07/area07.h"
#include "game/routes/support/new_game_walks.h"
#include "game/routes/support/point_runs.h"
#include "game/routes/support/slot_runs.h"

namespace sand_pit_won_test {

using namespace demo_route;

constexpr double kBossHealth = 1500, kShotDamage = 10;
// The scene walks him to x 580; the fight's bar is up some 130 passes into the continued game.
constexpr int kWalkIn = 580;
constexpr long kFightFrom = 480, kShots = 310, kShotEvery = 15;

double boss_health(const Report& r) { return npc_health(r, fortress_box::section_boss); }
double health_of(const Report& r) { return std::atof(r.field("health").c_str()); }

// Whether one dump of the scene variables ("state") holds every one of `entries` (" key=value ").
bool dump_holds(const std::string& log, const std::vector<std::string>& entries) {
  const std::string marker = "Game state, scene variables:";
  for (size_t line = log.find(marker); line != std::string::npos; line = log.find(marker, line + 1)) {
    const std::string dump = log.substr(line + marker.size(), log.find('\n', line) - line - marker.size()) + " ";
    if (std::all_of(entries.begin(), entries.end(), [&](const std::string& e) { return dump.find(e) != std::string::npos; })) {
      return true;
    }
  }
  return false;
}

class DemoRouteSandPitWon : public SlotRoute {};

// Continued from the walk's checkpoint, the pit's scene plays again and walks him to x 580, and
// the fight opens with the boss's 1500 on the bar. In the relaxed mode there is no opening grab:
// the boss runs at him and punches, and he keeps his 100 through the whole fight. Shot after shot
// (one every 15 passes), wherever its punches throw him, brings the bar down 10 at a time to the
// defeat; the body falls, its landing starts cutscene 2, and afterwards he walks again in the
// same room.
TEST_F(DemoRouteSandPitWon, FromTheWalksCheckpointTheRelaxedPitsBossFallsToTheShotsAndItsDefeatStartsItsScene) {
  if (!std::filesystem::exists(walk_save(kSandPitIntroSave))) {
    // Run alone, with no walk before it: the walk first, in this run's folder.
    RouteScript walk;
    to_the_sand_pit(walk);
    play(into_the_sand_pits_fight(walk), "sandpit2-walk-");
    keep_checkpoint(kSandPitIntroSave);
  }
  RouteScript r;
  r.until(kContinuedPlayFrom + 20).stop("continued");
  r.until(kFightFrom).stop("fight");
  for (long shot = 0; shot < kShots; ++shot) r.hold(kShoot, 4).wait(kShotEvery - 5);
  const long fight_to = r.now();
  r.wait(300).stop("beaten").state();
  r.hold(kRight, 60).stop("walked");
  for (long pass = kFightFrom; pass < fight_to + 300; pass += 2) r.at(pass, "report");
  for (long pass = kFightFrom; pass < fight_to + 300; pass += 30) r.at(pass, "state");
  const std::string log = play_saved(walk_save(kSandPitIntroSave), r, "sandpit2-", LoadedRow::above);
  const std::map<long, Report> seen = reports(log);

  const Report continued = at_stop(seen, r, "continued"), fight = at_stop(seen, r, "fight"),
               beaten = at_stop(seen, r, "beaten"), walked = at_stop(seen, r, "walked");
  ASSERT_TRUE(walked.found()) << log;
  ASSERT_EQ(continued.room(), "veldrane 50+") << continued.line();
  EXPECT_EQ(continued.field("cutscene"), "1") << "the pit's scene again: " << continued.line();
  EXPECT_EQ(dumped_value(log, log.rfind("Game state, story flags:"), "story flags", "relaxed"), "1") << "the relaxed row taken";
  EXPECT_EQ(fight.field("at"), std::to_string(kWalkIn) + ",638") << "the scene's walk: " << fight.line();
  EXPECT_EQ(fight.field("boss_bar"), "1500") << fight.line();
  EXPECT_EQ(boss_health(fight), kBossHealth) << fight.line();

  // The bar follows the boss's box and only falls, a shot's 10 at a time; the protagonist keeps
  // his health (no grab's slams, no blow's cost); and cutscene 2 runs once the boss is down.
  double before = kBossHealth, lowest_health = 100;
  bool scene_after_defeat = false;
  for (const auto& [pass, report] : seen) {
    if (pass < kFightFrom || pass > fight_to + 300) continue;
    EXPECT_EQ(report.room(), "veldrane 50+") << report.line();
    lowest_health = std::min(lowest_health, health_of(report));
    const double boss = boss_health(report);
    if (boss <= 0) {
      scene_after_defeat = scene_after_defeat || report.field("cutscene") == "1";
      continue;
    }
    EXPECT_EQ(std::atof(report.field("boss_bar").c_str()), boss) << report.line();
    EXPECT_LE(boss, before) << report.line();
    EXPECT_EQ(std::fmod(kBossHealth - boss, kShotDamage), 0) << "10 a shot: " << report.line();
    before = boss;
  }
  EXPECT_EQ(lowest_health, 100) << "the relaxed mode keeps his health";
  EXPECT_TRUE(scene_after_defeat) << "a scene runs once the boss is down";

  EXPECT_EQ(boss_health(beaten), -1) << "the beaten boss's box is gone: " << beaten.line();
  EXPECT_EQ(beaten.field("boss_bar"), "none") << beaten.line();
  EXPECT_EQ(last_scene_key(log, "black_death"), 1) << "the body has landed";
  EXPECT_TRUE(dump_holds(log, {" black_death=1 ", " cutscene_no=2 "})) << "its landing starts cutscene 2";
  EXPECT_EQ(last_scene_key(log, "black_start"), -1) << "the fight's keys are cleared";
  EXPECT_EQ(walked.room(), "veldrane 50+") << walked.line();
  EXPECT_GT(feet_x(walked), feet_x(beaten)) << "he walks again after the scene: " << walked.line();
  EXPECT_EQ(room_loads(log), std::vector<std::string>{"veldrane 50+"}) << "the room loaded again";
}

}  // namespace sand_pit_won_test
