#include <gtest/gtest.h>

#include <cmath>

#include "game/player/tool_test_support.h"
#include "game/objects/alterable_names/player_objects.h"

namespace wrench_spin_test {

using namespace player_test;

class Spin : public ToolStage {
 public:
  // A swing with the button still held, past frame 4.
  void held_swing(double air = 0) {
    put(300, air == 0 ? kFloorTop : 300, air);
    m(M::move1) = special_state::wrench_attack;
    m(M::move3) = 2;
    show("Wrench Attack", 5);
    hold(CS::Play::hold_attack) = 8;
  }
  int frame() { return tavik().get_frame(); }
};

TEST(PlayerWrenchSpin, TheLengthGrowsWithTheLongSpinItem) {
  struct Case {
    std::initializer_list<int> items;
    double demo;
    double length;
  };
  for (const Case& c : {Case{{}, 0, 30}, Case{{5, 2, 5}, 0, 70}, Case{{5}, 0, 50}, Case{{}, 1, 70}}) {
    Spin stage;
    stage.stack_slots(c.items);
    stage.global(global_value::demo_mode) = c.demo;
    stage.call(compute_spin_length);
    EXPECT_EQ(stage.global(global_value::scratch_index), c.length) << c.items.size() << " " << c.demo;
  }
}

// On the ground the whirl starts whatever scratch_index held before (a stale 0 would have sent
// the spin straight to its finish); in the air, with no point hooked, it does go to the finish.
TEST(PlayerWrenchSpin, AHeldSwingWhirlsOnTheGroundAndFinishesAtOnceInTheAir) {
  for (double air : {0.0, 1.0}) {
    Spin stage;
    stage.held_swing(air);
    stage.global(global_value::scratch_index) = 0;
    stage.call(run_wrench_spin_group);
    EXPECT_EQ(stage.m(M::move1), special_state::wrench_spin) << air;
    EXPECT_TRUE(stage.tavik().animation_is("Wrench Spin"));
    EXPECT_EQ(stage.frame(), air == 0 ? 5 : 9) << air;
    EXPECT_EQ(stage.hitboxes().size(), 1u) << air;  // the start update still hits
  }
}

TEST(PlayerWrenchSpin, NoSpinInWater) {
  Spin stage;
  stage.held_swing();
  stage.m(M::water) = 1;
  stage.call(run_wrench_spin_group);
  EXPECT_EQ(stage.m(M::move1), special_state::wrench_attack);
}

TEST(PlayerWrenchSpin, WhirlHitBoxTurnsWithTheFacing) {
  for (double dir : {1.0, -1.0}) {
    Spin stage;
    stage.held_swing();
    stage.m(M::direction) = dir;
    stage.stack_slots({3});
    stage.call(run_wrench_spin_group);
    ASSERT_EQ(stage.hitboxes().size(), 1u);
    Sprite& hit = *stage.hitboxes()[0];
    EXPECT_EQ(hit.exact_x, 300 + dir * 25);
    EXPECT_EQ(std::fmod(hit.get_angle() + 360, 360), dir == 1 ? 90 : 270);
    EXPECT_EQ(value(hit, R::HitBox::damage), 11);
    EXPECT_EQ(value(hit, R::HitBox::post_invincible), 5);
    EXPECT_EQ(value(hit, R::HitBox::attack), attack_kind::wrench_spin);
    EXPECT_TRUE(stage.scene().has("wrenchattacked"));
  }
}

// Letting go sends the whirl to its finish; a press during the spin queues the next attack.
TEST(PlayerWrenchSpin, ReleaseFinishesAndAPressQueues) {
  Spin stage;
  stage.held_swing();
  stage.call(run_wrench_spin_group);
  stage.press(CS::Play::hold_attack);
  stage.call(run_wrench_spin_group);
  EXPECT_EQ(stage.m(M::move6), 1);
  EXPECT_EQ(stage.frame(), 5);
  stage.hold(CS::Play::hold_attack) = 0;
  stage.call(run_wrench_spin_group);
  EXPECT_EQ(stage.m(M::move2), 30);
  EXPECT_EQ(stage.frame(), 9);
}

// From the second upgrade the whirl charges the overdrive by 1650 a second, never past 1000.
TEST(PlayerWrenchSpin, AnUpgradedWrenchChargesTheOverdrive) {
  for (double level : {1.0, 2.0}) {
    Spin stage;
    stage.story().set_double("wrenchplus", level);
    stage.held_swing();
    value(stage.arm(), alt::PlayerArm::overdrive_rundown) = 5;
    stage.call(run_wrench_spin_group);
    EXPECT_DOUBLE_EQ(value(stage.arm(), alt::PlayerArm::overdrive), level == 2 ? 27.5 : 0) << level;
    value(stage.arm(), alt::PlayerArm::overdrive) = 990;
    stage.show("Wrench Spin", 6);
    stage.call(run_wrench_spin_group);
    EXPECT_EQ(value(stage.arm(), alt::PlayerArm::overdrive), level == 2 ? 1000 : 990) << level;
    EXPECT_EQ(value(stage.arm(), alt::PlayerArm::overdrive_rundown), level == 2 ? 0 : 5) << level;
  }
}

}  // namespace
