/*
 * Places one heart, the movement box and the view anchor in a bare level, runs heart_events once
 * and checks health, lifetime, alpha, height and removal. The expected values rest on the order
 * inside that pass: a heart ages before its fade and end are judged, and the pickup test comes
 * last.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/kit/testing/level_fixture.h"
#include "game/gadgets/gadgets.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"

namespace hearts_test {

using level_test::LevelFixture;
using level_test::LevelStart;
using namespace alt::Gadget::Heart;

// A heart on the line y = 300 and the protagonist's box, with its health.
struct HeartRig {
  explicit HeartRig(double lifetime_ticks = 0, double health = 50) {
    heart = level.place(type_id::Gadget, 400, 300, level_layer::collisions);
    level.value(*heart, alt::Gadget::kind) = gadget_kind::heart;
    level.value(*heart, centre_y) = 300;
    level.value(*heart, lifetime) = lifetime_ticks;
    // Far from the heart, so nothing is picked up until a test moves the box.
    mother = level.place(type_id::Mother, 0, 5000);
    anchor = level.place(type_id::ViewAnchor, 0, 0);
    level.value(*anchor, alt::ViewAnchor::health) = health;
  }
  double health() { return level.value(*anchor, alt::ViewAnchor::health); }
  LevelFixture level{LevelStart::bare};
  Sprite* heart = nullptr;
  Sprite* mother = nullptr;
  Sprite* anchor = nullptr;
};

TEST(Hearts, TakenWithinFortyEightPixelsOfTheLineForTwentyHealthWithNoUpperLimit) {
  struct Case {
    double box_x;
    double health_before;
    bool boss_rush;
    double health_after;
  };
  // The reach is measured from 48 pixels above the box's feet to the heart's line (not its bob).
  const Case cases[] = {
      {400 + 48, 50, false, 70}, {400 + 49, 50, false, 50}, {400, 90, false, 110}, {400, 50, true, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box_x);
    HeartRig rig(0, c.health_before);
    // The key's presence alone marks a boss rush, so 0 will do as its number.
    if (c.boss_rush) rig.level.story().set_double_if_absent("bossrush", 0);
    // Feet at 348 put the measuring point at 300, level with the heart's line, so only x counts:
    // 48 away is still taken, 49 is not.
    rig.mother->set_position(c.box_x, 300 + 48);
    rig.level.call(heart_events);
    EXPECT_EQ(rig.health(), c.health_after);
    const bool was_taken = c.health_after != c.health_before;
    EXPECT_EQ(rig.level.value(*rig.heart, taken), was_taken ? 1 : 0);
    EXPECT_EQ(rig.level.created(type_id::Effects).size(), was_taken ? 4u : 0u) << "a flash and three puffs";
    EXPECT_EQ(rig.heart->is_destroyed(), was_taken || c.boss_rush);
  }
}

TEST(Hearts, BobFadeAndEndOfLife) {
  struct Case {
    double lifetime_before;
    double lifetime_after;
    int alpha;
    bool gone;
  };
  // Alpha follows the lifetime after the pass: 450 leaves 50 of the 100 fade ticks, and 0.5 * 255
  // = 127.5 is cut to 127. The negative lifetime does not grow.
  const Case cases[] = {{-1, -1, 255, false}, {0, 1, 255, false}, {399, 400, 255, false},
                        {449, 450, 127, false}, {499, 500, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lifetime_before);
    HeartRig rig(c.lifetime_before);
    rig.level.call(heart_events);
    EXPECT_EQ(rig.level.value(*rig.heart, lifetime), c.lifetime_after);
    EXPECT_EQ(rig.heart->color.a, c.alpha);
    EXPECT_EQ(rig.heart->is_destroyed(), c.gone);
    // One pass turns the bob 560 / 60 = 9.33 degrees from 0, about 0.97 pixels; the long divisor
    // turns degrees into radians.
    EXPECT_NEAR(rig.heart->exact_y, 300 + 6 * std::sin(560.0 / 60 / 57.29577951308232), 1e-9);
  }
}

TEST(Hearts, AHeartReachingItsEndIsStillTakenInThatPass) {
  // Ageing to 500 destroys the heart, yet the pickup loop still visits it and finds it not taken,
  // so health goes from 50 to 70.
  HeartRig rig(499);
  rig.mother->set_position(400, 348);
  rig.level.call(heart_events);
  EXPECT_TRUE(rig.heart->is_destroyed());
  EXPECT_EQ(rig.health(), 70);
}

}  // namespace
