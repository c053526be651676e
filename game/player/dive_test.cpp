/*
 * Checks the dive's start conditions, its pose in the air, both of its endings, the tilt and the
 * smoke burst. Values are mostly set by hand on a fresh stage, then one call is made and the state
 * it leaves is compared. A single test goes through the controls and whole steps, so there
 * movement and animation must carry the dive to its end.
 */
#include <gtest/gtest.h>

#include "game/player/player_test_support.h"
#include "game/player/protagonist_states.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace dive_test {

using namespace player_test;
namespace T = alt::Tavik;
namespace C = alt::ControlState;

class Dive : public FloorStage {
 public:
  double& t(alt::ValueSlot slot) { return value(tavik(), slot); }
  void dive_events() { call(run_dive_events); }
  // Attack pressed in this update with down held.
  void press_attack_holding_down() {
    // A hold value of 1 counts as a new press; a longer hold such as 2 does not start a dive. For
    // down, anything above 0 is enough.
    hold(C::Play::hold_attack) = 1;
    hold(C::hold_vertical) = 3;
  }
};

// The tilt returns to level by one per tick, and never past it.
TEST(PlayerDive, TheTiltReturnsToLevel) {
  struct Case {
    double tilt, after;
  };
  // With one unit per tick, 1.5 first drops to 0.5, then the second check sees that another unit
  // would cross 0 and sets 0.
  for (const Case& c : {Case{15, 14}, Case{1.5, 0}, Case{0.5, 0}, Case{-15, -14}, Case{-1.5, 0}}) {
    Dive stage;
    stage.t(T::dive) = c.tilt;
    stage.dive_events();
    EXPECT_EQ(stage.t(T::dive), c.after) << c.tilt;
  }
}

TEST(PlayerDive, StartsOnAttackWithDownHeld) {
  struct Case {
    const char* name;
    double water, stop, move1, air, attack;
    bool ashmode, standing_up, starts;
  };
  const Case cases[] = {
      {"on the ground", 0, 0, 0, 0, 1, false, false, true},
      {"in water", 1, 0, 0, 0, 1, false, false, false},
      {"locked", 0, 1, 0, 0, 1, false, false, false},
      {"in another state", 0, 0, 9, 0, 1, false, false, false},
      {"attack held, not pressed", 0, 0, 0, 0, 2, false, false, false},
      {"standing up", 0, 0, 0, 0, 1, false, true, false},
      {"ash mode on the ground", 0, 0, 0, 0, 1, true, false, false},
      {"ash mode in the air", 0, 0, 0, 1, 1, true, false, true},
  };
  for (const Case& c : cases) {
    Dive stage;
    stage.m(M::water) = c.water;
    stage.m(M::stop) = c.stop;
    stage.m(M::move1) = c.move1;
    stage.m(M::air) = c.air;
    if (c.ashmode) stage.scene().set_double_if_absent("ashmode", 1);
    if (c.standing_up) stage.tavik().set_animation("Stand");
    stage.press_attack_holding_down();
    // Replaces the press set just above, so that a case can stand for a button already held.
    stage.hold(C::Play::hold_attack) = c.attack;
    stage.dive_events();
    // A refused start must leave move1 untouched: the case that begins in state 9 stays in 9.
    EXPECT_EQ(stage.m(M::move1), c.starts ? 3 : c.move1) << c.name;
    if (!c.starts) continue;
    EXPECT_TRUE(stage.tavik().animation_is("Dive")) << c.name;
    EXPECT_EQ(stage.m(M::stop), 1);
    EXPECT_EQ(stage.m(M::invincible), 15);
    EXPECT_EQ(stage.m(M::multix), 0.3);
    EXPECT_EQ(stage.hold(C::Play::hold_jump), 50);
    EXPECT_EQ(stage.plays_of(12), 1);
    EXPECT_EQ(stage.created(type_id::Effects).size(), 5u);
  }
}

// Owned through a stack slot, the dive runs from the press to its end in a crouch, with one puff
// of smoke and one thud on the way.
TEST(PlayerDive, ADiveOnTheGroundEndsCrouching) {
  Dive stage;
  stage.stack_slots({13});
  stage.m(M::direction) = 1;
  stage.step(bit::down | bit::button_10);
  ASSERT_EQ(stage.m(M::move1), special_state::dive);
  const int passes = stage.run_until([&] { return stage.m(M::move1) == special_state::normal; }, 600);
  ASSERT_GT(passes, 0);
  EXPECT_EQ(stage.m(M::movestate), movestate::crouch);
  EXPECT_EQ(stage.m(M::stop), 0);
  EXPECT_EQ(stage.m(M::multix), 1);
  // The box begins at x 300, so the lunge has to carry it more than 100 pixels.
  EXPECT_GT(stage.m(M::x), 400);
  EXPECT_TRUE(stage.tavik().animation_is("Crouch Down"));
  EXPECT_EQ(stage.plays_of(13), 1);
}

// In the air the pose holds at frame 5 until the landing; leaving the ground again after touching
// it ends the dive in a fall.
TEST(PlayerDive, ThePoseHoldsInTheAirAndAFallEndsIt) {
  Dive stage;
  stage.stack_slots({13});
  stage.put(300, 200, 2);
  stage.press_attack_holding_down();
  stage.dive_events();
  ASSERT_EQ(stage.m(M::move1), special_state::dive);
  // Past the held frame 5 with move3 still 0, so the next call must pull the pose back.
  stage.tavik().force_frame(7);
  stage.tavik().resume_animation();
  stage.dive_events();
  EXPECT_EQ(stage.tavik().get_frame(), 5);
  stage.m(M::air) = air_state::grounded;
  // Frame 6 is above 5, which records the touch in move3, and below 11, which would already end
  // the dive in a crouch.
  stage.tavik().force_frame(6);
  stage.dive_events();
  EXPECT_EQ(stage.m(M::move3), 1);
  stage.m(M::air) = air_state::falling;
  // Attack still reads as pressed, but the start check runs before the dive's update, while move1
  // is still the dive, so this call ends it without starting another.
  stage.dive_events();
  EXPECT_EQ(stage.m(M::move1), special_state::normal);
  EXPECT_EQ(stage.m(M::multix), 1);
  EXPECT_TRUE(stage.tavik().animation_is("Falling"));
}

TEST(PlayerDive, TheSmokeBurstFliesBackwards) {
  for (double direction : {1.0, -1.0, 0.0}) {
    Dive stage;
    stage.m(M::direction) = direction;
    stage.call(spawn_smoke_burst);
    const std::vector<Sprite*> puffs = stage.created(type_id::Effects);
    // Direction 0 has no side to throw from, so the burst returns before making a puff.
    ASSERT_EQ(puffs.size(), direction == 0 ? 0u : 3u) << direction;
    for (Sprite* p : puffs) {
      const double dir = value(*p, alt::Effects::movedir);
      if (direction > 0) {
        // The spread is a whole number from 0 to 45, negated when facing right and added to 180
        // when facing left.
        EXPECT_TRUE(dir <= 0 && dir >= -45) << dir;
      }
      if (direction < 0) {
        EXPECT_TRUE(dir >= 180 && dir <= 225) << dir;
      }
      EXPECT_EQ(p->exact_x, 300 + 16 * direction);
    }
  }
}

}  // namespace
