// The sword boss won on the game binary with a player's keys, at the default difficulty: the
// lunch room's scene hands the party over to the sword ally and sends him along Harrik's path to
// the boss's room, whose arrival saves a checkpoint and starts the fight; twelve sword hits beat
// him, the closing scene plays and the room hands the protagonist on to house 10+. From start point
// 56 (the lunch room's door, at the default difficulty), as the first run of the sword boss is
// (sword_boss_reached_test.cpp).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "game/routes/support/point_runs.h"
#include "game/routes/support/slot_runs.h"

namespace sword_boss_won_test {

using namespace demo_route;

class DemoRouteSwordBossWon : public SlotRoute {};

// What answers the boss, found by playing the fight one answer at a time (his draws come from the
// route's seed, so his moves come at the same passes in every run of the same keys). Right is held
// from the arrival's end, so the ally walks up to him again after every counter punch's throw;
// where he shoots, Down is held and Right let go: his shots fly 84 px over his feet and the crouch
// (48 px high) passes under them, at his gun as well as across the arena. His knife at chest
// height is knocked away with the block (Z) as it comes within about 170 px, his low knife is
// jumped (X held, a full jump), and the sword (C) swings once the ally stands 116 px short of
// him. The run takes six knocks (12.75 each): three knives thrown at him as a swing came too late
// in the throw to stop it, and three low knives jumped too late.
struct Crouch {
  long from, to;
};
constexpr Crouch kCrouches[] = {{1509, 1647}, {1885, 2023}, {2842, 2961}, {3598, 3710}, {5586, 5680},
                                {6981, 7065}, {7259, 7343}, {7653, 7733}, {7909, 7989}, {8728, 8805}};
struct FightKey {
  long pass;
  char key;  // 'Z' block, 'C' sword, 'X' a full jump
};
constexpr FightKey kFightKeys[] = {
    {1051, 'Z'}, {1231, 'C'}, {2025, 'C'}, {2354, 'Z'}, {2577, 'C'}, {3211, 'C'}, {3216, 'X'},
    {3337, 'C'}, {3963, 'C'}, {4109, 'C'}, {4415, 'Z'}, {4655, 'C'}, {4957, 'Z'}, {5199, 'C'},
    {5336, 'C'}, {5924, 'X'}, {6068, 'C'}, {6365, 'X'}, {6608, 'Z'}, {6738, 'C'}, {7415, 'C'},
    {8081, 'C'}, {8394, 'Z'}, {8565, 'X'}, {8826, 'C'},
};
constexpr long kWalkFrom = 785, kWalkUntil = 8870;
// The twelfth hit lands at about pass 8853; the closing scene then asks for house 10+.
constexpr long kWonBy = 8880, kHomeBy = 8905;
// The passes above count from a run whose Level began on pass 297, its generator started again 23
// passes in and the lunch room's walk begun 53 passes in: a run's keys move with its Level's first
// pass.
constexpr long kFoundLevelFrom = 297, kSeededAfter = 23, kWalkIn = 53;

TEST_F(DemoRouteSwordBossWon, TwelveSwordHitsBeatHimAndTheClosingSceneSendsTheProtagonistToHouse10) {
  RouteScript r;
  start_at_point(r, 56);
  const long level_from = r.now() - kPointLevelPasses, shift = level_from - kFoundLevelFrom;
  r.until(level_from + kWalkIn).hold(kRight, 60);
  for (int line = 0; line < 10; ++line) r.wait(20).tap(kJump);
  r.wait(60).tap(kDown);
  std::ostringstream keys;
  keys << kWalkFrom << " down " << kRight << "\n" << kWalkUntil << " up " << kRight << "\n";
  for (const Crouch& c : kCrouches) {
    keys << c.from << " up " << kRight << "\n" << c.from << " down " << kDown << "\n";
    keys << c.to << " up " << kDown << "\n" << c.to << " down " << kRight << "\n";
  }
  for (const FightKey& k : kFightKeys) {
    const int key = k.key == 'Z' ? kWrench : k.key == 'C' ? kShoot : kJump;
    keys << k.pass << " down " << key << "\n" << k.pass + (k.key == 'X' ? 20 : 2) << " up " << key << "\n";
  }
  for (long pass = kWalkFrom; pass < kHomeBy; pass += 5) keys << pass << " report\n";
  r.lines(keys_moved_to_level(keys.str(), kFoundLevelFrom, level_from, kSeededAfter));
  r.until(kWalkFrom + shift + 60).stop("fight");
  r.until(kWonBy + shift).stop("won").until(kHomeBy + shift).stop("home");
  const std::string log = play(r, "sword2_");
  const auto at = reports(log);
  const Report fight = at_stop(at, r, "fight"), won = at_stop(at, r, "won"), home = at_stop(at, r, "home");
  ASSERT_TRUE(home.found()) << log;
  EXPECT_EQ(fight.room(), "veldraneb 31+") << fight.line();
  EXPECT_EQ(fight.field("character"), "2") << "the sword ally is played: " << fight.line();
  EXPECT_EQ(fight.field("boss_bar"), "800") << fight.line();

  // Each hit takes 70 off his 800; the twelfth empties the bar. The ally lives through it all.
  double lowest_health = 100, bar = 800;
  int hits = 0;
  for (const auto& [pass, report] : at) {
    if (pass < kWalkFrom + shift || pass > kWonBy + shift) continue;
    ASSERT_EQ(report.room(), "veldraneb 31+") << report.line();
    lowest_health = std::min(lowest_health, std::atof(report.field("health").c_str()));
    const double shown = std::atof(report.field("boss_bar").c_str());
    if (shown < bar) {
      EXPECT_EQ(bar - shown, std::min(70.0, bar)) << "70 a sword hit: " << report.line();
      ++hits;
      bar = shown;
    }
  }
  EXPECT_EQ(hits, 12);
  EXPECT_GT(lowest_health, 0) << "the ally lives to the end of the fight";

  // Beaten, he is gone from the room and its closing scene plays; its end hands the protagonist
  // on to house 10+ with his own health.
  EXPECT_EQ(won.room(), "veldraneb 31+") << won.line();
  EXPECT_EQ(won.field("boss_bar"), "0") << won.line();
  EXPECT_EQ(won.field("cutscene"), "1") << "the closing scene plays: " << won.line();
  EXPECT_EQ(home.room(), "house 10+") << home.line();
  EXPECT_EQ(home.field("character"), "0") << "the protagonist is played again: " << home.line();
  EXPECT_EQ(home.field("boss_bar"), "none") << home.line();

  // The arrival saves the checkpoint a death in the fight goes back to; each room loads once.
  const size_t arrival = log.find("Load ./data\\lvl\\veldraneb\\31+.lvl");
  ASSERT_NE(arrival, std::string::npos) << log;
  EXPECT_NE(log.find("Save ./data\\point", arrival), std::string::npos) << "no checkpoint at the arrival";
  const std::vector<std::string> loads = room_loads(log);
  for (const char* room : {"veldraneb 27+", "veldraneb 28+", "veldraneb 31+", "house 10+"}) {
    EXPECT_EQ(std::count(loads.begin(), loads.end(), room), 1) << room << "\n" << log;
  }
}

}  // namespace sword_boss_won_test
