/*
 * Checks the spark crosses and the short tweened effects by placing sprites in a level fixture,
 * running one pass and reading their fields back. Some tests go through the whole dispatcher, so
 * that its choice by kind, animation and frame is tested too; others run one handler over a
 * selection narrowed to its kind. The tween handlers do not count up an effect's age, so the timed
 * tests write life by hand before a pass and compare the result with sizes read before it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/effects/effects.h"
#include "game/effects/kind_handlers.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_types.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace spark_bursts_test {

namespace E = alt::Effects;
using level_test::LevelFixture;
using level_test::LevelStart;

// Has to equal the dt() the handlers see, because the streak's speed is compared exactly. A rate
// of 800 per second then moves a value by 13.33 in one pass.
constexpr double kDt = 1.0 / 60.0;

struct SparkLevel {
  SparkLevel() { level.step(); }
  Sprite* effect(double kind, double x = 400, double y = 300, int layer = 3) {
    Sprite* e = level.place(type_id::Effects, x, y, layer);
    level.value(*e, E::type) = kind;
    return e;
  }
  // The dispatcher alone; what it makes joins the lists afterwards.
  std::vector<Sprite*> dispatch() {
    // New objects are collected before add_new_objects() merges them into the lists, so the result
    // holds only what this pass made. The cast requires each of them to be a Sprite.
    std::vector<Sprite*> made;
    level.call([&] { run_effect_kinds_group(level.f); });
    for (FrameObject* o : level.f.new_objects()) made.push_back(static_cast<Sprite*>(o));
    level.f.add_new_objects();
    return made;
  }
  // The handler with its kind selected, as the dispatcher runs it.
  void run(void (*handler)(GameFrame&), double kind) {
    level.call([&] {
      // The handlers start from the selection they are given (SelectionStart::keep). Without this
      // narrowing a handler would also resize and fade effects of other kinds in the level.
      SelectionGuard guard(level.f, type_id::Effects, SelectionStart::keep);
      keep_selected(level.f.instances(type_id::Effects),
                    [kind](FrameObject* o) { return value(*o, E::type) == kind; });
      handler(level.f);
    });
  }
  double& v(FrameObject* o, alt::ValueSlot slot) { return level.value(*o, slot); }
  // Declared last, yet built before the constructor body runs, so the step() there already has a
  // level.
  LevelFixture level{LevelStart::game};
};

TEST(SparkBursts, OneShotPuffsAreMarkedToGoWhenTheyEnd) {
  SparkLevel s;
  Sprite* smoke = s.effect(effect_kind::inert_24);
  smoke->set_animation("Smoke 2");
  // A different kind from the smoke, to show that the mark depends on the animation name alone.
  Sprite* splat = s.effect(effect_kind::halo);
  splat->set_animation("SPLAT");
  Sprite* trail = s.effect(effect_kind::inert_24);
  trail->set_animation("Trail 1");
  s.dispatch();
  EXPECT_EQ(s.v(smoke, E::animdestroy), 1);
  EXPECT_EQ(s.v(splat, E::animdestroy), 1) << "any kind, the name without regard to case";
  EXPECT_EQ(s.v(trail, E::animdestroy), 0);
}

TEST(SparkBursts, AnImpactThrowsItsCrossOnceOnTheDiagonals) {
  SparkLevel s;
  Sprite* impact = s.effect(effect_kind::spark_cross, 400, 300, 3);
  impact->color = Color{10, 20, 30, 40};
  std::vector<int> crosses_at;
  for (int frame = 1; frame <= 14; ++frame) {
    // A thrown cross leaves 1 here, which would block later frames. Clearing it on each turn lets
    // every frame be judged by itself.
    s.v(impact, E::variable) = 0;
    impact->force_frame(frame);
    if (!s.dispatch().empty()) crosses_at.push_back(frame);
  }
  EXPECT_EQ(crosses_at, (std::vector<int>{4, 5, 12}));

  s.v(impact, E::variable) = 0;
  impact->force_frame(12);
  const std::vector<Sprite*> sparks = s.dispatch();
  ASSERT_EQ(sparks.size(), 4u);
  // Angles start at 45 and grow by 90 in order of creation. At 45 the spark stands at 400 + 90.5
  // and 300 + 90.5, truncated to (490, 390); at 135 its x is 309.49, truncated to 309.
  const double angles[] = {45, 135, 225, 315};
  for (int i = 0; i < 4; ++i) {
    Sprite& spark = *sparks[static_cast<size_t>(i)];
    EXPECT_EQ(spark.x, trunc_i32(400 + 128 * cos_deg(angles[i])));
    EXPECT_EQ(spark.y, trunc_i32(300 + 128 * sin_deg(angles[i])));
    EXPECT_TRUE(spark.animation_is("Default2"));
    // The large cross asks for frame 128, so this also checks that force_frame() stops at the end
    // of the animation.
    EXPECT_EQ(spark.get_frame(), spark.get_frame_count()) << "its last frame";
    EXPECT_EQ(s.v(&spark, E::movedir), angles[i]);
    EXPECT_EQ(s.v(&spark, E::movespeed), 1200);
    EXPECT_EQ(s.v(&spark, E::death), 8);
    EXPECT_EQ(spark.layer->index, 3);
    // Only red, green and blue come from the impact. Its alpha of 40 is not passed on; the spark
    // keeps its own 255.
    EXPECT_EQ(std::make_tuple(spark.color.r, spark.color.g, spark.color.b, spark.color.a),
              std::make_tuple(10, 20, 30, 255));
  }
  // y grows downwards, so a positive sine puts a spark below the impact.
  EXPECT_GT(sparks[0]->x, 400);
  EXPECT_GT(sparks[0]->y, 300) << "the first down and to the right";
  EXPECT_TRUE(s.dispatch().empty()) << "still on frame 12, but thrown once";

  Sprite* trail = s.effect(effect_kind::spark_cross);
  s.v(trail, E::variable) = 1;  // a creator that wants no sparks
  trail->force_frame(4);
  // One dispatch covers two refusals: the trail has a throwing frame but is marked as thrown,
  // while the impact is unmarked and on frame 4 but shows the wrong animation.
  impact->set_animation("Default2");
  impact->force_frame(4);
  s.v(impact, E::variable) = 0;
  EXPECT_TRUE(s.dispatch().empty()) << "no cross from another animation, or once thrown";
}

TEST(SparkBursts, TheSmallCrossIsNearerShorterLivedAndKeepsItsColour) {
  SparkLevel s;
  Sprite* impact = s.effect(effect_kind::spark_cross, 400, 300);
  impact->color = Color{10, 20, 30, 40};
  impact->force_frame(4);
  const std::vector<Sprite*> sparks = s.dispatch();
  ASSERT_EQ(sparks.size(), 4u);
  // The second spark, at 135 degrees and radius 64: 400 - 45.25 is 354.75, truncated to 354.
  EXPECT_EQ(sparks[1]->x, trunc_i32(400 + 64 * cos_deg(135)));
  EXPECT_TRUE(sparks[1]->animation_is("Default3"));
  EXPECT_EQ(sparks[1]->get_frame(), 1);
  EXPECT_EQ(s.v(sparks[1], E::death), 3);
  EXPECT_EQ(sparks[1]->color.r, 255);
  // The mark left by the frame 4 cross is deliberately not cleared here, unlike in the frame loop
  // of the test before.
  impact->force_frame(5);
  EXPECT_TRUE(s.dispatch().empty()) << "frame 5 throws only while frame 4 has not";
}

TEST(SparkBursts, AStreakStartsALengthAheadThinsAndFades) {
  SparkLevel s;
  Sprite* streak = s.effect(effect_kind::streak);
  // The handler places the streak from these stored coordinates, not from where the sprite was
  // created (400, 300).
  s.v(streak, E::x) = 100;
  s.v(streak, E::y) = 50;
  s.v(streak, E::movedir) = 90;
  // Read before the first pass, which multiplies the height by 1.5 and then already takes off one
  // tick of narrowing.
  const double height = streak->get_height();
  s.run(streak_effect_group, effect_kind::streak);
  EXPECT_EQ(s.v(streak, E::variable3), 320);
  // Setup and the first tick of braking share one pass: the unset factor becomes 1, the speed
  // 1000, and 13.33 comes off at once, leaving 986.67.
  EXPECT_EQ(s.v(streak, E::movespeed), 1000 - 800 * kDt);
  EXPECT_EQ(streak->get_frame(), 3);
  EXPECT_NEAR(streak->exact_x, 100, 1e-9);
  // Direction 90 points down, so the streak starts its full 320 pixels below y = 50, at 370. The
  // position is set before the width shrinks.
  EXPECT_NEAR(streak->exact_y, 50 + 320, 1e-3);
  EXPECT_NEAR(streak->get_width(), 320 - 800 * kDt, 1e-3);
  EXPECT_NEAR(streak->get_height(), 1.5 * height - 80 * kDt, 1e-3);
  EXPECT_FLOAT_EQ(static_cast<float>(streak->get_angle()), 90.0f);
  EXPECT_EQ(s.v(streak, E::subopacity), 0);
  s.v(streak, E::life) = 13;
  s.run(streak_effect_group, effect_kind::streak);
  EXPECT_EQ(s.v(streak, E::subopacity), 1000);
}

TEST(SparkBursts, ADeathblockShardFliesSidewaysFlattensAndFades) {
  SparkLevel s;
  Sprite* shard = s.effect(effect_kind::deathblock_shard);
  shard->set_angle(30);
  const double height = shard->get_height();
  s.run(deathblock_effect_group, effect_kind::deathblock_shard);
  EXPECT_TRUE(shard->animation_is("Deathblock"));
  EXPECT_EQ(s.v(shard, E::movespeed), 800);
  // 30 - 90, kept as a negative angle and not wrapped to 300.
  EXPECT_EQ(s.v(shard, E::movedir), -60);
  EXPECT_NEAR(shard->get_height(), height - 900 * kDt, 1e-3);
  s.v(shard, E::life) = 10;
  s.run(deathblock_effect_group, effect_kind::deathblock_shard);
  EXPECT_EQ(s.v(shard, E::subopacity), 2000);
}

TEST(SparkBursts, APopShowsAtTick23AndNeverShrinksBelowTwiceItsImage) {
  SparkLevel s;
  Sprite* pop = s.effect(effect_kind::pop);
  pop->set_visible(false);
  const double width = pop->get_width();
  s.v(pop, E::life) = 22;
  s.run(shrinking_pop_group, effect_kind::pop);
  EXPECT_FALSE(pop->is_visible());
  s.v(pop, E::life) = 23;
  s.run(shrinking_pop_group, effect_kind::pop);
  EXPECT_TRUE(pop->is_visible());
  // Jumping to 50 takes the pop out of the window from 23 up to 50, so the next pass does not
  // double its size again.
  EXPECT_EQ(s.v(pop, E::life), 50);
  EXPECT_NEAR(pop->get_width(), 2 * width, 1e-3);
  // Widened to leave room above the floor of twice the image; at or below that floor the shrinking
  // step does not act.
  pop->set_width(static_cast<float>(3 * pop->image_width()));
  s.v(pop, E::life) = 54;
  s.run(shrinking_pop_group, effect_kind::pop);
  EXPECT_NEAR(pop->get_width(), 3 * pop->image_width(), 1e-3) << "waits until tick 55";
  s.v(pop, E::life) = 55;
  s.run(shrinking_pop_group, effect_kind::pop);
  EXPECT_NEAR(pop->get_width(), 3 * pop->image_width() - 800 * kDt, 1e-3);
  // Sixty passes could take off 800 pixels in all. The last one that would go below the floor is
  // set back to it, and after that the width test no longer passes.
  for (int i = 0; i < 60; ++i) s.run(shrinking_pop_group, effect_kind::pop);
  EXPECT_NEAR(pop->get_width(), 2 * pop->image_width(), 1e-3);
  EXPECT_NEAR(pop->get_height(), 2 * pop->image_height(), 1e-3);
}

TEST(SparkBursts, ABurstColumnShootsUpSlowsThenCollapses) {
  SparkLevel s;
  Sprite* column = s.effect(effect_kind::burst_column);
  // Must be set before the first pass, which turns a scale of 0 into 1 and fixes the starting size
  // from it.
  s.v(column, E::variable3) = 0.5;
  s.run(burst_column_group, effect_kind::burst_column);
  EXPECT_EQ(column->get_frame(), 57);
  const double h0 = column->image_height() * 0.5;
  EXPECT_NEAR(column->get_width(), column->image_width(), 1e-3) << "twice the image times its scale";
  EXPECT_NEAR(column->get_height(), h0 + 3900 * kDt * 0.5, 1e-3);
  // Stage limits belong to the later stage: age 4 already grows at the slow rate, 3.33 pixels a
  // pass at this scale instead of 32.5, and age 11 already collapses.
  s.v(column, E::life) = 4;
  const double h1 = column->get_height();
  s.run(burst_column_group, effect_kind::burst_column);
  EXPECT_NEAR(column->get_height(), h1 + 400 * kDt * 0.5, 1e-3);
  s.v(column, E::life) = 11;
  const double h2 = column->get_height();
  s.run(burst_column_group, effect_kind::burst_column);
  EXPECT_NEAR(column->get_height(), h2 - 2050 * kDt * 0.5, 1e-3);
  EXPECT_EQ(s.v(column, E::subopacity), 400);
}

}  // namespace
