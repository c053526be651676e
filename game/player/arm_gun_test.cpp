/*
 * Drives the arm gun through a stage and checks the shots, sounds, ids and scene keys each press
 * or release leaves behind. Some tests hold control bits through step and run, so the hold time
 * builds up pass by pass. Others write hold_shoot by hand, call run_arm_gun_group once and then
 * commit before they count shots, which keeps the state they set up exact.
 */
#include <gtest/gtest.h>

#include "game/player/shot_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace arm_gun_test {

using namespace shot_test;
namespace C = alt::ControlState;

TEST(ArmGun, ATapFiresOneShotFromTheMuzzleAndAHoldDoesNotFireAgain) {
  GunStage stage;
  stage.bullet(1);
  stage.arm_value(A::arm_extra_y) = 0;
  stage.step(kShoot);
  std::vector<Sprite*> shots = stage.shots();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0]->x, trunc_i32(stage.box().exact_x + 48));
  EXPECT_EQ(shots[0]->y, trunc_i32(stage.box().exact_y - 68));
  EXPECT_EQ(stage.value(*shots[0], S::kind), player_shot_kind::standard_shot);
  EXPECT_EQ(stage.value(*shots[0], S::shot_id), 1);
  EXPECT_NEAR(stage.t(alt::Tavik::shooting), 39, 1e-9);  // 40, less this pass
  EXPECT_EQ(stage.plays_of(1), 1);
  // The first pass set the hold to the consumed mark, which new_press no longer accepts, so these
  // passes can only build towards a charge.
  stage.run(20, kShoot);
  EXPECT_EQ(stage.plays_of(1), 1);
}

TEST(ArmGun, APressDuringTheCooldownIsQueuedAndFiresWhenItEnds) {
  GunStage stage;
  stage.bullet(1);
  stage.step(kShoot);
  stage.run(3);
  stage.step(kShoot);  // 4 units later: 4 units of the cooldown of 8 are left
  EXPECT_EQ(stage.arm_value(A::queued_shot), 1);
  EXPECT_EQ(stage.plays_of(1), 1);
  // No shoot bit is held here, so the second shot comes from queued_shot alone: the cooldown runs
  // 4, 3, 2, 1, 0 and read_fire_input fires on the pass that reaches 0.
  const int waited = stage.run_until([&] { return stage.plays_of(1) == 2; }, 10);
  EXPECT_EQ(waited, 4);
  EXPECT_EQ(stage.global(global_value::player_shot_counter), 2);
}

TEST(ArmGun, NoShotWhileThePressIsLockedButAPressFromAHitStopComesThrough) {
  GunStage stage;
  stage.bullet(1);
  stage.scene().set_double_if_absent("lock_press", 20);
  stage.step(kShoot);
  EXPECT_TRUE(stage.shots().empty());
  stage.scene().remove("lock_press");
  stage.step();
  // Only the key's presence counts, so 0 will do. The key queues a shot, and with the cooldown
  // over the same pass fires it without any press.
  stage.scene().set_double_if_absent("killshoot", 0);
  stage.step();
  EXPECT_EQ(stage.shots().size(), 1u);
  EXPECT_FALSE(stage.scene().has("killshoot"));
}

// The aim by the controls: (facing, held bits, bullet type) -> the shot's angle.
TEST(ArmGun, TheAimFollowsTheFacingAndTheControls) {
  struct Case {
    const char* name;
    double facing;
    int held;
    int bullet;
    float angle;
  };
  // The angle is the row's aim less 180, wrapped into a full turn: up is 90 - 180 = -90, or 270,
  // and down-right is -135 - 180 = -315, or 45. Bullet 1 is the standard shot, which takes no
  // diagonals, so down-right stays at 90.
  const Case cases[] = {
      {"ahead right", 1, 0, 1, 0},
      {"ahead left", -1, 0, 1, 180},
      {"up", 1, control_bit::up, 1, 270},
      {"down", -1, control_bit::down, 3, 90},
      {"down-right needs another bullet", 1, control_bit::down | control_bit::right, 1, 90},
      {"down-right", 1, control_bit::down | control_bit::right, 3, 45},
      {"up-left", -1, control_bit::up | control_bit::left, 3, 225},
  };
  for (const Case& c : cases) {
    GunStage stage;  // in the air, where down does not crouch
    stage.put(300, 200, 2);
    stage.bullet(c.bullet);
    stage.m(M::direction) = c.facing;
    stage.m(M::dirlock) = 1;
    stage.step(c.held);
    stage.step(c.held | kShoot);
    ASSERT_EQ(stage.shots().size(), 1u) << c.name;
    EXPECT_FLOAT_EQ(static_cast<float>(stage.shots()[0]->get_angle()), c.angle) << c.name;
  }
}

// Auto-aim turns a standard shot to a visible enemy within reach and 45 degrees of the aim.
TEST(ArmGun, AutoAimTurnsTheShotToAnEnemyWithinReach) {
  struct Case {
    const char* name;
    double ahead;
    bool crouch;
    bool turned;
  };
  for (const Case& c : {Case{"within reach", 300, false, true}, Case{"beyond reach", 400, false, false},
                        Case{"crouching", 300, true, false}}) {
    GunStage stage;
    stage.bullet(1);
    stage.m(M::direction) = 1;
    const double x = stage.box().exact_x;
    // The enemy is well above the muzzle, so a turned shot has an angle other than 0, while an
    // unturned one facing right gets exactly 180 - 180 = 0.
    Sprite* enemy = stage.npc(x + c.ahead - 10, kFloorTop - 200, 20, 40);
    stage.value(*enemy, alt::NPC::seeme) = 1;
    stage.value(*enemy, alt::NPC::health) = 10;
    // Crouching does not stop the search; auto_aim finds the enemy but returns false, and the shot
    // goes straight ahead.
    if (c.crouch) stage.m(M::movestate) = movestate::crouch;
    // One pass of holding is the shortest hold that new_press accepts.
    stage.hold(C::Play::hold_shoot) = frame_units();
    stage.call(run_arm_gun_group);
    stage.commit();
    ASSERT_EQ(stage.shots().size(), 1u) << c.name;
    const float angle = static_cast<float>(stage.shots()[0]->get_angle());
    EXPECT_EQ(angle != 0.0f, c.turned) << c.name << " " << angle;
  }
}

TEST(ArmGun, AnOverheatedGunOnlyClicks) {
  GunStage stage;
  stage.bullet(1);
  stage.arm_value(A::overheated) = 1;
  stage.arm_value(A::heat) = 1000;
  // The press still goes through the firing path; fire_arm_gun plays the click and skips only the
  // making of the shot.
  stage.step(kShoot);
  EXPECT_TRUE(stage.shots().empty());
  EXPECT_EQ(stage.plays_of(22), 1);
}

TEST(ArmGun, AFullChargeReleasedFiresTheChargedKind) {
  GunStage stage;
  // The charge clock starts at hold 30 and gains 1 a pass, so at hold 45 it is 16, past the 9 it
  // needs and short of the wrap at 20.
  stage.bullet(1);
  // The press fired and consumed the hold (10); the charge is ready once the hold reaches 45.
  stage.run_until([&] { return stage.value(stage.controls(), C::charge_ready) == 1; }, 120, kShoot);
  EXPECT_NEAR(stage.hold(C::Play::hold_shoot), 45, 1e-6);
  EXPECT_TRUE(stage.scene().has("halfchub"));
  const int shots_before = stage.global(global_value::player_shot_counter);
  // Letting go brings the hold to 0, which the charged release requires along with charge_ready.
  stage.step();
  std::vector<Sprite*> shots = stage.shots();
  ASSERT_FALSE(shots.empty());
  EXPECT_EQ(stage.global(global_value::player_shot_counter), shots_before + 1);
  EXPECT_EQ(stage.value(*shots.back(), S::kind), player_shot_kind::charged_shot);
  EXPECT_TRUE(stage.scene().has("nogroundpound"));
  EXPECT_TRUE(stage.scene().has("lockwrench_away"));
  // With no fast-fire items the gun cools 300 a second, which is 5 in a pass of 1/60 s.
  EXPECT_NEAR(stage.arm_value(A::heat), 995, 1e-9);  // 1001, cut to 1000, then a pass of cooling
  EXPECT_EQ(stage.arm_value(A::overheated), 1);
}

TEST(ArmGun, ABombIsThrownOnRelease) {
  GunStage stage;
  stage.bullet(2);
  stage.step(kShoot);
  stage.step(kShoot);
  EXPECT_TRUE(stage.bombs().empty());
  // A press never requests a bomb; the released flag does, so nothing is thrown until these passes
  // without the control.
  stage.step();
  stage.step();
  EXPECT_EQ(stage.bombs().size(), 1u);
}

TEST(ArmGun, RidingAStruckRailAtFullOverdriveHoldsTheGun) {
  GunStage stage;
  stage.bullet(1);
  // The rail's position does not matter, since the gun looks only at its kind and value11.
  Sprite* rail = stage.place(type_id::Gadget, -500, -500);
  stage.value(*rail, alt::Gadget::kind) = gadget_kind::polarity_bar;
  stage.value(*rail, alt::Gadget::value11) = 1;
  // Hanging normally allows firing, so the empty result comes from the rail check, which drops the
  // request after the press was accepted.
  stage.m(M::move1) = special_state::wrench_hang;
  stage.arm_value(A::overdrive) = 1000;
  stage.hold(C::Play::hold_shoot) = frame_units();
  stage.call(run_arm_gun_group);
  stage.commit();
  EXPECT_TRUE(stage.shots().empty());
}

// Shot ids skip those of shots still flying (a missile can outlive a thousand shots).
TEST(ArmGun, ANewShotSkipsTheIdOfALiveShot) {
  GunStage stage;
  stage.bullet(1);
  Sprite* missile = stage.shot(player_shot_kind::missile, 100, 100, 0, 0, 9999);
  stage.value(*missile, S::shot_id) = 6;
  // The counter steps to 6, finds the missile holding it, and goes on to 7.
  stage.global(global_value::player_shot_counter) = 5;
  stage.hold(C::Play::hold_shoot) = frame_units();
  stage.call(run_arm_gun_group);
  stage.commit();
  std::vector<Sprite*> shots = stage.shots();
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(stage.value(*shots[1], S::shot_id), 7);
}

}  // namespace
