// The fire boss's move 4: the grab's dash, catch and hold (mashing frees the protagonist, too
// little and the boss ignites holding him), the burning walk along his marker, and the retreat leap
// both forms end with.

#include <gtest/gtest.h>

#include "game/areas/area09/fire_boss_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace fire_boss_grab_test {

using fire_boss_test::Arena;
using fire_boss_test::body_of;
using fire_boss_test::stand_boss;
namespace N = alt::NPC;

constexpr double kFloorY = 576;

// A box the given size with its top-left corner where it stands.
void as_box(Sprite* s, double w, double h) {
  s->set_width(static_cast<float>(w));
  s->set_height(static_cast<float>(h));
  s->set_collision_type(collision_type::box);
}

// The arena's floor marked from x `from` to 1700 (a side marker, its top left corner at its place,
// under the boss's feet), the protagonist standing at x `protagonist_x` and the boss at 1500 (both
// stand on their place: the boss's box is 22 px wide).
struct FloorArena : Arena {
  explicit FloorArena(double from = 1000, double protagonist_x = 1100) {
    floor = marker(from, kFloorY);
    as_box(floor, 1700 - from, 32);
    as_box(mother, 32, 90);
    mother->set_position(protagonist_x, kFloorY);
    controls = place(type_id::ControlState, 0, 0);
    companion = place(type_id::N_Yeska, 0, 0);
    stand_boss(*this, 1500, kFloorY);
    boss()->set_collision_type(collision_type::box);
  }
  void start(fire_boss::Move move) {
    set_key("me-move1", static_cast<int>(move));
    set_key("me-move2", 0);
  }
  Sprite* floor;
  Sprite* controls;
  Sprite* companion;
};

TEST(FireBossGrab, DashCatchesAndHoldsNineMashedPressesFreeFewerIgnite) {
  for (auto [presses, freed] : {std::pair{9, true}, {8, false}}) {
    FloorArena level;
    level.start(fire_boss::Move::grab);
    int passes = 0;
    while (level.key("me-move2") != 6 && passes < 60) {
      level.pass();
      ++passes;
    }
    ASSERT_EQ(level.key("me-move2"), 6) << "the dash reached the protagonist";
    EXPECT_NEAR(passes, (1500 - 11 - (1100 + 16)) / (1100 / 60.0), 2);
    // Caught: held at his hand, drawn off his place, the companion grabbed, the boss immune.
    const double hand = level.boss()->exact_x + level.value(*level.boss(), N::direction) * 32;
    EXPECT_EQ(level.mother->exact_x, hand);
    EXPECT_EQ(level.value(*level.mother, alt::Mother::x), hand);
    EXPECT_EQ(level.value(*level.mother, alt::Mother::direction), 1) << "facing the boss";
    EXPECT_EQ(level.value(level.first(type_id::Tavik), alt::Tavik::offy), 720);
    EXPECT_TRUE(level.companion->animation_is("Grabbed"));
    EXPECT_EQ(level.text(*level.boss(), N::weaknesses), "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1");
    EXPECT_EQ(level.global(global_value::hit_stop_timer), 8);
    EXPECT_EQ(level.value(*level.mother, alt::Mother::stop), 1) << "locked";
    // Mashing: a press whenever the ignite clock has climbed back to 50, alternately on each axis.
    int made = 0;
    for (int i = 0; i < 200 && level.key("me-move1") == 4 && level.key("me-move2") == 6; ++i) {
      const bool press = made < presses && level.key("me-move3") >= 50;
      level.value(*level.controls, made % 2 == 0 ? alt::ControlState::hold_horizontal : alt::ControlState::hold_vertical) =
          press ? (made % 4 < 2 ? 1 : -1) : 0;
      made += press ? 1 : 0;
      level.pass();
      level.value(*level.controls, alt::ControlState::hold_horizontal) = 0;
      level.value(*level.controls, alt::ControlState::hold_vertical) = 0;
    }
    EXPECT_EQ(made, presses);
    EXPECT_EQ(level.value(level.first(type_id::Tavik), alt::Tavik::offy), 0) << presses;
    EXPECT_EQ(level.value(*level.mother, alt::Mother::stop), 0) << "let go " << presses;
    EXPECT_EQ(level.text(*level.boss(), N::weaknesses), "1,1,1,1,1,1,0,1,1,1,1");
    if (freed) {
      // Thrown up and free; the boss leaps back to the floor's marker (the retreat has begun).
      EXPECT_EQ(level.key("me-move1"), 4);
      EXPECT_EQ(level.key("me-move2"), 32);
      EXPECT_EQ(level.value(*level.mother, alt::Mother::speed2), -300);
      EXPECT_EQ(level.key("me-gox"), 1000);
    } else {
      // He ignites holding him: the Ignite move at its ignition, handing back to the retreat.
      EXPECT_EQ(level.key("me-move1"), 1);
      EXPECT_EQ(level.key("me-move2"), 180);
      EXPECT_EQ(level.key("me-move5"), 1);
      EXPECT_EQ(level.key("me-move4"), 0);
      EXPECT_TRUE(body_of(level)->animation_is("Ignite"));
    }
  }
}

// A press counts only on the pass it is made, and only while the ignite clock is above 30.
TEST(FireBossGrab, APressCountsOnceAndNotAtTheClocksFloor) {
  struct Case {
    double clock, horizontal, vertical, after;
  };
  for (const Case& c : {Case{40, 1, 0, 35}, Case{40, 2, 0, 40}, Case{40, 1, -1, 30}, Case{30, 1, 0, 30},
                        Case{32, -1, 1, 30}}) {
    FloorArena level;
    level.start(fire_boss::Move::grab);
    level.set_key("me-move2", 6);
    level.set_key("me-move3", c.clock - 1);
    level.value(*level.controls, alt::ControlState::hold_horizontal) = c.horizontal;
    level.value(*level.controls, alt::ControlState::hold_vertical) = c.vertical;
    level.pass();
    EXPECT_EQ(level.key("me-move3"), c.after) << c.clock << " " << c.horizontal << " " << c.vertical;
  }
}

TEST(FireBossGrab, ADashAtTheEdgeOfTheMarkedFloorOrIntoAWallBreaksOffAndRetreatsToItsStart) {
  for (bool wall : {false, true}) {
    // The marked floor ends under the boss (no marker a body width ahead), or a wall stands in him.
    FloorArena level(wall ? 1000 : 1495);
    if (wall) as_box(level.wall(1490, 500, 40, 200), 40, 200);
    level.start(fire_boss::Move::grab);
    level.pass();
    EXPECT_EQ(level.key("me-move2"), 32) << "the retreat starts on the dash's first pass " << wall;
    EXPECT_EQ(level.key("me-gox"), wall ? 1000 : 1500);
    int passes = 0;
    while (level.key("me-move1") == 4 && passes < 100) {
      level.pass();
      ++passes;
    }
    EXPECT_NEAR(passes, 30 + 7, 2);
    EXPECT_EQ(level.boss()->exact_x, wall ? 1000 : 1500) << wall;
    EXPECT_EQ(level.boss()->exact_y, kFloorY);
    EXPECT_EQ(level.value(*level.boss(), N::direction), wall ? 1 : -1) << "facing the centre line";
  }
}

TEST(FireBossBurningWalk, TurnsHalfASecondWalksToTheEndOfHisMarkerThenRetreatsToIt) {
  for (bool wall : {false, true}) {
    FloorArena level(1200, 1000);
    if (wall) as_box(level.wall(1490, 500, 40, 200), 40, 200);
    level.set_key("me-ignited", 1);
    level.set_key("me-ignitetime", 100000);
    level.start(fire_boss::Move::grab);
    int turning = 0;
    while (level.key("me-move2") < 30 && turning < 60) {
      level.pass();
      ++turning;
    }
    EXPECT_EQ(turning, 29);
    // Against the wall the retreat's backflip takes over in the walk's first pass.
    EXPECT_TRUE(body_of(level)->animation_is(wall ? "Backflip" : "Walk")) << body_of(level)->get_animation_name();
    int walking = 1;
    while (level.key("me-move2") == 30 && walking < 200) {
      level.pass();
      ++walking;
    }
    // Walking left at 250 px/s until the probe a body width ahead leaves the marker at 1200 (his
    // box's right edge 11 px right of his x); against a wall he stops at once.
    const double walked = 1500 - level.value(*level.boss(), N::x);
    if (wall) {
      EXPECT_EQ(walking, 1);
      EXPECT_EQ(level.key("me-gox"), 1200) << "the marker was there";
    } else {
      EXPECT_NEAR(walked, 1500 - 1211, 250 / 60.0 + 1);
    }
    while (level.key("me-move1") == 4 && walking < 400) {
      level.pass();
      ++walking;
    }
    EXPECT_EQ(level.boss()->exact_x, 1200) << wall;
    EXPECT_EQ(level.boss()->exact_y, kFloorY);
  }
}

}  // namespace
