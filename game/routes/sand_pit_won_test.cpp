// The sand pit's section boss won on the game binary with a player's keys, from start point 43
// (the pit's door at x 200) with the relaxed row picked on the difficulty page: the boss opens
// without its grab and grabs at no threshold, and its blows knock the protagonist about without
// costing health, so the arm gun's shots (C), 10 a hit, bring its 1500 down. Its defeat drops the
// body, starts its scene (cutscene 2) and hands the protagonist back, all in one load of the room.
// The fight draws random numbers: the run's generator starts from the route's fixed seed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/point_runs.h"
#include "game/routes/support/route_script.h"

namespace sand_pit_won_test {

using namespace demo_route;

constexpr double kBossHealth = 1500, kShotDamage = 10;
constexpr long kShots = 330, kShotEvery = 15;

// The boss's logic box in a report ("npcs 5002:1500@1904:638,..."): its health, or -1 when absent.
double boss_health(const Report& r) {
  const std::string npcs = "," + r.field("npcs");
  const size_t at = npcs.find(",5002:");
  return at == std::string::npos ? -1 : std::atof(npcs.c_str() + at + 6);
}
double health_of(const Report& r) { return std::atof(r.field("health").c_str()); }
double x_of(const Report& r) { return std::atof(r.field("at").c_str()); }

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

class DemoRouteSandPit2 : public PointRoute {};

// Walked right past x 488, the pit's scene walks the protagonist on and starts the fight with the
// boss's 1500 on the bar. In the relaxed mode there is no opening grab: the boss runs at him and
// punches, and he keeps his 100 through the whole fight. Shot after shot (one every 15 passes)
// brings the bar down 10 at a time to the defeat; the body falls, its landing starts cutscene 2,
// and afterwards the protagonist walks again in the same room.
TEST_F(DemoRouteSandPit2, TheRelaxedPitsBossFallsToTheArmGunAndItsDefeatStartsItsScene) {
  Run run;
  RouteScript& r = run.script;
  start_at_point(r, 43, Difficulty::relaxed);
  r.stop("arrived").down(kRight).wait(120).up(kRight).wait(160).stop("fight");
  const long fight_from = r.now();
  for (long shot = 0; shot < kShots; ++shot) r.hold(kShoot, 4).wait(kShotEvery - 5);
  const long fight_to = r.now();
  r.wait(300).stop("beaten").state();
  r.hold(kRight, 60).stop("walked");
  std::string trace;
  for (long pass = fight_from; pass < fight_to + 300; pass += 2) trace += std::to_string(pass) + " report\n";
  for (long pass = fight_from; pass < fight_to + 300; pass += 30) trace += std::to_string(pass) + " state\n";
  r.lines(trace);
  play(run, "sandpit2-");
  const std::string& log = run.log;
  const std::map<long, Report>& seen = run.at;

  const Report arrived = run.stop("arrived"), fight = run.stop("fight"), beaten = run.stop("beaten"),
               walked = run.stop("walked");
  ASSERT_TRUE(walked.found()) << log;
  EXPECT_EQ(arrived.field("at"), "200,638") << "at the pit's door: " << arrived.line();
  EXPECT_EQ(dumped_value(log, log.rfind("Game state, story flags:"), "story flags", "relaxed"), "1") << "the relaxed row picked";
  EXPECT_EQ(fight.room(), "veldrane 50+") << fight.line();
  EXPECT_EQ(fight.field("boss_bar"), "1500") << fight.line();
  EXPECT_EQ(boss_health(fight), kBossHealth) << fight.line();

  // The bar follows the boss's box and only falls, a shot's 10 at a time; the protagonist keeps
  // his health (no grab's slams, no blow's cost); and cutscene 2 runs once the boss is down.
  double before = kBossHealth, lowest_health = 100;
  bool scene_after_defeat = false;
  for (const auto& [pass, report] : seen) {
    if (pass < fight_from || pass > fight_to + 300) continue;
    EXPECT_EQ(report.room(), "veldrane 50+") << report.line();
    lowest_health = std::min(lowest_health, health_of(report));
    const double boss = boss_health(report);
    if (boss <= 0) {
      scene_after_defeat = scene_after_defeat || report.field("cutscene") == "1";
      continue;
    }
    if (boss > 0) { EXPECT_EQ(std::atof(report.field("boss_bar").c_str()), boss) << report.line(); }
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
  EXPECT_GT(x_of(walked), x_of(beaten)) << "he walks again after the scene: " << walked.line();
  EXPECT_EQ(room_loads(log), std::vector<std::string>{"veldrane 50+"}) << "the room loaded again";
}

}  // namespace sand_pit_won_test
