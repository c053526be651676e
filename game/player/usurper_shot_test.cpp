/*
 * Checks what one pass of the shot group does to usurper shots. Each test stages its shots, sets
 * their values, calls run_shots once per stage and then reads back the shot and what it left
 * behind: hit boxes found by shot id, effects told apart by their frame.
 */
#include <gtest/gtest.h>

#include "game/player/shot_test_support.h"
#include "game/objects/alterable_names/world_objects.h"

namespace usurper_shot_test {

using namespace shot_test;
namespace R = alt::Randoms;

TEST(UsurperShot, AWallEndsItUnlessAStackSlotLetsItThrough) {
  for (bool through : {false, true}) {
    ShotStage stage;
    if (through) stage.stack_slots({stack_slot_item::usurp_through_walls});
    Sprite* s = stage.shot(player_shot_kind::usurper_shot, 400, 200, 0, 1100, 25);
    stage.solid(380, 150, 200, 100);
    stage.run_shots();
    EXPECT_EQ(s->is_destroyed(), !through) << through;
    EXPECT_EQ(stage.plays_of(102), through ? 0 : 1) << through;
    if (!through) {
      // The wall test flattens the shot to a height of 1 and must afterwards set twice the image
      // height, even on a shot that has just hit.
      EXPECT_EQ(s->get_height(), 2.0 * s->image_height());
    }
  }
}

// One hit box an update, for the first shot only: 24 pixels ahead, turned round, 180 x 120.
TEST(UsurperShot, OnlyTheFirstShotGetsAHitBoxAheadOfIt) {
  ShotStage stage;
  Sprite* first = stage.shot(player_shot_kind::usurper_shot, 400, 100, 0, 1100, 25);
  Sprite* second = stage.shot(player_shot_kind::usurper_shot, 400, 300, 0, 1100, 25);
  stage.value(*first, S::shot_id) = 3;
  stage.value(*second, S::shot_id) = 4;
  stage.run_shots();
  ASSERT_EQ(stage.hitboxes(3).size(), 1u);
  EXPECT_EQ(stage.hitboxes(4).size(), 0u);
  Sprite& box = *stage.hitboxes(3)[0];
  EXPECT_EQ(box.x, trunc_i32(first->exact_x + 24));
  // The box is given 0 - 180 = -180 degrees, which reads back as 180.
  EXPECT_FLOAT_EQ(static_cast<float>(box.get_angle()), 180.0f);
  EXPECT_EQ(stage.value(box, R::HitBox::damage), 20);
  EXPECT_EQ(stage.value(box, R::damagetype), damage_type::usurper);
  EXPECT_EQ(stage.value(*first, S::damage_type), damage_type::usurper);
}

TEST(UsurperShot, TheHelixMakesTwoSparksAndAGlowAndItsPhaseWraps) {
  ShotStage stage;
  Sprite* s = stage.shot(player_shot_kind::usurper_shot, 400, 100, 0, 1100, 25);
  stage.value(*s, S::UsurperShot::spin_phase) = 350;
  stage.run_shots();
  // 350 plus this update's spin passes 360, so one full turn comes off.
  EXPECT_NEAR(stage.value(*s, S::UsurperShot::spin_phase), 350 + 820 * kDt - 360, 1e-9);
  // One frame unit lifts the accumulator from 0 to 1, and the helix then costs 1.2, leaving -0.2.
  EXPECT_NEAR(stage.value(*s, S::accumulator), 1 - 1.2, 1e-9);
  int sparks = 0, glows = 0;
  for (FrameObject* e : stage.all(type_id::Effects)) {
    const Sprite& sp = *static_cast<Sprite*>(e);
    if (!sp.animation_is("Default2")) continue;
    // The sparks sit half a turn apart, so one shows the near frame and the other the far; either
    // counts.
    sparks += sp.get_frame() == 86 || sp.get_frame() == 87;
    glows += sp.get_frame() == 88;
  }
  EXPECT_EQ(sparks, 2);
  EXPECT_EQ(glows, 1);
}

TEST(UsurperShot, AtTheEndOfItsLifeItBursts) {
  ShotStage stage;
  Sprite* s = stage.shot(player_shot_kind::usurper_shot, 400, 100, 0, 1100, 0);
  stage.run_shots();
  EXPECT_TRUE(s->is_destroyed());
  int bursts = 0;
  for (FrameObject* e : stage.all(type_id::Effects)) {
    const Sprite& sp = *static_cast<Sprite*>(e);
    // Frame 89 belongs to the burst alone; the helix uses 86 to 88.
    bursts += sp.animation_is("Default2") && sp.get_frame() == 89;
  }
  EXPECT_EQ(bursts, 1);
}

}  // namespace
