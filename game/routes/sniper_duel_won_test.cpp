// The sniper duel ("house" "6+") won on the game binary from its start point with a player's keys:
// the left side filled with a lure off the ledge's left end, then the planks right of the ledge
// lure him off again each time the protagonist steps down onto them, and the blows on the right
// side and the landings from above count while he walks out and jumps back up. The last landing
// bursts the target; the scene after the duel takes the sniper away, lifts the gate and carries
// the protagonist back to the villager's room.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/routes/support/point_runs.h"
#include "game/routes/support/sniper_reports.h"

namespace sniper_duel_won_test {

using namespace demo_route;
using namespace demo_route::sniper_duel;

class DemoRouteSniperDuelWon : public PointRoute {};

// The ledge's right end; the right side of the target box (x 1852 to 1992), against which the
// protagonist stands for the blows there.
constexpr double kLedgeRight = 2280, kBoxRight = 1992;
constexpr double kBoxTop = 1300;
// The middle of the gate's column of roadblocks, just left of the held view (x 1280).
// The villager's room's floor, where the scene after the duel leaves the protagonist.
constexpr double kVillagersFloor = 560;

// The climb and the left side: blows from the ledge until just before his first shot, the step
// down onto the left upper plank that brings him down after the protagonist, and the blows while
// he walks out, turns and jumps back up to the ledge's left part.
void fill_the_left_side(RouteScript& r) {
  start_at_point(r, 15);
  r.hold(kRight, 230).wait(299).stop("meeting_over");
  r.hold(kJump, 14).wait(40).hold(kRight, 8).hold(kJump, 14).wait(40).wait(330);
  r.hold(kRight, 20).down(kRight).hold(kJump, 14).wait(30).up(kRight).wait(20);
  r.hold(kRight, 40).wait(3);
  for (int blow = 0; blow < 8; ++blow) r.tap(kWrench).wait(12);
  r.hold(kLeft, 50).wait(149);
  r.down(kRight).hold(kJump, 14).wait(20).up(kRight).wait(10).hold(kRight, 30).wait(3);
  for (int blow = 0; blow < 6; ++blow) r.tap(kWrench).wait(12);
  r.stop("left_full");
}

// Right, over the box and off the ledge's right end onto the upper plank there: below the line,
// so he walks off the ledge (its left end, away from "startx") and searches down there.
void lure_from_the_right(RouteScript& r, const std::string& stop) {
  r.hold(kRight, 60).wait(80).stop(stop);
}

// From the right upper plank back up to the ledge and left along it, up onto the box.
void up_onto_the_box(RouteScript& r) {
  r.down(kLeft).hold(kJump, 14).wait(40).hold(kJump, 14).wait(4).up(kLeft).wait(20);
}

// A ground pound: a jump, then Down and X in the air; the wind-up, the dive and the landing.
void ground_pound(RouteScript& r) { r.tap(kJump).wait(3).down(kDown).tap(kJump).up(kDown).wait(78); }

// The whole win, its end and the scene after it.
//
// The route table's row, at length. The gate the meeting's scene drops stands at the left edge of
// the view the duel holds, and the scene after the duel raises it. The two planks at each end of
// the ledge lie a jump above each other. Each shot knocks the protagonist back away from the way he
// faces (off the box, or off an end of the ledge onto its planks). From x 1758 on the ledge, facing
// right, blows count on the box's left side until his next shot. The first blow gives the
// protagonist away, and the four seconds run from it while the sniper walks out, turns and jumps
// back up to the ledge's left part. The blows on the right side are struck against the box's right
// side. The scene after the duel takes him away and lifts the gate.
TEST_F(DemoRouteSniperDuelWon, LuresOffBothEndsOfTheLedgeLetEverySideOfTheTargetFillAndTheSceneLeadsBackOut) {
  Run run;
  RouteScript& r = run.script;
  fill_the_left_side(r);
  r.wait(4).down(kRight).hold(kJump, 14).wait(10).up(kRight).wait(10);
  lure_from_the_right(r, "first_lure");
  // Back up and left until the box stops the protagonist: blows on its right side.
  r.down(kLeft).hold(kJump, 14).wait(70).up(kLeft).wait(2).stop("right_of_box");
  for (int blow = 0; blow < 13; ++blow) r.tap(kWrench).wait(12);
  r.stop("right_blows");
  lure_from_the_right(r, "second_lure");
  up_onto_the_box(r);
  r.stop("on_the_box");
  for (int pound = 0; pound < 2; ++pound) ground_pound(r);
  r.stop("two_landings");
  // Off the box's right side, back against it, one more blow there: the right side is full.
  r.hold(kRight, 12).wait(16).hold(kLeft, 12).wait(2).tap(kWrench).wait(15).stop("right_full");
  lure_from_the_right(r, "third_lure");
  up_onto_the_box(r);
  for (int pound = 0; pound < 3; ++pound) ground_pound(r);
  r.stop("won");
  r.wait(400).stop("after_scene");
  play(run, "sniper-won-");

  const Report left = run.stop("left_full"), first = run.stop("first_lure"), by_box = run.stop("right_of_box"),
               blows = run.stop("right_blows"), second = run.stop("second_lure"), on_box = run.stop("on_the_box"),
               landings = run.stop("two_landings"), right_full = run.stop("right_full"), third = run.stop("third_lure"),
               won = run.stop("won"), after = run.stop("after_scene");
  ASSERT_TRUE(after.found()) << run.log;
  EXPECT_EQ(bar(left), kFullBar - 12 * kSideBlow) << "the left side full: " << left.line();

  // Each step down onto the right plank brings him off the ledge's left end, down below the line.
  for (const Report* lure : {&first, &second, &third}) {
    EXPECT_GT(lure->y(), kLevelLine) << "on the right plank: " << lure->line();
    EXPECT_GT(x(*lure), kLedgeRight) << lure->line();
    const Place him = sniper(*lure);
    ASSERT_TRUE(him.found) << lure->line();
    EXPECT_GT(him.y, kLevelLine) << "he came down: " << lure->line();
    EXPECT_LT(him.x, 1560) << "off the ledge's left end: " << lure->line();
  }
  EXPECT_EQ(by_box.y(), kLedgeTop) << by_box.line();
  EXPECT_GE(x(by_box), kBoxRight) << "right of the box: " << by_box.line();
  EXPECT_LT(bar(blows), bar(left)) << "blows on the right side count: " << blows.line();
  EXPECT_EQ(bar(second), bar(left) - 11 * kSideBlow) << "eleven on the right side: " << second.line();
  EXPECT_EQ(on_box.y(), kBoxTop) << "on the box: " << on_box.line();
  EXPECT_EQ(bar(landings), bar(second) - 2 * kTopBlow) << "two landings from above: " << landings.line();
  EXPECT_EQ(bar(right_full), bar(landings) - kSideBlow) << "the right side full: " << right_full.line();

  // The 29th blow: the bar empty, the target gone, and no shot has hit since the left side filled.
  EXPECT_EQ(won.field("boss_bar"), "0") << won.line();
  EXPECT_FALSE(npc_in(won, -951).has_value()) << "the target's box is gone: " << won.line();
  EXPECT_EQ(health(won), health(left)) << won.line();
  EXPECT_GT(health(won), 0) << won.line();

  // The scene after the duel: the sniper taken away, health full again, and the protagonist
  // back in the villager's room (the camera held right of the gate could not let him walk to
  // the door left of it), with no load of the duel's room between.
  EXPECT_EQ(after.field("boss_bar"), "none") << after.line();
  EXPECT_EQ(health(after), 100) << after.line();
  EXPECT_EQ(after.room(), "house 40+") << after.line();
  EXPECT_EQ(after.y(), kVillagersFloor) << "on the floor: " << after.line();
  const std::string after_line = "Input script: pass " + std::to_string(r.pass_of("after_scene")) + " ";
  const std::string until_after = run.log.substr(0, run.log.find(after_line));
  EXPECT_EQ(room_loads(until_after), (std::vector<std::string>{"house 6+", "house 40+"}))
      << "won in one load of the room, then led out";
}

}  // namespace
