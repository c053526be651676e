/*
 * Steps a level with chosen control bits and keys and compares the ControlState timers with
 * multiples of t, the length of a pass in sixtieths of a second. The fixture has already run one
 * pass, so the first step in a test is counted. Timers carry over between steps, so the order of
 * steps within a test matters.
 */
#include "game/common/control_state.h"

#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_types.h"
#include "runtime/platform/control_bindings.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace control_state_test {

using level_test::LevelFixture;
using level_test::LevelStart;

using namespace alt::ControlState;
namespace bit = control_bit;

// The Level runs the control-state group from its second pass on (once level_started is 1).
class ControlStateTest : public ::testing::Test {
 protected:
  ControlStateTest() {
    level.step();
    // Held: the protagonist would use a jump press up (its timer set to 10).
    level.value(level.first(type_id::Mother), alt::Mother::stop) = 1;
  }
  double v(alt::ValueSlot slot) { return level.value(level.first(type_id::ControlState), slot); }
  double t() { return 60.0 * level.frame_time(); }

  LevelFixture level{LevelStart::game};
};

TEST_F(ControlStateTest, ButtonTimersCountWhileHeldAndResetOnRelease) {
  struct Row {
    int controls;
    double b10, b20, b100, b200;  // in passes of t
  };
  // The rows run one after another on the same level, so counts build up: 0x10 is held for two
  // rows and reads 1 and then 2 passes, then 0 in the row that drops it.
  const Row timeline[] = {
      {bit::button_10 | bit::button_200, 1, 0, 0, 1},
      {bit::button_10 | bit::button_20 | bit::button_100, 2, 1, 1, 0},
      {bit::button_20 | bit::button_100, 0, 2, 2, 0},
      {0, 0, 0, 0, 0},
  };
  for (const Row& r : timeline) {
    level.step(r.controls);
    EXPECT_DOUBLE_EQ(v(hold_button_10), r.b10 * t());
    EXPECT_DOUBLE_EQ(v(hold_button_20), r.b20 * t());
    EXPECT_DOUBLE_EQ(v(hold_button_100), r.b100 * t());
    EXPECT_DOUBLE_EQ(v(hold_button_200), r.b200 * t());
  }
}

TEST_F(ControlStateTest, ReleaseOf40MarksOnePassOnlyAfterAHold) {
  level.step(0);
  EXPECT_EQ(v(button_40_released), 0);  // no hold, no mark
  level.step(bit::button_40);
  EXPECT_DOUBLE_EQ(v(hold_button_40), t());
  level.step(bit::button_40);
  // The two held passes left the timer above 0, which is what makes this release set the mark.
  level.step(0);
  EXPECT_EQ(v(button_40_released), 1);
  EXPECT_EQ(v(hold_button_40), 0);
  level.step(0);
  EXPECT_EQ(v(button_40_released), 0);
}

TEST_F(ControlStateTest, TapOf80IsOnePassAndSettlesAtOnceWhenBothRoutinesRun) {
  level.step(bit::button_80);
  EXPECT_DOUBLE_EQ(v(hold_button_80), t());
  EXPECT_EQ(v(button_80_phase), 1);
  level.step(0);
  EXPECT_EQ(v(hold_button_80), 0);
  EXPECT_EQ(v(button_80_phase), 0);  // 2 for an instant, then the second routine settles it
  // Escape counts as the button, and both together count twice.
  level.key_down(SDLK_ESCAPE);
  level.step(bit::button_80);
  EXPECT_DOUBLE_EQ(v(hold_button_80), 2 * t());
  level.key_up(SDLK_ESCAPE);
}

TEST_F(ControlStateTest, DirectionTimersCarryNoOldSignAndCancelWhenBothHeld) {
  level.run({bit::right, bit::right});
  EXPECT_DOUBLE_EQ(v(hold_horizontal), 2 * t());
  level.step(bit::left);
  EXPECT_DOUBLE_EQ(v(hold_horizontal), -t());
  level.step(bit::left | bit::right);
  EXPECT_EQ(v(hold_horizontal), 0);
  // The vertical timer goes -t, 0, t: holding both directions clears it, and down then counts from
  // 0.
  level.run({bit::up, bit::up | bit::down, bit::down});
  EXPECT_DOUBLE_EQ(v(hold_vertical), t());
  level.step(0);
  EXPECT_EQ(v(hold_vertical), 0);
}

TEST_F(ControlStateTest, ConfirmAndCancelCountSecondsSignedByTheControlsMode) {
  for (double mode : {1.0, -1.0}) {
    level.global(global_value::controls_mode) = mode;
    level.step(bit::confirm);
    // The first pass stores the mode itself rather than a frame time; the second pass adds mode
    // times the frame time.
    EXPECT_EQ(v(confirm_cancel_hold), mode);
    level.step(bit::confirm);
    EXPECT_DOUBLE_EQ(v(confirm_cancel_hold), mode + mode * level.frame_time());
    // A pass with neither bit down comes before cancel because that is what zeroes the timer, and
    // cancel stores -mode when it finds the timer at 0.
    level.step(0);
    EXPECT_EQ(v(confirm_cancel_hold), 0);
    level.step(bit::cancel);
    EXPECT_EQ(v(confirm_cancel_hold), -mode);
    level.step(0);
  }
}

TEST_F(ControlStateTest, ArrowKeysDriveTheDirectionsOnlyInAPadMenu) {
  level.key_down(SDLK_RIGHT);
  level.step(0);
  EXPECT_EQ(v(hold_horizontal), 0);  // no menu: the arrows are just keys
  // The arrow branch needs both settings: a menu code above pause_page::none and pad_is_xbox equal
  // to 1.
  level.global(global_value::pause_menu_code) = 5;
  level.global(global_value::pad_is_xbox) = 1;
  level.step(0);
  EXPECT_DOUBLE_EQ(v(hold_horizontal), t());
  level.key_up(SDLK_RIGHT);
}

TEST(HoldTimers, BothNamesAreTheOneRoutine) {
  LevelFixture level(LevelStart::game);
  level.step();
  FrameObject& state = level.first(type_id::ControlState);
  // The routines are called directly instead of through a level pass, so the down bit is forced
  // here. Both calls add t to the same value, giving 2 t.
  control_bindings().override_bits(bit::down);
  level.call(update_hold_timers);
  level.call(update_control_hold_timers);
  EXPECT_DOUBLE_EQ(level.value(state, hold_vertical), 2 * 60.0 * level.frame_time());
}

}  // namespace
