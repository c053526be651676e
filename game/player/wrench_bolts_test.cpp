/*
 * Drives run_bolt_group one update at a time through a staged scene and checks the player state,
 * the bolt's mark and the text left in `interact`. One fixture starts mid-swing with no bolt
 * placed; a second builds on it and runs two updates, so its tests begin locked on and waiting for
 * a press. Animation frames are set by hand between calls, because the phase changes depend on the
 * frame shown.
 */
#include <gtest/gtest.h>

#include "game/player/tool_test_support.h"

namespace wrench_bolts_test {

using namespace player_test;

// A ground swing in the frames that reach for a bolt, at (300, 500) facing right.
class Bolts : public ToolStage {
 public:
  Bolts() {
    m(M::move1) = special_state::wrench_attack;
    // Must lie from 11 up to but not including 20, or the swing does not search for a bolt.
    m(M::move2) = 12;
    show("Wrench Attack", 5);
  }
  const std::string& interact() { return text(tavik(), T::interact); }
};

TEST(PlayerWrenchBolts, ReachIsABandAtChestHeightAhead) {
  struct Case {
    double dx, dy;
    bool found;
  };
  // Both edges of each range count: 28 to 36 above the feet, 128 ahead and 16 behind. With the box
  // at x 300, a bolt at 284 is found and one at 283 is not.
  const Case cases[] = {{100, -32, true},  {100, -36, true}, {100, -28, true},  {100, -37, false}, {100, -27, false},
                        {-16, -32, true},  {-17, -32, false}, {128, -32, true}, {129, -32, false}};
  for (const Case& c : cases) {
    Bolts stage;
    Sprite* bolt = stage.wrench_point(300 + c.dx, kFloorTop + c.dy, 7);
    stage.call(run_bolt_group);
    EXPECT_EQ(stage.m(M::move1), c.found ? special_state::bolt_turn : special_state::wrench_attack) << c.dx << " " << c.dy;
    if (!c.found) continue;
    EXPECT_EQ(stage.m(M::x), bolt->exact_x - 40);
    // The height kept at the start; any later difference from it ends the turning.
    EXPECT_EQ(stage.m(M::move7), kFloorTop);
    EXPECT_TRUE(stage.tavik().animation_is("Wrenching"));
  }
}

TEST(PlayerWrenchBolts, NoTurningWhereAnEnemyStandsOnTheBoltOrTheBoxWouldBeInAWall) {
  for (bool enemy : {true, false}) {
    Bolts stage;
    Sprite* bolt = stage.wrench_point(400, kFloorTop - 32, 7);
    if (enemy) {
      stage.enemy(bolt->get_box_edge(BoxEdge::left), bolt->get_box_edge(BoxEdge::top), 8, 8);
    } else {
      // The box would stand at 400 - 40 = 360, inside this wall from 350 to 370.
      stage.solid(350, kFloorTop - 96, 20, 96);  // where the box would stand
    }
    stage.call(run_bolt_group);
    EXPECT_EQ(stage.m(M::move1), special_state::wrench_attack) << enemy;
    if (enemy) {
      EXPECT_EQ(value(*bolt, WP::hooked), 0);
    }
  }
}

class Turning : public Bolts {
 public:
  Turning() {
    bolt = wrench_point(400, kFloorTop - 32, 7);
    // Finds the bolt and locks on with `move3` at 0; only an update showing frame 3 or later moves
    // it to 1.
    call(run_bolt_group);
    show("Wrenching", 3);
    call(run_bolt_group);  // arrived: waiting for a press
  }
  Sprite* bolt;
};

TEST(PlayerWrenchBolts, EachPressTurnsOnceAndOneMoreIsQueued) {
  Turning stage;
  EXPECT_EQ(stage.m(M::move3), 1);
  EXPECT_EQ(stage.interact(), "");
  stage.press(CS::Play::hold_attack);
  stage.call(run_bolt_group);
  EXPECT_EQ(stage.m(M::move3), 2);
  EXPECT_EQ(stage.interact(), "7,roadblock");
  EXPECT_EQ(stage.plays_of(7), 1);
  // Emptied so that the later check proves the queued turn wrote the id again.
  stage.text(stage.tavik(), T::interact).clear();
  stage.hold(CS::Play::hold_attack) = 0;
  for (int i = 0; i < 2; ++i) {  // two quick presses during the turn queue one
    stage.press(CS::Play::hold_interact);
    stage.call(run_bolt_group);
  }
  // The first press moves 2 to 3; the second finds 3, which no press changes.
  EXPECT_EQ(stage.m(M::move3), 3);
  // Frame 8 closes a turn: a queued one goes from 3 to 4 here and starts on the next update.
  stage.show("Wrenching", 8);
  stage.hold(CS::Play::hold_interact) = 0;
  stage.call(run_bolt_group);
  EXPECT_EQ(stage.m(M::move3), 4);
  stage.call(run_bolt_group);  // the queued turn
  EXPECT_EQ(stage.m(M::move3), 2);
  EXPECT_EQ(stage.interact(), "7,roadblock");
  EXPECT_EQ(stage.plays_of(7), 2);
  stage.show("Wrenching", 8);
  stage.call(run_bolt_group);
  EXPECT_EQ(stage.m(M::move3), 1);  // nothing queued: the turn waits
}

TEST(PlayerWrenchBolts, ABatteryBoltSaysSo) {
  Bolts stage;
  Sprite* bolt = stage.wrench_point(400, kFloorTop - 32, 12);
  value(*bolt, WP::battery_bolt) = 1;
  stage.call(run_bolt_group);
  stage.show("Wrenching", 3);
  stage.call(run_bolt_group);
  stage.press(CS::Play::hold_attack);
  stage.call(run_bolt_group);
  // The roadblock text is written first for every marked point, then replaced for a battery bolt.
  EXPECT_EQ(stage.interact(), "12,battery");
}

TEST(PlayerWrenchBolts, AStepAJumpOrAFallEndsTheTurning) {
  for (int way = 0; way < 3; ++way) {
    Turning stage;
    if (way == 0) stage.hold(CS::hold_horizontal) = -frame_units();
    if (way == 1) stage.press(CS::Play::hold_jump);
    // One unit off the kept height is enough, even with no key held.
    if (way == 2) stage.box().set_y(kFloorTop + 1);
    stage.call(run_bolt_group);
    EXPECT_EQ(stage.m(M::move1), special_state::normal) << way;
    EXPECT_EQ(stage.m(M::stop), 0) << way;
    EXPECT_EQ(stage.plays_of(14), 1) << way;
    if (way == 1) {
      EXPECT_EQ(stage.hold(CS::Play::hold_jump), 0);
    }
  }
}

TEST(PlayerWrenchBolts, StaleMarksAreClearedOutsideTheWrenchStates) {
  ToolStage stage;
  Sprite* plain = stage.wrench_point(100, 100);
  Sprite* kept = stage.wrench_point(200, 100);
  value(*plain, WP::hooked) = 1;
  value(*kept, WP::hooked) = 1;
  value(*kept, WP::keep_mark) = 1;
  // Hanging is the one state in which `keep_mark` protects a mark.
  stage.m(M::move1) = special_state::wrench_hang;
  stage.call(run_bolt_group);
  EXPECT_EQ(value(*plain, WP::hooked), 0);
  EXPECT_EQ(value(*kept, WP::hooked), 1);
  stage.m(M::move1) = special_state::normal;
  stage.call(run_bolt_group);
  EXPECT_EQ(value(*kept, WP::hooked), 0);
}

}  // namespace
