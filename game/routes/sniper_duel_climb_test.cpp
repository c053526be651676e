// The sniper duel ("house" "6+") on the game binary, from its start point with a player's keys:
// what the climb to the sniper's ledge and the wrench at his target box give a player to see.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/play/reports.h"
#include "game/routes/support/play/route_script.h"
#include "game/routes/support/play/screen_checks.h"
#include "game/routes/support/play/title_keys.h"

namespace sniper_duel_climb_test {

using namespace demo_route;

class DemoRouteSniper : public RouteRun {
 protected:
  std::string play(const RouteScript& route) {
    std::ofstream(folder() / "route.txt") << route.text();
    std::string out;
    const long quit = route.now() + 10;
    EXPECT_EQ(run_game(script_run("route.txt", quit), out,
                       kRouteTimeLimit),
              0);
    return out;
  }
};

double health(const Report& r) { return std::atof(r.field("health").c_str()); }
double x(const Report& r) { return std::atof(r.field("at").c_str()); }

// From the start point: the meeting's scene, the two planks and the jump to the ledge, where the
// protagonist walks right to x 1758, facing the target box's left side (x 1852 to 1992) with the
// sniper beyond it. Wrench blows there count on the left side: each lowers the bar (3400 at the
// start, 100 a side blow) until the sniper's shot knocks the protagonist back, some three seconds
// after the climb. Ten counted blows fit in that time, and the room has loaded once.
TEST_F(DemoRouteSniper, WrenchBlowsFromTheLedgeCountOnTheTargetsLeftSideBetweenTwoShots) {
  RouteScript r;
  start_at_point(r, 15);
  r.hold(kRight, 230).wait(300).stop("meeting_over");
  r.hold(kJump, 14).wait(40).hold(kRight, 8).hold(kJump, 14).wait(40);
  r.wait(330);
  r.hold(kRight, 20).down(kRight).hold(kJump, 14).wait(30).up(kRight).wait(20);
  r.hold(kRight, 40).wait(3).stop("by_the_target");
  for (int blow = 0; blow < 12; ++blow) r.tap(kWrench).wait(12);
  r.stop("blows");
  r.wait(60).stop("shot");
  const std::string out = play(r);
  const std::map<long, Report> at = reports(out);
  const auto stop = [&](const char* name) {
    const auto found = at.find(r.pass_of(name));
    return found == at.end() ? Report() : found->second;
  };
  EXPECT_EQ(stop("meeting_over").field("boss_bar"), "3400") << stop("meeting_over").line() << "\n" << out;
  const Report by = stop("by_the_target");
  EXPECT_EQ(by.y(), 1424) << "on the ledge: " << by.line();
  EXPECT_EQ(x(by), 1758) << by.line();
  EXPECT_EQ(by.field("boss_bar"), "3400") << by.line();
  const Report blows = stop("blows");
  EXPECT_EQ(blows.field("boss_bar"), "2400") << "ten blows counted: " << blows.line();
  EXPECT_GT(health(blows), 80) << blows.line();
  const Report shot = stop("shot");
  EXPECT_LT(health(shot), health(blows)) << "the sniper's shot: " << shot.line();
  EXPECT_GT(health(shot), 0) << shot.line();
  EXPECT_EQ(room_loads(out), (std::vector<std::string>{"house 6+"})) << "a room loaded again";
}

}  // namespace
