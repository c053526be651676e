#include <gtest/gtest.h>

#include "game/player/player_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace jumping_test {

using namespace player_test;
namespace CS = alt::ControlState;

constexpr double kTop = 500;

class Floor : public Stage {
 public:
  Floor() {
    solid(0, kTop, 1280, 32);
    put(300, kTop);
  }
  double& jump_hold() { return hold(CS::Play::hold_jump); }
  bool jumped() { return m(M::jumped) == 1 && m(M::air) == air_state::rising; }
  int plays_of(int sound) {
    int n = 0;
    for (const level_test::PlayedSound& s : sounds()) n += s.sound == sound;
    return n;
  }
};

// A press counts while its hold time is below 7.5: in the update of the press and the six after
// it, so a press made just before landing still jumps.
TEST(PlayerJump, APressIsHonouredWhileItsHoldTimeIsBelowSevenAndAHalf) {
  for (double held : {1.0, 4.0, 7.0, 7.5, 8.0}) {
    Floor stage;
    stage.jump_hold() = held - 1;
    stage.step(bit::button_20);
    EXPECT_EQ(stage.jumped(), held < 7.5) << held;
    EXPECT_EQ(stage.jump_hold(), held < 7.5 ? 10 : held) << held;  // a jump uses the press up
    EXPECT_EQ(stage.scene().has("hoproll"), held < 7.5) << held;
  }
}

TEST(PlayerJump, TheJumpRisesAtSevenHundredFiftyWithItsSound) {
  Floor stage;
  stage.step(bit::button_20);
  // -750, then the first pass's gravity and the movement core's.
  EXPECT_DOUBLE_EQ(stage.m(M::speed2), -750 + 2 * 750 * kDt);
  ASSERT_EQ(stage.plays_of(8), 1);
  EXPECT_EQ(stage.sounds().back().channel, sound_channel::song_cue);  // channel 52 counted from 1
}

TEST(PlayerJump, ACeilingWithinEightPixelsOfTheHeadRefusesTheJump) {
  for (double gap : {7.0, 8.0}) {
    Floor stage;
    stage.solid(200, kTop - 96 - gap - 32, 200, 32);
    stage.step(bit::button_20);
    EXPECT_EQ(stage.jumped(), gap == 8) << gap;
  }
}

TEST(PlayerJump, GraceAfterRunningOffAnEdgeOnlyAtFullSpeed) {
  for (double speed : {470.0, 300.0}) {
    Stage stage;
    stage.solid(0, kTop, 400, 32);  // the floor ends at x 400
    stage.put(414, kTop);
    stage.m(M::speed) = speed;
    const int input = speed == 470 ? bit::right : 0;
    ASSERT_GT(stage.run_until([&] { return stage.m(M::air) == air_state::falling; }, 5, input), 0) << speed;  // off the edge
    stage.step(input | bit::button_20);
    EXPECT_EQ(stage.m(M::jumped), speed == 470 ? 1 : 0) << speed;
  }
}

TEST(PlayerJump, DoubleJumpWithExactlyOneSlotOfTheItem) {
  struct Case {
    const char* name;
    std::initializer_list<int> slots;
    double height_above_floor;
    bool flips;
  };
  const Case cases[] = {
      {"one slot", {16}, 200, true},
      {"two slots", {16, 16}, 200, false},
      {"the ground within 32 pixels", {16}, 20, false},
  };
  for (const Case& c : cases) {
    Floor stage;
    stage.stack_slots(c.slots);
    stage.put(300, kTop - c.height_above_floor, 2);
    stage.step(bit::button_20);
    EXPECT_EQ(stage.m(M::speed2) < 0, c.flips) << c.name;
    if (!c.flips) continue;
    EXPECT_DOUBLE_EQ(stage.m(M::speed2), -650 + 2 * 750 * kDt) << c.name;
    EXPECT_EQ(stage.scene().get_number("dubjump"), 1);
    EXPECT_TRUE(stage.tavik().animation_is("Flip"));
    EXPECT_EQ(stage.plays_of(12), 1);
    // A second press is refused until the protagonist lands.
    stage.step();
    const double rising = stage.m(M::speed2);
    stage.step(bit::button_20);
    EXPECT_GT(stage.m(M::speed2), rising);
    stage.run_until([&] { return stage.m(M::air) == air_state::grounded; }, 120);
    stage.step();  // the next input pass sees the ground
    EXPECT_EQ(stage.scene().get_number("dubjump"), 0);
  }
}

TEST(PlayerJump, TheSwordAllyJumpsLowerWithItsOwnSound) {
  Floor stage;
  stage.m(M::character) = player_character::sword_ally;
  stage.step(bit::button_20);
  EXPECT_DOUBLE_EQ(stage.m(M::speed2), -450 + 2 * 750 * kDt);
  EXPECT_EQ(stage.plays_of(12), 1);
  EXPECT_EQ(stage.plays_of(8), 0);
}

// The crouch jump does not set `lockjump`: once the protagonist stands in the air, letting go of
// the jump control cuts its rise like any other jump's.
TEST(PlayerJump, CrouchJumpRisesAndItsRiseCanBeCut) {
  Floor stage;
  stage.m(M::movestate) = movestate::crouch;
  stage.step(bit::down | bit::button_20);
  EXPECT_TRUE(stage.jumped());
  EXPECT_EQ(stage.m(M::lockjump), 0);
  EXPECT_EQ(stage.plays_of(8), 2);  // the crouch jump's and the ground jump's
  stage.m(M::movestate) = movestate::normal;        // stood up in the air
  stage.step();
  EXPECT_DOUBLE_EQ(stage.m(M::speed2), -200 + 750 * kDt);
}

TEST(PlayerJump, CrouchAndJumpOnAPlatformDropsThroughIt) {
  Stage stage;
  stage.platform(200, kTop, 200);
  stage.platform(200, kTop + 100, 200);  // lower than the drop: landed on
  stage.put(300, kTop);
  stage.m(M::movestate) = movestate::crouch;
  stage.step(bit::down | bit::button_20);
  EXPECT_EQ(value(stage.tavik(), alt::Tavik::hopdown), kTop + 9);
  EXPECT_EQ(value(stage.tavik(), alt::Tavik::dropledge), 50);
  EXPECT_EQ(stage.m(M::jumped), 0);
  stage.m(M::movestate) = movestate::normal;
  ASSERT_GT(stage.run_until([&] { return stage.m(M::air) == air_state::grounded; }, 120), 0);
  EXPECT_EQ(stage.m(M::y), kTop + 100);
  stage.step();  // the next ground test forgets the drop
  EXPECT_EQ(value(stage.tavik(), alt::Tavik::hopdown), 0);
}

TEST(PlayerJump, AKilljumpRequestBouncesOnlyWhereThePlatformAllows) {
  for (double variant : {1.0, 0.0}) {
    Floor stage;
    stage.global(global_value::platform_variant) = variant;
    stage.put(300, 200, 2);
    stage.scene().set_double_if_absent("killjump", 1);
    stage.step();
    EXPECT_EQ(stage.m(M::jumped), variant > 0 ? 1 : 0) << variant;
    EXPECT_FALSE(stage.scene().has("killjump")) << variant;
  }
}

}  // namespace
