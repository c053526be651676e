// The sand pit's section boss won on the game binary with scripted keys. The run continues a slot
// saved in the pit short of its scene, in the relaxed mode (the difficulty page's first row, which
// a save marked relaxed brings up): the boss opens without its grab and grabs at no threshold, and
// its blows knock the protagonist about without costing health, so the arm gun's shots (C), 10 a
// hit, bring its 1500 down. Its defeat drops the body, starts its scene (cutscene 2) and hands the
// protagonist back, all in one load of the room. The fight draws random numbers, so the run starts
// the generator from a fixed seed and the keys were measured on it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/point_runs.h"
#include "game/routes/support/slot_runs.h"
#include "game/routes/support/route_script.h"

namespace sand_pit_won_test {

using namespace demo_route;

constexpr double kBossHealth = 1500, kShotDamage = 10;
constexpr long kShots = 330, kShotEvery = 15;

// A game saved in the sand pit by its door, before its scene, the arm gun's standard shot chosen,
// in the relaxed mode.
std::string sandpit_slot() {
  return "folder=\"veldrane\nfile=\"50+\nposition=\"400,638\nfacing=1\ntools=\"1,0,0,0,\nbullets=\"1,1,1,0,\ngun_used=1\n"
         "gotawrench=1\n-presandpit=1\ndifficulty=0\nrelaxed=1\nlastsaveslot=1\n";
}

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

class DemoRouteSandPit2 : public SlotRoute {};

// Walked right past x 488, the pit's scene walks the protagonist on and starts the fight with the
// boss's 1500 on the bar. In the relaxed mode there is no opening grab: the boss runs at him and
// punches, and he keeps his 100 through the whole fight. Shot after shot (one every 15 passes)
// brings the bar down 10 at a time to the defeat; the body falls, its landing starts cutscene 2,
// and afterwards the protagonist walks again in the same room.
TEST_F(DemoRouteSandPit2, TheRelaxedPitsBossFallsToTheArmGunAndItsDefeatStartsItsScene) {
  RouteScript r;
  r.until(kContinuedPlayFrom).down(kRight).wait(100).up(kRight).wait(150).stop("fight");
  const long fight_from = r.now();
  for (long shot = 0; shot < kShots; ++shot) r.hold(kShoot, 4).wait(kShotEvery - 5);
  const long fight_to = r.now();
  r.wait(300).stop("beaten").state();
  r.hold(kRight, 60).stop("walked");
  std::string trace;
  for (long pass = fight_from; pass < fight_to + 300; pass += 2) trace += std::to_string(pass) + " report\n";
  for (long pass = fight_from; pass < fight_to + 300; pass += 10) trace += std::to_string(pass) + " state\n";
  r.lines(trace);
  const std::string log = play(sandpit_slot(), r);
  const std::map<long, Report> seen = reports(log);

  const Report fight = at_stop(seen, r, "fight"), beaten = at_stop(seen, r, "beaten"), walked = at_stop(seen, r, "walked");
  ASSERT_TRUE(walked.found()) << log;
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
    if (boss > 0) EXPECT_EQ(std::atof(report.field("boss_bar").c_str()), boss) << report.line();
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

}  // namespace
