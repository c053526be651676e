#include <gtest/gtest.h>

#include "game/player/player_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace animation_machines_test {

using namespace player_test;
namespace T = alt::Tavik;

constexpr double kTop = kFloorTop;

class Floor : public FloorStage {
 public:
  Sprite& body() { return player::player_body(f); }
  Sprite& arm_sprite() { return player::player_arm(f); }
  void animate() {
    call(run_animation_machines);
  }
  // A companion body played as the character.
  Sprite* companion(int character) {
    Sprite* body = place(character == 1 ? type_id::N_Yeska : type_id::N_Harrik3, 300, kTop);
    value(*body, alt::N_Yeska::active_form) = 1;
    body->set_visible(true);
    m(M::character) = character;
    return body;
  }
};

// The landing after a fast fall is silent once: the key goes, and the next landing plays.
TEST(PlayerAnimation, ALandingPlaysUnlessTheFastFallSilencedIt) {
  Floor stage;
  stage.scene().set_double_if_absent("fucklanding", 1);
  stage.put(300, kTop - 60, 2);
  ASSERT_GT(stage.run_until([&] { return stage.m(M::air) == air_state::grounded; }, 60), 0);
  EXPECT_FALSE(stage.tavik().animation_is("Land"));
  EXPECT_EQ(stage.plays_of(10), 0);
  EXPECT_FALSE(stage.scene().has("fucklanding"));

  stage.put(300, kTop - 60, 2);
  ASSERT_GT(stage.run_until([&] { return stage.m(M::air) == air_state::grounded; }, 60), 0);
  EXPECT_TRUE(stage.tavik().animation_is("Land"));
  EXPECT_TRUE(stage.body().animation_is("Land"));
  EXPECT_EQ(stage.frequencies_of(10), std::vector<float>{1.25f});
}

TEST(PlayerAnimation, TheRunQuickensFromFiveHundredSixty) {
  for (double speed : {560.0, -560.0, 559.0}) {
    Floor stage;
    stage.tavik().set_animation("Running");
    stage.body().set_animation("Running");
    const float own = stage.tavik().speed;
    stage.m(M::speed) = speed;
    stage.hold(alt::ControlState::hold_horizontal) = speed > 0 ? 5 : -5;
    stage.animate();
    const float expected = std::fabs(speed) >= 560 ? 22.0f : own;
    EXPECT_EQ(stage.tavik().speed, expected) << speed;
    EXPECT_EQ(stage.body().speed, expected) << speed;
  }
}

// A step sounds when the run reaches a step frame (1 or 6), once, until another frame has shown.
TEST(PlayerAnimation, RunningStepsSoundOncePerStepFrame) {
  Floor stage;
  stage.m(M::speed) = 300;
  Sprite& t = stage.tavik();
  t.set_animation("Running");
  stage.body().set_animation("Running");
  t.force_frame(1);
  stage.run(3, bit::right);
  t.force_frame(3);
  stage.step(bit::right);
  t.force_frame(6);
  stage.step(bit::right);
  EXPECT_EQ(stage.frequencies_of(9), (std::vector<float>{1.2f, 1.0f}));
  EXPECT_EQ(stage.body().get_frame(), 6);  // the body keeps step
}

// The crawl's steps are edge-triggered: a crawl that stays on frame 1 sounds once.
TEST(PlayerAnimation, CrawlStepsSoundOnceOnTheirFrame) {
  Floor stage;
  stage.m(M::movestate) = movestate::crouch;
  stage.m(M::speed) = 100;
  Sprite& t = stage.tavik();
  t.set_animation("Crawl");
  t.force_frame(1);
  stage.run(4, bit::right | bit::down);
  EXPECT_EQ(stage.frequencies_of(19), std::vector<float>{1.9f});
}

// In water the facing turns only towards the way the protagonist swims; swimming straight down
// (90, or 270) is neither way.
TEST(PlayerAnimation, InWaterTheFacingFollowsTheSwim) {
  for (double display : {90.0, 270.0, 180.0}) {
    Floor stage;
    stage.m(M::water) = 1;
    stage.m(M::swim) = 100;
    stage.m(M::swimangle3) = display;
    stage.m(M::direction) = 1;
    stage.hold(alt::ControlState::hold_horizontal) = -3;
    stage.animate();
    EXPECT_EQ(stage.m(M::direction), display == 180 ? -1 : 1) << display;
  }
}

// Shooting on land shows the body and the arm instead of the protagonist; the arm bobs with the
// run.
TEST(PlayerAnimation, ShootingShowsTheBodyAndTheArmBobsWithTheRun) {
  const double bob[] = {4, 0, -2, -4, -2};  // by the body's frame modulo 5
  for (int frame = 1; frame <= 10; ++frame) {
    Floor stage;
    value(stage.tavik(), T::shooting) = 40;
    stage.m(M::speed) = 300;
    stage.hold(alt::ControlState::hold_horizontal) = 5;
    stage.tavik().set_animation("Running");
    stage.tavik().force_frame(frame);
    stage.body().set_animation("Running");
    stage.animate();
    EXPECT_FALSE(stage.tavik().is_visible()) << frame;
    EXPECT_TRUE(stage.body().is_visible()) << frame;
    EXPECT_TRUE(stage.arm_sprite().is_visible()) << frame;
    EXPECT_EQ(stage.value(stage.arm(), alt::PlayerArm::arm_offset_y), bob[frame % 5]) << frame;
  }
}

TEST(PlayerAnimation, TheShotgunCompanionRunsAndStepsOnItsFrames) {
  Floor stage;
  Sprite* yeska = stage.companion(1);
  stage.step(bit::right);
  EXPECT_TRUE(yeska->animation_is("Shotgun Run"));
  yeska->force_frame(1);
  stage.step(bit::right);
  yeska->force_frame(3);
  stage.step(bit::right);
  yeska->force_frame(6);
  stage.step(bit::right);
  EXPECT_EQ(stage.frequencies_of(75), (std::vector<float>{1.5f, 1.3f}));
  stage.run(40);
  EXPECT_TRUE(yeska->animation_is("Shotgun Idle"));
}

TEST(PlayerAnimation, WithoutAPlayedBodyTheCompanionAnimatesNothing) {
  Floor stage;
  Sprite* yeska = stage.companion(1);
  stage.value(*yeska, alt::N_Yeska::active_form) = 0;
  yeska->set_animation("Clap");
  stage.run(5, bit::right);
  EXPECT_TRUE(yeska->animation_is("Clap"));
}

// A clap sounds once when its third frame shows, whoever is played.
TEST(PlayerAnimation, AClapSoundsOnceOnItsFrame) {
  Floor stage;
  Sprite* yeska = stage.place(type_id::N_Yeska, 200, kTop);
  yeska->set_animation("Clap");
  yeska->force_frame(3);
  stage.run(3);
  const std::vector<float> claps = stage.frequencies_of(77);
  ASSERT_EQ(claps.size(), 1u);
  EXPECT_GT(claps[0], 1.3f);
  EXPECT_LE(claps[0], 1.5f);
}

// A name the sprite's table lacks keeps the current animation: content without the sword ally's
// jump shows its first animation on, and nothing breaks.
TEST(PlayerAnimation, AMissingAnimationKeepsTheCurrentOne) {
  Floor stage;
  Sprite* harrik = stage.companion(2);
  harrik->set_animation_table(harrik->animations, 1);  // "Default" alone
  stage.put(300, kTop - 200, 1);
  stage.run(3);
  EXPECT_TRUE(harrik->animation_is("Default"));
  EXPECT_GE(harrik->get_frame(), 1);
  ASSERT_GT(stage.run_until([&] { return stage.m(M::air) == air_state::grounded; }, 60), 0);
  stage.run(3);
  EXPECT_TRUE(harrik->animation_is("Default"));
}

}  // namespace
