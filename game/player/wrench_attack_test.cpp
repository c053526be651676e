#include <gtest/gtest.h>

#include "game/player/tool_test_support.h"
#include "runtime/scene/shader_parameters.h"

namespace wrench_attack_test {

using namespace player_test;

class Swing : public ToolStage {
 public:
  // A ground swing started by a press, then shown at `frame`.
  void swing_at(int frame) {
    press(CS::Play::hold_attack);
    call(run_wrench_attack_group);
    commit();
    show("Wrench Attack", frame);
    call(run_wrench_attack_group);
  }
};

TEST(PlayerWrenchAttack, APressStartsASwingThatLocksThePlayer) {
  Swing stage;
  stage.press(CS::Play::hold_attack);
  stage.call(run_wrench_attack_group);
  EXPECT_EQ(stage.m(M::move1), special_state::wrench_attack);
  EXPECT_EQ(stage.m(M::move3), 2);  // held from the start
  EXPECT_EQ(stage.m(M::stop), 1);
  EXPECT_TRUE(stage.tavik().animation_is("Wrench Attack"));
  EXPECT_EQ(stage.hold(CS::Play::hold_attack), 10);
}

TEST(PlayerWrenchAttack, NoSwingWithoutTheWrenchOrWhenTheDetonatorTookThePress) {
  struct Case {
    const char* name;
    const char* tools;
    const char* key;  // a SceneVariables key present
  };
  for (const Case& c : {Case{"wrench not owned", "0,0,0,0,", nullptr}, Case{"detonated", "1,0,0,0,", "detonatored"},
                        Case{"locked away", "1,0,0,0,", "lockwrench_away"}}) {
    Swing stage;
    stage.story().set_string("tools", c.tools);
    if (c.key != nullptr) stage.scene().set_double_if_absent(c.key, 5);
    stage.press(CS::Play::hold_attack);
    stage.call(run_wrench_attack_group);
    EXPECT_EQ(stage.m(M::move1), special_state::normal) << c.name;
  }
}

// The ground swing hits behind, above and in front on frames 3, 4 and 5, for one update each.
TEST(PlayerWrenchAttack, GroundSwingHitBoxesFollowTheFrames) {
  struct Case {
    int frame;
    double dx, dy, width, height, post_invincible;
  };
  const Case cases[] = {{3, -108, -54, 100, 80, 10}, {4, 24, -120, 160, 80, 20}, {5, 45, -54, 100, 80, 10}};
  for (const Case& c : cases) {
    Swing stage;
    stage.swing_at(c.frame);
    const std::vector<Sprite*> boxes = stage.hitboxes();
    ASSERT_EQ(boxes.size(), 1u) << c.frame;
    const Sprite& hit = *boxes[0];
    EXPECT_EQ(hit.exact_x, 300 + c.dx) << c.frame;
    EXPECT_EQ(hit.exact_y, kFloorTop + c.dy) << c.frame;
    EXPECT_EQ(hit.get_width(), c.width) << c.frame;
    EXPECT_EQ(hit.get_height(), c.height) << c.frame;
    EXPECT_EQ(value(hit, R::HitBox::damage), 30) << c.frame;
    EXPECT_EQ(value(hit, R::HitBox::target), hit_target::enemies);
    EXPECT_EQ(value(hit, R::HitBox::post_invincible), c.post_invincible) << c.frame;
    EXPECT_EQ(value(hit, R::HitBox::marked), 1);
    EXPECT_EQ(value(hit, R::HitBox::attack), attack_kind::wrench_swing);
    EXPECT_EQ(value(hit, R::damagetype), damage_type::wrench);
    EXPECT_TRUE(stage.scene().has("wrenchattacked")) << c.frame;
  }
}

TEST(PlayerWrenchAttack, StackSlotsRaiseTheDamageUnlessTheCheatHoldsIt) {
  for (bool cheat : {false, true}) {
    Swing stage;
    stage.stack_slots({3, 3, 5});
    if (cheat) stage.scene().set_double_if_absent("cheatwrench", 1);
    stage.swing_at(3);
    ASSERT_EQ(stage.hitboxes().size(), 1u);
    EXPECT_EQ(value(*stage.hitboxes()[0], R::HitBox::damage), cheat ? 30 : 70) << cheat;
  }
}

// The air swing: one box on frames 2 to 4, which does not mark "wrenchattacked".
TEST(PlayerWrenchAttack, AirSwingHasOneBoxAndNoMark) {
  Swing stage;
  stage.put(300, 300, 1);
  stage.press(CS::Play::hold_attack);
  stage.call(run_wrench_attack_group);
  EXPECT_TRUE(stage.tavik().animation_is("Wrench Attack Air"));
  EXPECT_EQ(stage.plays_of(12), 1);
  stage.commit();
  stage.show("Wrench Attack Air", 3);
  stage.stack_slots({3});
  stage.call(run_wrench_attack_group);
  ASSERT_EQ(stage.hitboxes().size(), 1u);
  const Sprite& hit = *stage.hitboxes()[0];
  EXPECT_EQ(hit.exact_x, 348);
  EXPECT_EQ(hit.get_width(), 140);
  EXPECT_EQ(hit.get_height(), 42);
  EXPECT_EQ(value(hit, R::HitBox::damage), 45);
  EXPECT_FALSE(stage.scene().has("wrenchattacked"));
}

// A press from 7 units into the swing is kept and swings again at frame 8; an earlier one, or one
// in the air, is lost and the swing ends.
TEST(PlayerWrenchAttack, ReSwingBuffer) {
  struct Case {
    const char* animation;
    double clock;
    bool again;
  };
  for (const Case& c : {Case{"Wrench Attack", 6, false}, Case{"Wrench Attack", 7, true}, Case{"Wrench Attack Air", 7, false}}) {
    Swing stage;
    stage.press(CS::Play::hold_attack);
    stage.call(run_wrench_attack_group);
    stage.show(c.animation, 6);
    stage.hold(CS::Play::hold_attack) = 0;  // let go
    stage.call(run_wrench_attack_group);
    stage.m(M::move2) = c.clock;
    stage.press(CS::Play::hold_attack);
    stage.call(run_wrench_attack_group);
    stage.show(c.animation, 8);
    stage.hold(CS::Play::hold_attack) = 0;
    stage.call(run_wrench_attack_group);
    EXPECT_EQ(stage.m(M::move1), c.again ? 1 : 0) << c.animation << " " << c.clock;
    EXPECT_EQ(stage.m(M::stop), c.again ? 1 : 0) << c.animation << " " << c.clock;
    EXPECT_EQ(stage.global(global_value::scratch_x), 1);  // the bolts see a swing end
  }
}

// A scene that hands the animations back mid-swing ("unlock") lets the land machine show another
// animation: the swing is over, and the next press swings again. Under its own lock the swing
// goes on whatever is shown.
TEST(PlayerWrenchAttack, ASwingWhoseAnimationIsHandedBackEndsAndTheNextPressSwings) {
  for (bool unlocked : {true, false}) {
    Swing stage;
    stage.swing_at(4);
    if (unlocked) stage.m(M::anilock) = 0;
    stage.show("Idle", 1);
    stage.hold(CS::Play::hold_attack) = 0;
    stage.call(run_wrench_attack_group);
    EXPECT_EQ(stage.m(M::move1), unlocked ? special_state::normal : special_state::wrench_attack) << unlocked;
    if (!unlocked) continue;
    stage.m(M::stop) = 0;
    stage.press(CS::Play::hold_attack);
    stage.call(run_wrench_attack_group);
    EXPECT_EQ(stage.m(M::move1), special_state::wrench_attack);
    EXPECT_TRUE(stage.tavik().animation_is("Wrench Attack"));
  }
}

TEST(PlayerWrenchGroup, TheMarkOfAnAttackLivesOneUpdateAndTheLockCountsDown) {
  ToolStage stage;
  stage.scene().set_double_if_absent("wrenchattacked", 1);
  stage.scene().set_double_if_absent("lockwrench_away", 1.5);
  stage.call(run_wrench_group);
  EXPECT_FALSE(stage.scene().has("wrenchattacked"));
  EXPECT_EQ(stage.scene().get_number("lockwrench_away"), 0.5);
  stage.call(run_wrench_group);
  EXPECT_FALSE(stage.scene().has("lockwrench_away"));
}

TEST(PlayerWrenchGroup, AnUpgradedWrenchRecoloursTheProtagonist) {
  ToolStage stage;
  stage.story().set_double("wrenchplus", 3);
  stage.call(run_wrench_group);
  EXPECT_EQ(stage.scene().get_number("wrenchplus2"), 3);
  const ShaderParameters& p = *stage.tavik().shader_params;
  EXPECT_EQ(p.get_or(430, -1), 0);  // replacing on
  const Color new_1 = color_from_int(trunc_i32(p.get_or(480, 0)));
  EXPECT_EQ(new_1.r, 18);
  EXPECT_EQ(new_1.g, 227);
  EXPECT_EQ(new_1.b, 157);
}

}  // namespace
