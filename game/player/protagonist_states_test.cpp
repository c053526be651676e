/*
 * Drives the protagonist's states group one pass at a time and checks what it leaves behind in the
 * movement box, the sprites and the scene variables. Each case builds its own stage, writes the
 * state a pass would find, runs the group once or more, and compares values. The recoil tests set
 * the kickback value that the group consumes; the pulse tests set the arm's overdrive level, from
 * which the group derives tint type, speed and divisor. One test calls the strength step directly,
 * because the group would not reach it with a zero divisor.
 */
#include <gtest/gtest.h>

#include "game/player/player_test_support.h"
#include "game/player/protagonist_states.h"
#include "runtime/scene/shader_parameters.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace protagonist_states_test {

using namespace player_test;
namespace T = alt::Tavik;

class Recoil : public Stage {
 public:
  double& t(alt::ValueSlot slot) { return value(tavik(), slot); }
  void states() { call(run_character0_states_group); }
  // Writes the flag whether or not the key exists yet; at 1 a downward recoil gives no further
  // lift.
  void dubjump(double v) {
    scene().set_double_if_absent("dubjump", v);
    scene().set_double("dubjump", v);
  }
};

// The recoil follows the vertical control at the shot: level pushes back, down lifts once, up in
// the air starts the fast fall.
TEST(PlayerRecoil, TheVerticalControlChoosesTheRecoil) {
  struct Case {
    const char* name;
    double vertical, air, movestate, move1, dubjump;
    double speed, speed2, airfire, move1_after;
  };
  // The speed2 column tells the branches apart: 123 means the recoil left vertical speed alone,
  // -650 is the lift, and 0 is the stop that opens the fast fall.
  const Case cases[] = {
      {"level", 0, 1, 0, 0, 0, -600, 123, 1, 0},
      {"down", 5, 1, 0, 0, 0, 0, -650, 0, 0},
      {"down, lift used", 5, 1, 0, 0, 1, 0, 123, 0, 0},
      {"down crouching", 5, 0, 1, 0, 0, 0, 123, 0, 0},
      {"up in the air", -5, 1, 0, 0, 0, 0, 0, 0, 8},
      {"up on the ground", -5, 0, 0, 0, 0, 0, 123, 0, 0},
      {"up hanging on the wrench", -5, 1, 0, 27, 0, 0, 123, 0, 27},
  };
  for (const Case& c : cases) {
    Recoil stage;
    stage.put(300, 300, c.air);
    stage.m(M::movestate) = c.movestate;
    stage.m(M::move1) = c.move1;
    stage.m(M::direction) = 1;
    // Must follow put(), which writes speed2 itself.
    stage.m(M::speed2) = 123;
    stage.dubjump(c.dubjump);
    stage.hold(alt::ControlState::hold_vertical) = c.vertical;
    stage.t(T::kickback) = 1;
    stage.states();
    EXPECT_EQ(stage.m(M::speed), c.speed) << c.name;
    EXPECT_EQ(stage.m(M::speed2), c.speed2) << c.name;
    EXPECT_EQ(stage.t(T::airfire), c.airfire) << c.name;
    EXPECT_EQ(stage.m(M::move1), c.move1_after) << c.name;
    EXPECT_EQ(stage.t(T::kickback), 0) << c.name;
    // The countdown runs before the recoil within a pass, so a fresh cool-down still stands at its
    // full 8.
    EXPECT_EQ(stage.scene().get_number("kickbacking"), 8) << c.name;
  }
}

TEST(PlayerRecoil, UpwardsStartsTheFastFallShownByTheBody) {
  Recoil stage;
  stage.put(300, 300, 1);
  stage.hold(alt::ControlState::hold_vertical) = -5;
  stage.t(T::kickback) = 1;
  stage.states();
  EXPECT_EQ(stage.m(M::stop), 1);
  EXPECT_EQ(stage.m(M::multiy), 0);
  EXPECT_TRUE(player::player_body(stage.f).animation_is("Fast Fall"));
}

// The cool-down counts down and goes; a new recoil while it runs does not extend it.
TEST(PlayerRecoil, TheCoolDownIsNotExtended) {
  Recoil stage;
  stage.put(300, 300, 1);
  stage.t(T::kickback) = 1;
  stage.states();
  stage.t(T::kickback) = 1;
  stage.states();
  EXPECT_EQ(stage.scene().get_number("kickbacking"), 7);
  // The second pass took 8 down to 7 and its recoil found the key present, so seven more passes
  // reach 0, where the key is removed.
  for (int i = 0; i < 7; ++i) stage.states();
  EXPECT_FALSE(stage.scene().has("kickbacking"));
}

// A level recoil lasts until the landing or until the box has slowed to 100 px/s.
TEST(PlayerRecoil, ALevelRecoilEndsOnLandingOrSlowing) {
  struct Case {
    double air, speed;
    bool ends;
  };
  // The end test squares the speed, so -100 and 100 both count as slowed, and the limit itself is
  // included; landing ends the recoil even at -600.
  for (const Case& c : {Case{1, -600, false}, Case{0, -600, true}, Case{1, -100, true}, Case{1, 100, true}}) {
    Recoil stage;
    stage.put(300, 300, c.air);
    stage.m(M::speed) = c.speed;
    stage.m(M::multix) = 0.3;
    stage.t(T::airfire) = 1;
    stage.states();
    EXPECT_EQ(stage.t(T::airfire), c.ends ? 0 : 1) << c.air << " " << c.speed;
    EXPECT_EQ(stage.m(M::multix), c.ends ? 1 : 0.3) << c.air << " " << c.speed;
  }
}

// The overdrive burst pulses the sprites' colour; outside it, and in cutscenes, they are plain.
TEST(PlayerTintPulse, PulsesDuringAnOverdriveBurst) {
  struct Case {
    const char* name;
    double overdrive;
    bool electrifying;
    double cutscene;
    double tinttype, divide;
    bool filtered;
  };
  // The burst includes 1000 and excludes 10000. In a cutscene the tint type stays 1 because the
  // sprites are made plain after the pulse has been worked out. A divide of 0 here means the
  // divisor is not checked.
  const Case cases[] = {
      {"idle", 0, false, 0, 0, 0, false},
      {"burst", 1000, false, 0, 1, 2, true},
      {"electrified burst", 1000, true, 0, 1, 1, true},
      {"past the burst", 10000, false, 0, 0, 0, false},
      {"cutscene", 1000, false, 1, 1, 2, false},
  };
  for (const Case& c : cases) {
    Recoil stage;
    value(stage.arm(), alt::PlayerArm::overdrive) = c.overdrive;
    if (c.electrifying) stage.story().set_double_if_absent("electrifying", 1);
    stage.m(M::cutscene) = c.cutscene;
    // Any phase other than the rest value of 180 will do, so that a reset is visible.
    stage.t(T::tintsine) = 90;
    stage.states();
    EXPECT_EQ(stage.t(T::tinttype), c.tinttype) << c.name;
    if (c.divide != 0) {
      EXPECT_EQ(stage.t(T::tintdivide), c.divide) << c.name;
    }
    EXPECT_EQ((stage.arm().flags & kFlagShaderOff) == 0, c.filtered) << c.name;
    // The fallback of -1 matches neither expected value, so a parameter that was never set fails
    // the check.
    EXPECT_EQ(stage.tavik().shader_params->get_or(414, -1), c.filtered ? 0 : 1) << c.name;
    if (!c.filtered) {
      EXPECT_EQ(stage.t(T::tintsine), 180) << c.name;
    }
  }
}

// The strength: (sin(phase) x 50 + 50) / divisor, in hundredths, in single precision.
TEST(PlayerTintPulse, TheStrengthFollowsThePhase) {
  Recoil stage;
  value(stage.arm(), alt::PlayerArm::overdrive) = 1000;
  stage.t(T::tintsine) = 80;  // plus 600 x dt = 10 degrees: 90
  stage.states();
  EXPECT_DOUBLE_EQ(stage.t(T::tintsine), 90);
  // At 90 degrees the sine is 1, so (50 + 50) / 2 / 100 gives 0.5 with the plain divisor of 2.
  EXPECT_FLOAT_EQ(static_cast<float>(stage.tavik().shader_params->get_or(268, -1)), 0.5f);
  EXPECT_FLOAT_EQ(static_cast<float>(stage.arm().shader_params->get_or(191, -1)), 0.5f);
}

// A pulse with no divisor shows nothing rather than an undefined strength.
TEST(PlayerTintPulse, ADivisorOfZeroSkipsTheStrength) {
  Recoil stage;
  // A marker value: it survives if the step returns before writing the strength.
  stage.tavik().shader_params->set(268, 0.25);
  stage.t(T::tintdivide) = 0;
  stage.call(update_tint_factor);
  EXPECT_EQ(stage.tavik().shader_params->get_or(268, -1), 0.25);
}

}  // namespace
