// The sniper duel ("house" "6+") won on the game binary with a player's keys, at the default
// difficulty, in the game continued from the checkpoint a new game's walk saved by playing: the
// walk through the villager's door 5 (room_edges_test.cpp) walks right into the meeting, which
// saves it (CMakeLists.txt chains the two entries). The meeting's scene plays again, then the
// left side is filled with a lure off the ledge's left end, then the planks right of the ledge
// lure him off again each time the protagonist steps down onto them, and the blows on the right
// side and the landings from above count while he walks out and jumps back up. The last landing
// bursts the target; the scene after the duel takes the sniper away, lifts the gate and carries
// the protagonist back to the villager's room.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/new_game_walks.h"
#include "game/routes/support/slot_runs.h"
#include "game/routes/support/sniper_reports.h"

namespace sniper_duel_won_test {

using namespace demo_route;
using namespace demo_route::sniper_duel;

class DemoRouteSniperDuelWon : public SlotRoute {};

// The ledge's right end; the right side of the target box (x 1852 to 1992), against which the
// protagonist stands for the blows there.
constexpr double kLedgeRight = 2280, kBoxRight = 1992;
constexpr double kBoxTop = 1300;
// The villager's room's floor, where the scene after the duel leaves the protagonist.
constexpr double kVillagersFloor = 560;

// The climb and the left side: blows from the ledge until just before his first shot, the step
// down onto the left upper plank that brings him down after the protagonist, and the blows while
// he walks out, turns and jumps back up to the ledge's left part.
void fill_the_left_side(RouteScript& r) {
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

// The game continued from the walk's checkpoint: the protagonist stands at x 1374, where the
// meeting's scene plays again and puts the bar up 95 passes in; the keys begin 288 passes after the
// bar, as they did when they were found from start point 15. Then the whole win, its end and the
// scene after it.
//
// The route table's row, at length. The gate the meeting's scene drops stands at the left edge of
// the view the duel holds, and the scene after the duel raises it. The two planks at each end of
// the ledge lie a jump above each other. Each shot knocks the protagonist back away from the way he
// faces (off the box, or off an end of the ledge onto its planks). From x 1758 on the ledge, facing
// right, blows count on the box's left side until his next shot. The first blow gives the
// protagonist away, and the four seconds run from it while the sniper walks out, turns and jumps
// back up to the ledge's left part. The blows on the right side are struck against the box's right
// side. The scene after the duel takes him away and lifts the gate.
TEST_F(DemoRouteSniperDuelWon, FromTheWalksMeetingLuresOffBothEndsOfTheLedgeLetEverySideOfTheTargetFillAndTheSceneLeadsBackOut) {
  if (!std::filesystem::exists(walk_save(kSniperMeetingSave))) {
    // Run alone, with no walk before it: the walk first, in this run's folder.
    RouteScript walk;
    through_villagers_door(walk, villagers_room_door::kSniper).wait(kThroughADoor);
    into_the_sniper_duels_meeting(walk).stop("meeting");
    play(walk, "sniper-walk-");
    keep_checkpoint(kSniperMeetingSave);
  }
  RouteScript r;
  r.until(kContinuedPlayFrom).stop("continued");
  constexpr long kBarUp = 95, kKeysAfterTheBar = 288;
  r.wait(kBarUp + kKeysAfterTheBar - 1).stop("meeting_over");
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
  const std::string log = play_saved(walk_save(kSniperMeetingSave), r, "sniper-won-");
  const std::map<long, Report> at = reports(log);
  const auto stop = [&](const char* name) { return at_stop(at, r, name); };

  const Report continued = stop("continued"), meeting = stop("meeting_over"), left = stop("left_full"),
               first = stop("first_lure"), by_box = stop("right_of_box"), blows = stop("right_blows"),
               second = stop("second_lure"), on_box = stop("on_the_box"), landings = stop("two_landings"),
               right_full = stop("right_full"), third = stop("third_lure"), won = stop("won"), after = stop("after_scene");
  ASSERT_TRUE(after.found()) << log;
  EXPECT_EQ(continued.room(), "house 6+") << continued.line();
  EXPECT_EQ(continued.field("health"), "100") << continued.line();
  EXPECT_EQ(x(continued), 1374) << continued.line();
  EXPECT_EQ(continued.field("cutscene"), "1") << "the meeting's scene again: " << continued.line();
  EXPECT_EQ(bar(meeting), kFullBar) << "the duel is on after the meeting: " << meeting.line();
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
  const std::string until_after = log.substr(0, log.find(after_line));
  EXPECT_EQ(room_loads(until_after), (std::vector<std::string>{"house 6+", "house 40+"}))
      << "won in one load of the room, then led out";
}

}  // namespace
