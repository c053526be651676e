// The storm fortress's beast on the game binary, played with a player's keys from start point 55
// (the gas boss's room, at the default difficulty), whose door leads back to the beast's room
// "veldraneb" "5+" at its door 17: walking right past the trigger raises the beast beyond its wall,
// the view settles on the wall, and the arm gun's shots from before the barrier take its cores'
// health down; a death there tries again in the beast's room, from the checkpoint its trigger saved.
// The pictures of the stops stay in the build folder (demo-route/).

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/storm_beast.h"
#include "game/routes/support/point_runs.h"
#include "game/routes/support/slot_runs.h"

namespace storm_beast_first_core_test {

using namespace demo_route;

class DemoRouteBeast : public SlotRoute {};

// The cores' hit boxes of a report (NPC kind -85), in list order: core 1, 2, 3 while all stand.
std::vector<double> core_health(const Report& r) { return kind_health(r, -85); }

// Past the trigger at x 1500 the beast rises beyond its wall (x 1856) with its three cores (800,
// 350 and 200: the bar's 1350); once it has risen the view holds the wall's line in its middle, so
// the barrier that hurts him begins 30 px short of the wall. Walked up towards the wall and firing
// (C) all the while, stepping right again after each knock-back, the shots reach core 1, 10 a hit,
// until it dies; the bar falls with it. All in one load of the room. Then a death (the script's
// kill): the trigger saved a checkpoint where he stood as it asked for the fight, so Try Again on
// the death screen starts the game again in this room, and the beast rises again at once.
TEST_F(DemoRouteBeast, FromBeforeItsWallTheArmGunsShotsWearTheBeastsFirstCoreDownAndADeathTriesAgainAtTheBeast) {
  RouteScript r;
  into_the_storm_fortress(r).stop("beast_entrance");
  r.hold(kRight, 32).wait(150).stop("beast_risen");
  for (int cycle = 0; cycle < 60; ++cycle) {
    r.at(r.now(), "report");
    r.hold(kRight, 8);
    for (int shot = 0; shot < 7; ++shot) r.tap(kShoot).wait(5);
  }
  r.stop("beast_shot").state();
  r.kill().wait(150).wait(149).stop("return_page").tap(kPause).wait(200).stop("tried_again");
  const std::string out = play(r, "beast1_");
  const std::map<long, Report> at = reports(out);
  const Report entrance = at_stop(at, r, "beast_entrance"), risen = at_stop(at, r, "beast_risen");
  const Report shot = at_stop(at, r, "beast_shot");
  ASSERT_EQ(entrance.room(), "veldraneb 5+") << entrance.line() << "\n" << out;
  EXPECT_EQ(risen.field("boss_bar"), "1350") << risen.line();
  EXPECT_EQ(core_health(risen), (std::vector<double>{800, 350, 200})) << risen.line();
  // Core 1 lost to the shots, 10 a hit, and the bar with it; the beast fights on.
  EXPECT_GE(last_scene_key(out, "me-deadcore1"), 0) << shot.line();
  double least = 800;
  for (const auto& [pass, report] : at) {
    const std::vector<double> cores = core_health(report);
    if (pass > r.pass_of("beast_risen") && cores.size() == 3) least = std::min(least, cores[0]);
  }
  EXPECT_LT(least, 800) << "no shot reached core 1";
  const double bar = std::atof(shot.field("boss_bar").c_str());
  EXPECT_LE(bar, 550) << shot.line();
  EXPECT_EQ(std::fmod(1350 - bar, 10), 0) << "10 a hit: " << shot.line();
  EXPECT_GT(std::atof(shot.field("health").c_str()), 0) << shot.line();
  const std::string fight = out.substr(0, out.find("Input script: pass " + std::to_string(r.pass_of("beast_shot")) + " "));
  EXPECT_EQ(room_loads(fight), (std::vector<std::string>{"veldraneb 26+", "veldraneb 5+"})) << "the room loaded again";
  // The trigger saved a checkpoint as it asked for the fight, where he stood, without the ask: a
  // death's Try Again starts the game again there, in the beast's room, and the beast rises again
  // at once, its cores whole.
  const Report page = at_stop(at, r, "return_page"), again = at_stop(at, r, "tried_again");
  EXPECT_EQ(page.field("page"), "8") << "Try Again is offered: " << page.line();
  EXPECT_EQ(room_loads(out).back(), "veldraneb 5+") << "Try Again";
  EXPECT_EQ(again.room(), "veldraneb 5+") << again.line();
  EXPECT_GT(std::atof(again.field("health").c_str()), 0) << again.line();
  EXPECT_EQ(again.field("boss_bar"), "1350") << again.line();
  EXPECT_EQ(core_health(again), (std::vector<double>{800, 350, 200})) << again.line();
}

}  // namespace storm_beast_first_core_test
