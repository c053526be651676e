// The hunter's clearing (wood 42+, start point 36) fought on the game binary with a player's keys:
// the protagonist hides in the grass at the clearing's left, the companion in the deep grass, and
// her shotgun hurts the hunter while it walks between its walk points.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/slot_runs.h"

namespace hunter_second_mode_test {

using namespace demo_route;

class DemoRouteHunterWin : public SlotRoute {};

// The hunter's box in the report's npcs ("-74:330@2552:400"): its health, -1 when it is not there.
constexpr int kHunter = -74;
double hunter_health(const Report& report) { return npc_health(report, kHunter); }
double x_of(const Report& report) { return std::atof(report.field("at").c_str()); }

// The companion's stance: she stands up, turns with a tap of the direction, aims (C) and fires
// (C), and the stance runs out before the next.
RouteScript& shotgun(RouteScript& r, int facing) { return r.hold(facing, 3).tap(kShoot).wait(10).tap(kShoot).wait(70); }

// After the hunter's scene the protagonist walks back to the grass at x 900 and crouches there, Z
// hands the keys to the companion, who walks to the deep grass (x 1904 to 2096) and crouches: with
// both hidden the hunter comes out to walk. Standing up to fire at it alerts it, and a blast that
// reaches it within the second it stays weak lays its arm bare (330 has room for two of her 80s
// before it recovers); hidden again, she waits for its next walk, at the walk point nearest her,
// on her other side, and a third blast takes it below 35 % of its 330, where its second mode
// begins. Nobody is caught, and the clearing loads once: walking across its third screen no
// longer leaves through the view's edge into the room itself.
TEST_F(DemoRouteHunterWin, TheCompanionsShotgunBringsTheHunterToItsSecondMode) {
  RouteScript r;
  start_at_point(r, 36);
  r.hold(kRight, 400).until(1001);
  r.hold(kLeft, 295).down(kDown).wait(15).tap(kWrench).wait(6).up(kDown).wait(4);
  r.hold(kLeft, 148).down(kDown).wait(20).stop("both_hidden");
  r.until(1620).up(kDown).wait(2);
  shotgun(r, kRight).stop("first_blast");
  shotgun(r, kRight).down(kDown).stop("second_blast");
  r.until(2080).stop("second_walk").up(kDown).wait(2);
  shotgun(r, kLeft).stop("third_blast");
  shotgun(r, kLeft).down(kDown).until(2350).stop("hidden_again");
  const std::string log = play(r, "hunter-win-");
  const std::map<long, Report> reports = demo_route::reports(log);
  const auto stop = [&](const std::string& name) { return at_stop(reports, r, name); };

  const Report both = stop("both_hidden"), first = stop("first_blast"), second = stop("second_blast"),
               walk = stop("second_walk"), third = stop("third_blast"), hidden = stop("hidden_again");
  ASSERT_TRUE(both.found() && first.found() && second.found() && walk.found() && third.found() && hidden.found()) << log;
  EXPECT_EQ(both.field("character"), "1") << both.line();
  EXPECT_GE(x_of(both), 1904) << both.line();
  EXPECT_LE(x_of(both), 2096) << both.line();
  EXPECT_EQ(hunter_health(both), 330) << both.line();
  EXPECT_EQ(hunter_health(first), 250) << first.line();
  EXPECT_EQ(hunter_health(second), 170) << second.line();
  const std::vector<ReportedNpc> walking = npcs_in(walk);
  ASSERT_FALSE(walking.empty()) << walk.line();
  EXPECT_LT(walking.front().x, x_of(walk)) << "its next walk point lies on her other side: " << walk.line();
  EXPECT_EQ(hunter_health(third), 90) << third.line();
  EXPECT_EQ(hunter_health(hidden), 90) << "hit from the front in its second mode, it shrugs off the rest: " << hidden.line();
  EXPECT_NE(third.field("texts").find("2145"), std::string::npos) << "its second mode's line: " << third.line();
  for (const Report& report : {both, first, second, walk, third, hidden}) {
    EXPECT_EQ(report.room(), "wood 42+") << report.line();
    EXPECT_EQ(report.field("health"), "100") << "not caught: " << report.line();
    EXPECT_NE(report.field("move1"), "41") << "not caught: " << report.line();
  }
  EXPECT_EQ(room_loads(log), std::vector<std::string>{"wood 42+"}) << "the clearing loaded again";
}

}  // namespace
