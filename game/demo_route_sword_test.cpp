// The sword boss of the second fortress on the game binary, reached as a player reaches him: the
// lunch room's scene hands the party over to the sword ally and sends him along Harrik's path to
// the boss's room, where the ally's sword (C) is what hurts the boss. Continued from a slot at the
// lunch room's door; every report checks what a player would see (the room, the character played,
// the boss bar), and each room is loaded once.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "game/demo_route_slot_runs.h"

namespace {

using namespace demo_route;

class DemoRouteSword : public SlotRoute {};

// The lunch room's floor lies two screens down, where its scene waits for the protagonist (x 400
// or more, y 824 or lower); the scene's end plays the sword ally and sends him to Harrik's path
// (veldraneb 28+), whose door leads on to the boss. There the boss waits after his opening throw
// until he is first hit; a swing of the ally's sword from 100 px short of him takes 70 of his 800
// (twelve such hits beat him), where a shot of the arm gun takes 10.
TEST_F(DemoRouteSword, TheLunchRoomsSceneSendsTheSwordAllyOnToTheBossWhomHisSwordHurts) {
  RouteScript r;
  r.wait(kContinuedPlayFrom + 30).stop("lunch").hold(kRight, 60);
  for (int line = 0; line < 10; ++line) r.wait(20).tap(kJump);
  r.stop("path").wait(60).tap(kDown).wait(120).stop("arrived");
  r.wait(420).hold(kRight, 435).stop("close").tap(kShoot).wait(45).stop("hit");
  const std::string log = play(
      "folder=\"veldraneb\nfile=\"27+\nposition=\"200,1280\nfacing=1\ntools=\"1,0,0,0,\nbullets=\"1,0,0,0,\n"
      "gotawrench=1\ngun_used=1\ndifficulty=0\nlastsaveslot=1\n",
      r);
  const auto at = reports(log);
  auto stop = [&](const std::string& name) {
    const auto found = at.find(r.pass_of(name));
    return found == at.end() ? Report() : found->second;
  };
  const Report lunch = stop("lunch"), path = stop("path"), arrived = stop("arrived"), close = stop("close"), hit = stop("hit");
  ASSERT_TRUE(hit.found()) << log;
  EXPECT_EQ(lunch.room(), "veldraneb 27+");
  EXPECT_EQ(lunch.y(), 1280) << lunch.line();
  EXPECT_EQ(path.room(), "veldraneb 28+") << path.line();
  EXPECT_EQ(path.field("character"), "2") << "the sword ally is played: " << path.line();
  EXPECT_EQ(arrived.room(), "veldraneb 31+") << arrived.line();
  EXPECT_EQ(arrived.field("character"), "2") << arrived.line();
  EXPECT_EQ(arrived.field("boss_bar"), "800") << arrived.line();
  EXPECT_EQ(arrived.field("npcs").find("1005:800@2256:"), 0u) << "the boss alone, no second ally: " << arrived.line();
  const double bar = std::atof(hit.field("boss_bar").c_str());
  EXPECT_LT(bar, 800) << close.line() << "\n" << hit.line();
  EXPECT_EQ(std::fmod(800 - bar, 70), 0) << "70 a sword hit: " << hit.line();
  const std::vector<std::string> loads = room_loads(log);
  for (const char* room : {"veldraneb 27+", "veldraneb 28+", "veldraneb 31+"}) {
    EXPECT_EQ(std::count(loads.begin(), loads.end(), room), 1) << room << "\n" << log;
  }
}

// The fight carried as far as a player's keys have carried it: the walk in is kept up (Right held
// from the arrival's end), and three keys answer what the boss sends: his knife at chest height is
// knocked away with the block (Z) as it comes within 160 px, his low knife is jumped over (X held,
// a full jump, a few passes before it reaches the ally), and the sword (C) swings once he is 100 px
// away and the last counter punch has ended. His shots, 84 px over his feet, still meet a crouch,
// and they reach the ally even where he stands at him (x 2204, a little behind the muzzle 110 px
// before him): each burst costs 12.75 of the ally's 100, and the bursts (six by the eleventh hit)
// are what the fight costs, most of them on the walks back from a counter punch's throw (to
// x 1584, 672 px from him). The boss's draws
// come from the route's seed, so his moves come at the same passes in every run: the passes below
// were found by playing the fight one step at a time. Eleven hits bring him to 30 with the ally
// alive; the last one is still open.
struct FightKey {
  long pass;
  char key;  // 'Z' block, 'C' sword, 'X' a full jump
};
constexpr FightKey kSwordFight[] = {
    {1078, 'Z'}, {1599, 'C'}, {2243, 'C'}, {2886, 'C'}, {3201, 'X'}, {3404, 'C'}, {3714, 'X'},
    {3921, 'C'}, {4224, 'X'}, {4436, 'C'}, {5198, 'C'}, {5494, 'Z'}, {5736, 'X'}, {5876, 'C'},
    {6130, 'X'}, {6340, 'Z'}, {6410, 'C'}, {7196, 'X'}, {7290, 'C'}, {7572, 'X'}, {7750, 'X'},
    {7850, 'C'},
};
constexpr long kFightUntil = 7960;

TEST_F(DemoRouteSword, BlocksAndJumpsAnswerHisKnivesAndElevenSwordHitsBringHimTo30) {
  RouteScript r;
  r.wait(kContinuedPlayFrom + 30).hold(kRight, 60);
  for (int line = 0; line < 10; ++line) r.wait(20).tap(kJump);
  r.wait(60).tap(kDown).wait(120).wait(420);
  const long walk_from = r.now();
  std::ostringstream keys;
  keys << walk_from << " down " << kRight << "\n" << kFightUntil << " up " << kRight << "\n";
  for (const FightKey& k : kSwordFight) {
    const int key = k.key == 'Z' ? kWrench : k.key == 'C' ? kShoot : kJump;
    keys << k.pass << " down " << key << "\n" << k.pass + (k.key == 'X' ? 20 : 2) << " up " << key << "\n";
  }
  for (long pass = walk_from; pass < kFightUntil; pass += 5) keys << pass << " report\n";
  r.lines(keys.str()).until(kFightUntil).stop("eleven_hits");
  const std::string log = play(
      "folder=\"veldraneb\nfile=\"27+\nposition=\"200,1280\nfacing=1\ntools=\"1,0,0,0,\nbullets=\"1,0,0,0,\n"
      "gotawrench=1\ngun_used=1\ndifficulty=0\nlastsaveslot=1\n",
      r);
  const auto at = reports(log);
  const Report end = at_stop(at, r, "eleven_hits");
  ASSERT_TRUE(end.found()) << log;
  double lowest_health = 100;
  int hits = 0;
  double bar = 800;
  for (const auto& [pass, report] : at) {
    if (pass < walk_from) continue;
    EXPECT_EQ(report.room(), "veldraneb 31+") << report.line();
    lowest_health = std::min(lowest_health, std::atof(report.field("health").c_str()));
    const double shown = std::atof(report.field("boss_bar").c_str());
    if (shown < bar) {
      EXPECT_EQ(bar - shown, 70) << "70 a sword hit: " << report.line();
      ++hits;
      bar = shown;
    }
  }
  EXPECT_EQ(hits, 11);
  EXPECT_EQ(end.field("boss_bar"), "30") << end.line();
  EXPECT_GT(lowest_health, 20) << "the blocks and jumps keep his knives off; six bursts of his shots hit";
  const std::vector<std::string> loads = room_loads(log);
  for (const char* room : {"veldraneb 27+", "veldraneb 28+", "veldraneb 31+"}) {
    EXPECT_EQ(std::count(loads.begin(), loads.end(), room), 1) << room << "\n" << log;
  }
}

}  // namespace
