#include <gtest/gtest.h>

#include <vector>

#include "game/effects/hazard_test_level.h"
#include "game/objects/kinds.h"
#include "runtime/platform/images.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace bouncing_spark_test {

namespace E = alt::Effects;
using hazard_test::HazardLevel;

Sprite* spark(HazardLevel& h, double x, double y, double fall, double drift) {
  Sprite* s = h.effect(effect_kind::bouncing_spark, x, y);
  h.level.value(*s, E::variable) = fall;
  h.level.value(*s, E::movedir) = drift;
  h.level.value(*s, E::variable3) = -1000;  // no puffs, to count what the bounces make
  h.level.value(*s, E::variable8) = -1000;
  return s;
}

// Rising into a ceiling reflects the full speed; landing at 400 or more keeps three quarters of
// it; a softer landing snuffs the spark out.
TEST(BouncingSpark, BouncesOffWallsOrIsSnuffedOutOnASoftLanding) {
  struct Case {
    double fall;  // before the pass's pull of 3000 / 60 = 50
    double expected_fall;
    bool snuffed;
  };
  const Case cases[] = {{-650, 600, false}, {500, -412.5, false}, {300, -262.5, true}};
  for (const Case& c : cases) {
    HazardLevel h;
    h.mother().set_position(2000, 2000);
    Sprite* s = spark(h, 400, 200, c.fall, 0);
    // A wall 2 pixels clear of the spark, above it or below it: the pass's move reaches it.
    const double top = s->get_box_edge(BoxEdge::top);
    const double bottom = s->get_box_edge(BoxEdge::bottom);
    if (c.fall < 0) {
      h.wall(300, top - 2 - 88, 200, 88);
    } else {
      h.wall(300, bottom + 2, 200, 88);
    }
    const double before = s->exact_y;
    const std::vector<Sprite*> made = h.dispatch();
    EXPECT_DOUBLE_EQ(h.level.value(*s, E::variable), c.expected_fall) << c.fall;
    EXPECT_EQ(s->exact_y, before) << "back where it was before the move";
    EXPECT_EQ(s->is_destroyed(), c.snuffed) << c.fall;
    EXPECT_EQ(HazardLevel::of_type(made, type_id::Effects).size(), c.snuffed ? 1u : 0u);
  }
}

TEST(BouncingSpark, TheDriftSlowsToTenPixelsASecondAndZeroStaysZero) {
  HazardLevel h;
  h.mother().set_position(2000, 2000);
  Sprite* right = spark(h, 100, 100, -100000, 40);
  Sprite* left = spark(h, 300, 100, -100000, -40);
  Sprite* still = spark(h, 500, 100, -100000, 0);
  for (int pass = 0; pass < 120; ++pass) h.dispatch();
  EXPECT_EQ(h.level.value(*right, E::movedir), 10);
  EXPECT_EQ(h.level.value(*left, E::movedir), -10);
  EXPECT_EQ(h.level.value(*still, E::movedir), 0);
}

TEST(BouncingSpark, HurtsOnlyOutsideCutscenesAndInvincibility) {
  struct Case {
    double cutscene, invincible;
    bool hurts;
  };
  for (const Case& c : {Case{0, 0, true}, Case{1, 0, false}, Case{0, 5, false}, Case{2, -10, true}}) {
    HazardLevel h;
    FrameObject& mother = h.mother();
    h.level.value(mother, alt::Mother::cutscene) = c.cutscene;
    h.level.value(mother, alt::Mother::invincible) = c.invincible;
    mother.set_position(400, 430 + h.mother().get_height() / 2);
    spark(h, 400, 400, -50, 0);
    EXPECT_EQ(HazardLevel::hurt_boxes(h.dispatch()).size(), c.hurts ? 1u : 0u) << c.cutscene << " " << c.invincible;
  }
}

TEST(BouncingSpark, TheWrenchSnuffsItOut) {
  HazardLevel h;
  h.mother().set_position(2000, 2000);
  Sprite* s = spark(h, 400, 400, -50, 0);
  h.hit_box(400, 400, 0, 101);
  h.dispatch();
  EXPECT_TRUE(s->is_destroyed());
}

// It burns out after 2.5 seconds of its own age, at any frame rate, and flashes meanwhile.
TEST(BouncingSpark, BurnsOutAfterTwoAndAHalfSeconds) {
  for (int fps : {30, 60, 144}) {
    level_test::FixtureOptions options;
    options.frame_time = 1.0 / fps;
    HazardLevel h(options);
    h.mother().set_position(2000, 2000);
    Sprite* s = spark(h, 400, 100, -100000, 0);
    s->set_visible(false);
    int passes = 0;
    bool red = false;
    while (!s->is_destroyed() && passes < 10 * fps) {
      h.dispatch();
      h.level.value(*s, E::life) += 60.0 / fps;  // the generic motion's ageing
      red = red || (s->color.g == 0 && s->color.r == 255);
      ++passes;
    }
    EXPECT_NEAR(passes, 2.5 * fps, 1) << fps;
    EXPECT_TRUE(s->is_visible());
    EXPECT_TRUE(red) << fps;
  }
}

TEST(BouncingSpark, ASparkWhoseImageHasNoWidthKeepsItsHeight) {
  HazardLevel h;
  h.mother().set_position(2000, 2000);
  Sprite* s = spark(h, 400, 100, -100000, 0);
  h.dispatch();
  const double height = s->get_height();
  // The height follows the width in the image's proportion, which has none without a width.
  const int16_t width = s->image->width;
  s->image->width = 0;
  h.dispatch();
  s->image->width = width;
  EXPECT_EQ(s->get_height(), height);
}

}  // namespace
