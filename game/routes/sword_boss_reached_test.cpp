// The sword boss of the second fortress on the game binary, reached as a player reaches him: the
// lunch room's scene hands the party over to the sword ally and sends him along Harrik's path to
// the boss's room, where the ally's sword (C) is what hurts the boss. From start point 56 (the lunch
// room's door, at the default difficulty); every report checks what a player would see (the room, the character played,
// the boss bar), and each room is loaded once.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/routes/support/point_runs.h"
#include "game/routes/support/slot_runs.h"

namespace sword_boss_reached_test {

using namespace demo_route;

class DemoRouteSword : public SlotRoute {};

// The lunch room's floor lies two screens down, where its scene waits for the protagonist (x 400
// or more, y 824 or lower); the scene's end plays the sword ally and sends him to Harrik's path
// (veldraneb 28+), whose door leads on to the boss. There the boss waits after his opening throw
// until he is first hit; a swing of the ally's sword from 100 px short of him takes 70 of his 800
// (twelve such hits beat him), where a shot of the arm gun takes 10.
TEST_F(DemoRouteSword, TheLunchRoomsSceneSendsTheSwordAllyOnToTheBossWhomHisSwordHurts) {
  RouteScript r;
  start_at_point(r, 56);
  // The boss draws from the route's seed, started again where the keys were found.
  const long level_from = r.now() - kPointLevelPasses;
  r.seed_at(level_from + 24);
  r.until(level_from + 54).stop("lunch").hold(kRight, 60);
  for (int line = 0; line < 10; ++line) r.wait(20).tap(kJump);
  r.stop("path").wait(60).tap(kDown).wait(120).stop("arrived");
  r.wait(420).hold(kRight, 435).stop("close").tap(kShoot).wait(45).stop("hit");
  const std::string log = play(r, "sword1_");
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
  const std::vector<ReportedNpc> boxes = npcs_in(arrived);
  ASSERT_FALSE(boxes.empty()) << arrived.line();
  EXPECT_TRUE(boxes.front().kind == 1005 && boxes.front().health == 800 && boxes.front().x == 2256)
      << "the boss alone, no second ally: " << arrived.line();
  const double bar = std::atof(hit.field("boss_bar").c_str());
  EXPECT_LT(bar, 800) << close.line() << "\n" << hit.line();
  EXPECT_EQ(std::fmod(800 - bar, 70), 0) << "70 a sword hit: " << hit.line();
  const std::vector<std::string> loads = room_loads(log);
  for (const char* room : {"veldraneb 27+", "veldraneb 28+", "veldraneb 31+"}) {
    EXPECT_EQ(std::count(loads.begin(), loads.end(), room), 1) << room << "\n" << log;
  }
}

}  // namespace sword_boss_reached_test
