// The sniper duel ("house" "6+") on the game binary, from its start point with a player's keys: the
// gate that holds the view's left edge while the duel runs, and a run that lures the sniper off his
// ledge and counts blows on both sides of his target box.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/routes/support/play/point_runs.h"
#include "game/routes/support/fights/sniper_reports.h"

namespace sniper_duel_lure_test {

using namespace demo_route;
using namespace demo_route::sniper_duel;

class DemoRouteSniperWin : public PointRoute {};

// The view the duel holds starts at x 1280.
constexpr double kHeldViewLeft = 1280;

// From the start point to the end of the meeting's scene: the duel is on and the view is held.
void walk_into_the_meeting(RouteScript& r) {
  start_at_point(r, 15);
  r.hold(kRight, 230).wait(299).stop("meeting_over");
}

// Walking left along the floor once the duel holds the view: the gate that the meeting's scene
// dropped stops the protagonist inside the view, and the duel goes on in the same load of the room;
// the sniper's figure is drawn facing his way.
TEST_F(DemoRouteSniperWin, TheGateHoldsTheHeldViewsLeftEdge) {
  Run run;
  RouteScript& r = run.script;
  walk_into_the_meeting(r);
  r.down(kLeft).wait(200).stop("at_the_gate").up(kLeft).wait(30).stop("after");
  play(run, "sniper-gate-");

  const Report meeting = run.stop("meeting_over"), gate = run.stop("at_the_gate"), after = run.stop("after");
  ASSERT_TRUE(after.found()) << run.log;
  EXPECT_EQ(bar(meeting), kFullBar) << meeting.line();
  EXPECT_EQ(gate.room(), "house 6+");
  EXPECT_GE(x(gate), kHeldViewLeft) << "stopped inside the view: " << gate.line();
  EXPECT_LT(x(gate), x(meeting)) << "it walked left: " << gate.line();
  EXPECT_EQ(gate.y(), 1820) << "on the floor: " << gate.line();
  EXPECT_EQ(bar(after), kFullBar) << "the duel goes on: " << after.line();
  EXPECT_EQ(room_loads(run.log), (std::vector<std::string>{"house 6+"})) << "a room loaded again";

  // His figure faces the way he faces (a right-facing picture, mirrored when he faces left): he
  // turns around while he searches for a protagonist he has lost below his ledge.
  std::set<double> facings;
  for (const char* name : {"meeting_over", "at_the_gate", "after"}) {
    const Report at = run.stop(name);
    const Place him = sniper(at);
    ASSERT_TRUE(him.found) << name << ": " << at.line();
    facings.insert(him.facing);
    EXPECT_EQ(drawn_facing(Picture(folder() / (std::string(name) + ".png")), at, him), him.facing) << name << ": " << at.line();
  }
  EXPECT_EQ(facings.size(), 2u) << "he faced both ways";
}

// The climb to the ledge and blows on the target's left side until just before his shot; a step
// down onto the upper plank brings the sniper down after the protagonist, onto that plank, where
// he stands and stops shooting. Back up on the ledge (a jump over him), the blows fill the left side
// (12, and one more counts nothing) while he walks out, turns and jumps back up to the ledge. On
// top of the box his shot knocks the protagonist off to its right side, from where the blows count
// on the right side until his next shot; all in one load of the room.
TEST_F(DemoRouteSniperWin, ALureOffTheLedgeLetsBothSidesOfTheTargetTakeTheirBlows) {
  Run run;
  RouteScript& r = run.script;
  walk_into_the_meeting(r);
  r.hold(kJump, 14).wait(40).hold(kRight, 8).hold(kJump, 14).wait(40).wait(330);
  r.hold(kRight, 20).down(kRight).hold(kJump, 14).wait(30).up(kRight).wait(20);
  r.hold(kRight, 40).wait(3);
  for (int blow = 0; blow < 8; ++blow) r.tap(kWrench).wait(12);
  r.hold(kLeft, 50).wait(149).stop("on_the_plank");
  r.down(kRight).hold(kJump, 14).wait(20).up(kRight).wait(10).hold(kRight, 30).wait(3);
  for (int blow = 0; blow < 6; ++blow) r.tap(kWrench).wait(12);
  r.stop("left_full").wait(24);
  r.down(kRight).hold(kJump, 14).wait(10).up(kRight).wait(10).stop("on_the_box");
  r.tap(kLeft).wait(2).wait(79).stop("knocked_right");
  r.hold(kLeft, 15);
  for (int blow = 0; blow < 6; ++blow) r.tap(kWrench).wait(12);
  r.stop("right_side").wait(59).stop("second_shot");
  play(run, "sniper-lure-");

  const Report meeting = run.stop("meeting_over"), plank = run.stop("on_the_plank"), left = run.stop("left_full"),
               box = run.stop("on_the_box"), knocked = run.stop("knocked_right"), right = run.stop("right_side"),
               shot = run.stop("second_shot");
  ASSERT_TRUE(shot.found()) << run.log;
  EXPECT_EQ(bar(meeting), kFullBar) << meeting.line();

  const Place down = sniper(plank);
  ASSERT_TRUE(down.found) << plank.line();
  EXPECT_GT(down.y, kLevelLine) << "the sniper came down after the protagonist: " << plank.line();
  EXPECT_GT(plank.y(), kLevelLine) << "on the upper plank: " << plank.line();
  EXPECT_LT(bar(plank), kFullBar) << plank.line();
  EXPECT_EQ((kFullBar - bar(plank)) % kSideBlow, 0) << "a side blow takes 100: " << plank.line();

  EXPECT_EQ(bar(left), kFullBar - 12 * kSideBlow) << "the left side full at 12: " << left.line();
  EXPECT_EQ(sniper(left).y, kLedgeTop) << "he jumped back up: " << left.line();
  EXPECT_EQ(box.y(), 1300) << "on the target box: " << box.line();

  EXPECT_LT(health(knocked), health(box)) << "his shot: " << knocked.line();
  EXPECT_GT(x(knocked), 1992) << "knocked off the box's right side: " << knocked.line();
  EXPECT_LT(bar(right), bar(left)) << "blows on the right side count: " << right.line();
  EXPECT_EQ((bar(left) - bar(right)) % kSideBlow, 0) << right.line();
  EXPECT_LT(health(shot), health(right)) << "his next shot: " << shot.line();
  EXPECT_GT(health(shot), 0) << shot.line();
  EXPECT_EQ(room_loads(run.log), (std::vector<std::string>{"house 6+"})) << "a room loaded again";
}

}  // namespace
