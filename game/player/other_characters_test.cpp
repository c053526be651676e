/*
 * Checks the shotgun companion's aim, shot, melee and slide, and the sword ally's attack and
 * block. Some tests step the whole stage with control bits, which covers the path from a press to
 * the resulting move; others write a hold timer and call one group, which isolates a single gate.
 * Hit timing is tested apart from both, by forcing animation frames on the body and counting the
 * hitboxes left in the Randoms list. The special move in progress is read from the movement box's
 * `move1`, while the aim angle and the animation are read from the body.
 */
#include <gtest/gtest.h>

#include "game/player/shot_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace other_characters_test {

using namespace shot_test;
namespace C = alt::ControlState;
namespace Y = alt::N_Yeska;
namespace R = alt::Randoms;
constexpr int kAttack = control_bit::button_10;
constexpr int kJump = control_bit::button_20;

// A stage where the player plays the shotgun companion or the sword ally.
class CompanionStage : public GunStage {
 public:
  // Any character other than the shotgun companion gets the sword ally's body. The active flag is
  // written through the N_Yeska slot for both types, so the two must keep that value in the same
  // place.
  explicit CompanionStage(int character) {
    m(M::character) = character;
    const int type = character == player_character::shotgun_companion ? type_id::N_Yeska : type_id::N_Harrik3;
    body_ = place(type, box().exact_x, box().exact_y);
    value(*body_, Y::active_form) = 1;
  }
  Sprite& body() { return *body_; }
  // Counts only hitboxes that carry damage; one with damage 0 does not count as a hit.
  int hitboxes_made() {
    int n = 0;
    for (FrameObject* r : all(type_id::Randoms)) n += value(*r, R::type) == random_type::hitbox && value(*r, R::HitBox::damage) > 0;
    return n;
  }
  // The body shows `animation` at `frame`, and `group` runs on it as the supergroup runs it.
  void hits_on(const char* animation, int frame, void (*group)(GameFrame&)) {
    body_->set_animation(animation);
    // The frame is set by hand, so a list such as 6, 7, 7 stands for successive updates, with a
    // repeated number for a frame that lasts longer than one update.
    body_->force_frame(frame);
    ++f.frame_counter;  // one update a call
    call([&] {
      SelectionGuard shown(f, body_->type_id, SelectionStart::keep);
      // Narrows the selection to this one body before the group runs, since the group acts on what
      // is selected.
      keep_selected(f.instances(body_->type_id), [&](FrameObject& o) { return &o == body_; });
      group(f);
    });
    commit();
  }

 private:
  Sprite* body_ = nullptr;
};

TEST(Shotgun, TheAimStartsOnlyOnTheGroundAndFree) {
  struct Case {
    const char* name;
    double air, movestate, stop;
    bool aims;
  };
  // Each refused row changes one value of the standing row, so every gate is shown to block the
  // aim by itself.
  for (const Case& c : {Case{"standing", 0, 0, 0, true}, Case{"in the air", 2, 0, 0, false},
                        Case{"crouching", 0, 1, 0, false}, Case{"locked", 0, 0, 1, false}}) {
    CompanionStage stage(player_character::shotgun_companion);
    stage.m(M::air) = c.air;
    stage.m(M::movestate) = c.movestate;
    stage.m(M::stop) = c.stop;
    // A hold of exactly one update's growth is what `pressed_now` takes for a press made in this
    // update.
    stage.hold(C::Play::hold_shoot) = frame_units();
    stage.call(run_shotgun_group);
    stage.commit();
    EXPECT_EQ(stage.m(M::move1) == special_state::shotgun_aim, c.aims) << c.name;
  }
}

TEST(Shotgun, AimingDrawsTheLineAndASecondPressFires) {
  CompanionStage stage(player_character::shotgun_companion);
  stage.m(M::direction) = 1;
  stage.step(kShoot);
  // The rest of the test needs the stance, so a failure here ends it at once.
  ASSERT_EQ(stage.m(M::move1), special_state::shotgun_aim);
  EXPECT_EQ(stage.value(stage.body(), Y::aim_angle), 0);
  // Up turns the angle negative. Shoot is released during these updates, which makes the next
  // shoot step a new press rather than a continued hold.
  stage.run(60, control_bit::up);  // 110 degrees a second, held short of straight up
  EXPECT_NEAR(stage.value(stage.body(), Y::aim_angle), -89.9, 1e-9);
  int dots = 0;
  // The dots of the line are recognised by image frame 124, which separates them from other
  // effects in the list.
  for (FrameObject* e : stage.all(type_id::Effects)) dots += static_cast<Sprite*>(e)->get_frame() == 124;
  EXPECT_GE(dots, 22);
  stage.step(kShoot);
  // The shot is recorded in `move3` while `move1` stays on the aim, so the stance outlasts the
  // shot.
  EXPECT_EQ(stage.m(M::move3), 1);
  EXPECT_EQ(stage.plays_of(52), 1);
  int blasts = 0, flashes = 0;
  for (FrameObject* r : stage.all(type_id::Randoms)) blasts += stage.value(*r, R::type) == random_type::generator;
  for (FrameObject* e : stage.all(type_id::Effects)) flashes += stage.value(*e, alt::Effects::type) == effect_kind::rocket_bomb;
  EXPECT_EQ(blasts, 1);
  EXPECT_EQ(flashes, 1);
  // After the shot attack and jump do nothing until the stance ends.
  stage.step(kAttack);
  EXPECT_EQ(stage.m(M::move1), special_state::shotgun_aim);
}

TEST(Shotgun, AttackOrJumpCancelsTheAimBeforeTheShot) {
  for (int cancel : {kAttack, kJump}) {
    CompanionStage stage(player_character::shotgun_companion);
    stage.step(kShoot);
    // An update without controls lets go of shoot, so the cancelling press arrives alone. Sound
    // 52, which the firing test hears once, must then stay silent.
    stage.step();
    stage.step(cancel);
    EXPECT_EQ(stage.m(M::move1), special_state::normal) << cancel;
    EXPECT_EQ(stage.plays_of(52), 0) << cancel;
  }
}

TEST(Shotgun, TheMeleeSwingHitsOnceOnItsSeventhFrame) {
  CompanionStage stage(player_character::shotgun_companion);
  stage.step(kAttack);
  EXPECT_EQ(stage.m(M::move1), special_state::shotgun_melee);
  EXPECT_TRUE(stage.body().animation_is("Melee"));
  // A second stage keeps the real swing started above from adding hitboxes or sounds to the
  // counts.
  CompanionStage hits(player_character::shotgun_companion);
  // Frame 7 lasts three updates here, but only one of them may hit; frames 6 and 8 add nothing.
  for (int frame : {6, 7, 7, 7, 8}) hits.hits_on("Melee", frame, run_melee_hits);
  EXPECT_EQ(hits.hitboxes_made(), 1);
  EXPECT_EQ(hits.plays_of(12), 1);
  EXPECT_EQ(hits.plays_of(31), 1);
}

// The attack starts on shoot and consumes the attack timer rather than the shoot timer it tested,
// as the sword ally always has; pressing both starts the attack only.
TEST(Sword, BothControlsAtOnceStartTheAttackAndConsumeTheAttackTimer) {
  CompanionStage stage(player_character::sword_ally);
  stage.hold(C::Play::hold_shoot) = frame_units();
  stage.hold(C::Play::hold_attack) = frame_units();
  stage.m(M::speed) = 200;
  stage.call(run_sword_group);
  EXPECT_EQ(stage.m(M::move1), special_state::sword_attack);
  // 10 is the value of `kPressConsumed`, which no longer equals one update's growth. The shoot
  // timer keeps its press.
  EXPECT_EQ(stage.hold(C::Play::hold_attack), 10);
  EXPECT_EQ(stage.hold(C::Play::hold_shoot), frame_units());
  // The attack leaves the walking speed alone, whereas the block sets it to 0.
  EXPECT_EQ(stage.m(M::speed), 200);
}

TEST(Sword, TheBlockStopsTheAllyAndHurtsOnEachUpdateOfItsFirstFrames) {
  CompanionStage stage(player_character::sword_ally);
  stage.m(M::speed) = 200;
  stage.hold(C::Play::hold_attack) = frame_units();
  stage.call(run_sword_group);
  EXPECT_EQ(stage.m(M::move1), special_state::sword_block);
  EXPECT_EQ(stage.m(M::speed), 0);
  EXPECT_EQ(stage.plays_of(80), 1);
  // Unlike the attack, the block hits again on a repeated frame: 1, 1, 2, 3 and 3 give five
  // hitboxes, and frame 4 gives none.
  for (int frame : {1, 1, 2, 3, 3, 4}) stage.hits_on("Sword Block", frame, run_sword_block_hits);
  EXPECT_EQ(stage.hitboxes_made(), 5);
}

TEST(Sword, TheAttackHitsOnceAcrossItsSixthAndSeventhFrames) {
  CompanionStage stage(player_character::sword_ally);
  // Frames 6, 7 and 7 share a single hit, so staying in the window must not make another; 5 and 10
  // lie outside it.
  for (int frame : {5, 6, 7, 7, 10}) stage.hits_on("Sword Attack", frame, run_sword_attack_hits);
  EXPECT_EQ(stage.hitboxes_made(), 1);
  EXPECT_EQ(stage.plays_of(12), 1);
  EXPECT_EQ(stage.plays_of(31), 1);
}

TEST(CompanionSlide, JumpWhileCrouchingDashesAndEndsInACrouch) {
  CompanionStage stage(player_character::shotgun_companion);
  stage.m(M::direction) = 1;
  stage.run(4, control_bit::down);
  ASSERT_EQ(stage.m(M::movestate), movestate::crouch);
  // Down stays held from the crouch, so jump is the only new press.
  stage.step(control_bit::down | kJump);
  EXPECT_EQ(stage.m(M::move1), special_state::companion_slide);
  EXPECT_EQ(stage.plays_of(16), 1);
  EXPECT_NE(stage.m(M::air), air_state::rising);  // the press went to the slide, not a jump
  // The limit of 40 is well above the expected 19 passes, so a slide that never ends shows up as a
  // wrong count. Down is held to the end, and the ally comes out crouching.
  const int passes = stage.run_until([&] { return stage.m(M::move1) == special_state::normal; }, 40, control_bit::down);
  EXPECT_EQ(passes, 19);
  EXPECT_EQ(stage.m(M::movestate), movestate::crouch);
  EXPECT_TRUE(stage.body().animation_is("Crouch"));
}

TEST(CompanionSlide, NoSlideInTheAir) {
  CompanionStage stage(player_character::shotgun_companion);
  // Crouch and a fresh jump press are both supplied, leaving the falling state as the reason for
  // the refusal.
  stage.m(M::movestate) = movestate::crouch;
  stage.m(M::air) = air_state::falling;
  stage.hold(C::Play::hold_jump) = frame_units();
  stage.call([&] {
    // The events are called directly here, so the test itself selects the body they are to work
    // on.
    SelectionGuard played(stage.f, type_id::N_Yeska, SelectionStart::select_all);
    run_companion_slide_events(stage.f);
  });
  EXPECT_EQ(stage.m(M::move1), special_state::normal);
}

}  // namespace
