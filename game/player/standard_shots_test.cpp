/*
 * Runs whole shot updates on a stage and checks what each leaves behind: position, remaining life
 * and range, trail sprites and hit boxes. Each test sets a shot's values directly, calls run_shots
 * once or twice, then finds its hit boxes through the shared shot_id. Expected distances are built
 * from kDt, two half-steps to an update.
 */
#include <gtest/gtest.h>

#include "game/player/shot_test_support.h"
#include "game/objects/alterable_names/world_objects.h"

namespace standard_shots_test {

using namespace shot_test;
namespace R = alt::Randoms;


TEST(PlayerShots, TheSpentShotGoesBeforeItAgesAndShotsAtRightAnglesKeepTheirLine) {
  ShotStage stage;
  Sprite* down = stage.shot(player_shot_kind::usurper_shot, 400, 100, 90, 600, 1);
  Sprite* left = stage.shot(player_shot_kind::usurper_shot, 400, 200, 180, 600, 0);
  stage.run_shots();
  EXPECT_EQ(down->exact_x, 400);
  EXPECT_EQ(left->exact_y, 200);
  EXPECT_FALSE(down->is_destroyed());  // life 1 -> 0 only after the test
  EXPECT_TRUE(left->is_destroyed());
  EXPECT_EQ(stage.value(*left, S::destroyed), 1);
  EXPECT_NEAR(stage.value(*left, S::life), -1, 1e-9);  // destroyed shots age too
  // The first pass left this shot at life 0, so the second finds it spent and destroys it.
  stage.run_shots();
  EXPECT_TRUE(down->is_destroyed());
}

TEST(StandardShots, TwoHalfStepsATrailAndOneHitBoxAttachedOnce) {
  ShotStage stage;
  Sprite* s = stage.shot(player_shot_kind::standard_shot, 400, 100, 0, 847, 300);
  stage.value(*s, S::range_left) = 324;
  stage.value(*s, S::shot_id) = 9;
  stage.run_shots();
  EXPECT_NEAR(s->exact_x, 400 + 2 * 847 * kDt, 1e-9);
  EXPECT_NEAR(stage.value(*s, S::range_left), 324 - 2 * 847 * kDt, 1e-9);
  EXPECT_EQ(stage.value(*s, S::damage_type), damage_type::standard);
  EXPECT_EQ(stage.trails("Trail 1"), 2);  // one a half-step at 60 updates a second
  ASSERT_EQ(stage.hitboxes(9).size(), 1u);
  Sprite& box = *stage.hitboxes(9)[0];
  EXPECT_EQ(stage.value(box, R::HitBox::damage), 10);
  // The box takes the negated life of its shot. Exactly -300 also shows that it is attached before
  // the shot ages in this update.
  EXPECT_EQ(stage.value(box, R::HitBox::life), -300);
  stage.run_shots();
  // hitbox_attached was set in the first update, so the second adds no box.
  EXPECT_EQ(stage.hitboxes(9).size(), 1u);
}

TEST(StandardShots, AtTheEndOfItsRangeTheShotStepsBackAndTakesItsHitBoxWith) {
  ShotStage stage;
  Sprite* s = stage.shot(player_shot_kind::standard_shot, 400, 100, 0, 847, 300);
  stage.value(*s, S::range_left) = 10;  // used up in the first half-step
  stage.value(*s, S::shot_id) = 4;
  // Marked as attached so that the run makes no box of its own; the one placed below stands in for
  // it and is matched by both type and id.
  stage.value(*s, S::hitbox_attached) = 1;
  Sprite* box = stage.place(type_id::Randoms, 400, 100);
  stage.value(*box, R::type) = random_type::hitbox;
  stage.value(*box, R::id) = 4;
  stage.run_shots();
  EXPECT_TRUE(box->is_destroyed());
  EXPECT_TRUE(s->is_destroyed());
  // Two half-steps forward, each ended by a step back of what the range went over.
  const double half = 847 * kDt;
  const double first_over = 10 - half;
  // range_left is not reset between half-steps, so the second overshoot includes the first: about
  // -4.1, then -18.2.
  const double second_over = first_over - half;
  EXPECT_NEAR(s->exact_x, 400 + 2 * half + (first_over + second_over) * kDt, 1e-9);
}

TEST(ChargedShots, EachLeavesTwoHitBoxesAnUpdateAndShrinksAtTheEnd) {
  ShotStage stage;
  Sprite* a = stage.shot(player_shot_kind::charged_shot, 400, 100, 0, 600, 15);
  Sprite* b = stage.shot(player_shot_kind::charged_shot, 400, 300, 0, 600, 5);
  stage.value(*a, S::shot_id) = 1;
  stage.value(*b, S::shot_id) = 2;
  // It goes -1.5, -0.5, 0.5.
  stage.value(*a, S::accumulator) = -1.5;  // below 1 in both half-steps: no trail
  const float tall = static_cast<float>(b->image_height()) * 3;
  b->set_height(tall);
  a->set_height(tall);
  stage.run_shots();
  // Charged shots have no attached flag: each half-step drops another box.
  EXPECT_EQ(stage.hitboxes(1).size(), 2u);
  EXPECT_EQ(stage.hitboxes(2).size(), 2u);
  EXPECT_EQ(stage.value(*stage.hitboxes(1)[0], R::HitBox::damage), 100);
  EXPECT_EQ(stage.value(*stage.hitboxes(1)[0], R::damagetype), damage_type::charged);
  EXPECT_FLOAT_EQ(static_cast<float>(a->get_height()), tall);  // more than 7 units of life left
  const double h = b->image_height();
  // At life 5 the height is h * 5/7 + h, about 1.71 h, whatever it was before; the starting 3 h
  // plays no part.
  EXPECT_NEAR(b->get_height(), h * 5.0 / 7.0 + h, 0.01);
  EXPECT_EQ(stage.trails("Trail 2"), 2);  // b, once per half-step
}

}  // namespace
