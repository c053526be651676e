/*
 * Drives the row of per-instance events through a Level fixture: the cases mark an instance's
 * animation as finished, set the few Mother, Tavik or Effects values that decide the outcome, make
 * one pass and read the result. The last case handles the debug placement in the same way, with a
 * new fixture for debug mode off and on.
 */
#include "game/frames/per_instance_events.h"

#include <gtest/gtest.h>

#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace per_instance_events_test {

using level_test::LevelFixture;
using level_test::LevelStart;

namespace M = alt::Mother;

// Plays the animation to its end as the object update would have marked it.
void finish(Sprite& s, const char* animation) {
  s.set_animation(animation);
  // Raised after the animation is chosen, so that the finished mark belongs to the named
  // animation.
  s.sprite_flags |= kSpriteFinished;
}

class PerInstanceTest : public ::testing::Test {
 protected:
  // One update runs before each test body, so the cases start from a level that is already going.
  PerInstanceTest() { level.step(); }
  Sprite& tavik() { return static_cast<Sprite&>(level.first(type_id::Tavik)); }
  FrameObject& mother() { return level.first(type_id::Mother); }
  LevelFixture level{LevelStart::game};
};

TEST_F(PerInstanceTest, FinishedStandBecomesIdleUnlessTheAnimationIsLocked) {
  finish(tavik(), "Stand");
  level.call(run_per_instance_events);
  EXPECT_EQ(tavik().get_animation_name(), "Idle");

  finish(tavik(), "Stand");
  // The "Stand" is finished again exactly as above; the lock is the one thing the test changes,
  // and it keeps the event from choosing "Idle".
  level.value(mother(), M::anilock) = 1;
  level.call(run_per_instance_events);
  EXPECT_EQ(tavik().get_animation_name(), "Stand");
}

TEST_F(PerInstanceTest, NothingFiresDuringAHitStop) {
  level.set_flag(level_flag::world, false);
  finish(tavik(), "Land");
  level.value(mother(), M::move1) = special_state::wrench_spin;
  level.call(run_per_instance_events);
  EXPECT_EQ(tavik().get_animation_name(), "Land");
}

TEST_F(PerInstanceTest, LedgeTurnHangsOnlyWithNoledge2) {
  level.value(mother(), M::movestate) = movestate::ledge_hang;
  // The movestate is the same in both rounds, so noledge alone decides: 0 leaves "Ledge Turn", 2
  // leads to "Ledge Hang".
  for (double noledge : {0.0, 2.0}) {
    finish(tavik(), "Ledge Turn");
    level.value(tavik(), alt::Tavik::noledge) = noledge;
    level.call(run_per_instance_events);
    EXPECT_EQ(tavik().get_animation_name(), noledge == 2 ? "Ledge Hang" : "Ledge Turn") << noledge;
  }
}

TEST_F(PerInstanceTest, WrenchSpinEndReleasesTheProtagonist) {
  level.set_flag(level_flag::wrench_tool, true);  // the wrench byte: the tool check recomputes it each pass
  level.value(mother(), M::move1) = special_state::wrench_spin;
  level.value(mother(), M::move6) = 1;
  level.value(mother(), M::stop) = 1;
  finish(tavik(), "Wrench Spin");
  level.call(run_per_instance_events);
  EXPECT_EQ(level.value(mother(), M::move1), special_state::normal);
  EXPECT_EQ(level.value(mother(), M::stop), 0);
  EXPECT_TRUE(level.scene().has("wrenchagain"));
}

TEST_F(PerInstanceTest, FinishedEffectsGoOnlyWhenAskedTo) {
  Sprite* keep = level.place(type_id::Effects, 0, 0);
  Sprite* drop = level.place(type_id::Effects, 0, 0);
  // Both effects are marked finished below; only this one asks to be removed at its animation's
  // end.
  level.value(*drop, alt::Effects::animdestroy) = 1;
  keep->sprite_flags |= kSpriteFinished;
  drop->sprite_flags |= kSpriteFinished;
  level.call(run_per_instance_events);
  EXPECT_FALSE(keep->is_destroyed());
  EXPECT_TRUE(drop->is_destroyed());
}

TEST(DebugPlacement, NeedsDebugModeAndAClick) {
  for (bool debug : {false, true}) {
    level_test::FixtureOptions options;
    options.debug_mode = debug;
    LevelFixture level(LevelStart::game, options);
    level.step();
    FrameObject& mother = level.first(type_id::Mother);
    // Read before the click, so the round without debug mode compares against an untouched value.
    const double before = level.value(mother, M::speed2);
    level.click(1, 200, 300);
    level.call(debug_place_protagonist);
    EXPECT_EQ(level.value(mother, M::speed2), debug ? 1.0 : before) << debug;
    if (debug) {
      EXPECT_EQ(level.value(mother, M::y), level.f.get_mouse_y() + 48);
    }
  }
}

}  // namespace
