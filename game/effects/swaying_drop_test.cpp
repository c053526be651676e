/*
 * Runs the swaying drop's handler on small made-up levels and checks how it moves, hurts, bursts
 * and vanishes. A test places a drop, writes its alterable values by hand, dispatches a pass and
 * then reads the drop and the list of objects made. A non-zero "variable3" skips the drop's setup,
 * so the hand-written base point and speeds hold; left at 0, the first pass draws them at random.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/effects/hazard_test_level.h"
#include "game/objects/kinds.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace swaying_drop_test {

namespace E = alt::Effects;
using hazard_test::HazardLevel;

size_t goop_count(const std::vector<Sprite*>& made) {
  size_t n = 0;
  for (Sprite* s : HazardLevel::of_type(made, type_id::Effects)) {
    // With 0 as its last position, rfind tests for a prefix only, so a name with "Goop " further
    // in does not count.
    n += s->get_animation_name().rfind("Goop ", 0) == 0 ? 1 : 0;
  }
  return n;
}

TEST(SwayingDrop, BurstsAtTheFloorLineUnlessToldNot) {
  for (double floor_proof : {0.0, 1.0}) {
    HazardLevel h;
    h.mother().set_position(3000, 3000);
    // Height 600 is already past the floor line at 566, so the first pass decides. Setup takes the
    // base point from this placement.
    Sprite* drop = h.effect(effect_kind::swaying_drop, 400, 600);
    h.level.value(*drop, E::variable8) = floor_proof;
    const std::vector<Sprite*> made = h.dispatch();
    EXPECT_EQ(drop->is_destroyed(), floor_proof == 0);
    EXPECT_EQ(goop_count(made), floor_proof == 0 ? 3u : 0u);
    EXPECT_TRUE(HazardLevel::of_type(made, type_id::Gadget).empty()) << "no heart from the floor";
  }
}

TEST(SwayingDrop, SinksAndSwaysWithinItsRangeAndGoesBelowTheView) {
  HazardLevel h;
  h.mother().set_position(3000, 3000);
  FrameObject& anchor = h.level.first(type_id::ViewAnchor);
  // Starting 100 pixels above the anchor leaves room for the 30 measured passes before the lower
  // limit is reached.
  Sprite* drop = h.effect(effect_kind::swaying_drop, 400, anchor.exact_y - 100);
  h.level.value(*drop, E::variable8) = 1;
  h.dispatch();
  const double sink = h.level.value(*drop, E::variable4);
  const double sway = h.level.value(*drop, E::variable5);
  EXPECT_GE(sink, 100);
  EXPECT_LT(sink, 250);
  EXPECT_GE(sway, 160);
  EXPECT_LT(sway, 288);
  EXPECT_EQ(drop->animation_is("Default3"), true);
  // Read after the setup pass, so that pass's own sinking stays out of the measured distance.
  const double base_y = h.level.value(*drop, E::y);
  const size_t sounds_before = h.level.sounds().size();
  for (int pass = 0; pass < 30; ++pass) {
    h.dispatch();
    EXPECT_LE(std::abs(drop->exact_x - 400), 64 + sway + 1e-9);
    const double tilt = drop->get_angle();  // kept within 0..360
    // The tilt swings between -40 and 40, and -40 reads back as 320: the smaller of 320 and 360 -
    // 320 is 40. The tolerance is wide because the angle is stored as a float.
    EXPECT_LE(std::min(tilt, 360 - tilt), 40 + 1e-3);
  }
  EXPECT_NEAR(h.level.value(*drop, E::y) - base_y, sink * 30 / 60, 1e-6);
  // The cap ends the loop if the drop never goes. Even the slowest sink, 100 a second, covers over
  // 3300 pixels in 2000 passes.
  int passes = 0;
  while (!drop->is_destroyed() && passes++ < 2000) h.dispatch();
  EXPECT_GE(drop->exact_y, h.level.global(global_value::view_height) + anchor.exact_y + 64);
  EXPECT_EQ(h.level.sounds().size(), sounds_before) << "gone without a burst";
}

// During the credits it neither hurts nor sways fast, but it sinks as fast and can be struck.
TEST(SwayingDrop, TheCreditsSlowTheSwayAndStopTheHarm) {
  for (bool credits : {false, true}) {
    HazardLevel h;
    if (credits) h.level.scene().set_double_if_absent("credit_roll", 1);
    Sprite* drop = h.effect(effect_kind::swaying_drop, 400, 200);
    h.level.value(*drop, E::variable8) = 1;
    h.level.value(*drop, E::variable3) = 1;
    h.level.value(*drop, E::x) = 400;
    h.level.value(*drop, E::y) = 200;
    h.level.value(*drop, E::variable4) = 120;
    h.level.value(*drop, E::variable5) = 200;
    // The drop sinks 120 / 60 = 2 to 202, and its reach is centred 50 lower, at 252.
    h.mother().set_position(400, 252 + h.mother().get_height() / 2);
    const std::vector<Sprite*> made = h.dispatch();
    EXPECT_NEAR(h.level.value(*drop, E::variable), 290.0 / 60 * (credits ? 0.33 : 1), 1e-9);
    EXPECT_NEAR(h.level.value(*drop, E::y), 202, 1e-9) << "sinks at full speed";
    EXPECT_EQ(HazardLevel::hurt_boxes(made), credits ? std::vector<double>{} : std::vector<double>{7});
    // Floor bursts are off and the drop is high in the view, so only the strike can destroy it
    // here.
    h.hit_box(drop->exact_x, drop->exact_y, 0);
    h.dispatch();
    EXPECT_TRUE(drop->is_destroyed()) << credits;
  }
}

// Struck, a drop gives a heart on one draw in five, while the protagonist is hurt and below the
// top challenge level.
TEST(SwayingDrop, AStruckDropMayLeaveAHeart) {
  struct Case {
    double health, challenge;
    bool hearts;
  };
  // The second case fails on health alone and the third on the challenge level alone.
  for (const Case& c : {Case{50, 1, true}, Case{100, 0, false}, Case{50, 2, false}}) {
    HazardLevel h;
    h.level.value(h.level.first(type_id::ViewAnchor), alt::ViewAnchor::health) = c.health;
    h.level.global(global_value::challenge_level) = c.challenge;
    h.mother().set_position(3000, 3000);
    h.hit_box(400, 200, 1);
    int hearts = 0;
    for (int i = 0; i < 40; ++i) {
      h.level.f.flush_destroyed();  // each round a pass of its own: the last round's drop has gone
      Sprite* drop = h.effect(effect_kind::swaying_drop, 400, 200);
      h.level.value(*drop, E::variable3) = 1;
      h.level.value(*drop, E::x) = 400;
      h.level.value(*drop, E::y) = 200;
      h.level.value(*drop, E::variable5) = 0;
      // The pass adds 290 / 60 and brings the phase to 180, where the sine is 0. With the slow
      // sway's width at 0 too, the drop meets the hit box at x 400.
      h.level.value(*drop, E::variable) = 180 - 290.0 / 60;  // on the base x after the pass
      const std::vector<Sprite*> made = h.dispatch();
      EXPECT_TRUE(drop->is_destroyed());
      hearts += static_cast<int>(HazardLevel::of_type(made, type_id::Gadget).size());
    }
    if (c.hearts) {
      // Forty draws at one in five give 8 hearts on average, so the bounds are loose on both
      // sides.
      EXPECT_GT(hearts, 2);
      EXPECT_LT(hearts, 20);
    } else {
      EXPECT_EQ(hearts, 0);
    }
  }
}

}  // namespace
