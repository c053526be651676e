/*
 * Turns held control bits and keys into hold timers and release phases stored on the ControlState
 * object. control_settings_group drives the work: it seeds missing bindings, then, once the level
 * has started, runs the direction timers, update_control_state and update_control_state2 in that
 * order. Button handling is split over the last two, so a pass needs both: some timers count in
 * the first and others in the second, and a release phase set by the first is settled by the
 * second.
 */
#include "game/common/control_state.h"

#include <SDL_keycode.h>

#include <algorithm>

#include "game/kit/event_kit.h"
#include "game/objects/object_types.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/platform/game_manager.h"
#include "runtime/platform/keys.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"

namespace {

// The control bindings the settings start from, in the order they are reset.
constexpr int kResetBindings[] = {3, 2, 1, 0, 6, 7, 8};

using namespace alt::ControlState;

// The result is dereferenced unchecked, so a ControlState instance must exist before the routines
// here run.
FrameObject& control_state(GameFrame& f) { return *first_of(f, type_id::ControlState); }

bool down(int bit) { return is_control_down(bit); }
bool escape_down() { return is_key_down(SDLK_ESCAPE); }

// Idle becomes held on a press, held becomes released on letting go, and released returns to idle
// at the next settle_released_80 call with button and Escape up.
constexpr double kButton80Idle = 0;
constexpr double kButton80Held = 1;
constexpr double kButton80Released = 2;

// Shared by both routines: the release of button 0x80 (and Escape) moves its state on.
void settle_released_80(FrameObject& c) {
  if (!down(control_bit::button_80) && !escape_down() && value(c, button_80_phase) >= kButton80Released) {
    value(c, button_80_phase) = kButton80Idle;
  }
}
// Callers run this after settle_released_80; in the other order a release would pass from held to
// idle inside one routine and the released phase would be lost.
void end_80_hold(FrameObject& c) {
  if (!down(control_bit::button_80) && !escape_down()) {
    value(c, hold_button_80) = 0.0;
    if (value(c, button_80_phase) == kButton80Held) value(c, button_80_phase) = kButton80Released;
  }
}

// One axis of the signed hold timers: counts away from 0 in the held direction, restarting from 0
// when the direction reverses.
void count_axis(double& v, bool positive, bool negative, double t) {
  if (positive && !negative) {
    // Clamping at 0 first drops time counted the other way: with v at -3 and t at 1 the result is
    // 1, not -2.
    v = std::max(v, 0.0) + t;
  } else if (negative && !positive) {
    v = std::min(v, 0.0) - t;
  } else {
    v = 0.0;
  }
}

}  // namespace

void update_control_state(GameFrame& f) {
  FrameObject& c = control_state(f);
  const double t = frame_units();
  settle_released_80(c);
  // Buttons 0x10 and 0x20 are only cleared here; update_button_hold_timers counts them, so a pass
  // through both routines adds t once.
  if (!down(control_bit::button_10)) value(c, hold_button_10) = 0.0;
  if (!down(control_bit::button_20)) value(c, hold_button_20) = 0.0;
  // The timer is left standing on release, because update_button_hold_timers takes a value above 0
  // as the sign that a hold has just ended.
  if (down(control_bit::button_40)) value(c, hold_button_40) += t;
  // Button and Escape each count, so holding both makes the timer run twice as fast.
  for (bool held : {down(control_bit::button_80), escape_down()}) {
    if (!held) continue;
    value(c, hold_button_80) += t;
    if (value(c, button_80_phase) == kButton80Idle) value(c, button_80_phase) = kButton80Held;
  }
  end_80_hold(c);
  if (down(control_bit::button_100)) {
    value(c, hold_button_100) += t;
  } else {
    value(c, hold_button_100) = 0.0;
  }
}

void update_control_state2(GameFrame& f) {
  double& scratch = global_number(f, global_value::scratch_counter);
  // The reference stays bound to the global, so a 1 written by update_arrow_key_hold_timers is
  // seen by the test below and skips the reset, which would otherwise wipe the arrow time when no
  // direction bit is down.
  scratch = 0.0;
  if (global_number(f, global_value::pause_menu_code) > pause_page::none && global_number(f, global_value::pad_is_xbox) == 1.0) {
    update_arrow_key_hold_timers(f);
  }
  if (scratch == 0.0) reset_direction_hold_timers(f);
  update_button_hold_timers(f);

  FrameObject& c = control_state(f);
  const double mode = global_number(f, global_value::controls_mode);
  const double dt = game_manager().frame_time;
  const bool confirm = down(control_bit::confirm);
  const bool cancel = down(control_bit::cancel);
  if (confirm) {
    // The first pass of a press stores the full mode and later passes add mode times the frame
    // time: with mode 1 and frames of 0.02 s the value runs 1, 1.02, 1.04. Testing for nonzero
    // first keeps the first pass from also adding a frame.
    if (value(c, confirm_cancel_hold) != 0.0) value(c, confirm_cancel_hold) += mode * dt;
    if (value(c, confirm_cancel_hold) == 0.0) value(c, confirm_cancel_hold) = mode;
  }
  if (cancel) {
    if (value(c, confirm_cancel_hold) != 0.0) value(c, confirm_cancel_hold) -= mode * dt;
    if (value(c, confirm_cancel_hold) == 0.0) value(c, confirm_cancel_hold) = -mode;
  }
  if (!confirm && !cancel) value(c, confirm_cancel_hold) = 0.0;
}

void update_arrow_key_hold_timers(GameFrame& f) {
  FrameObject& c = control_state(f);
  const double t = frame_units();
  double& scratch = global_number(f, global_value::scratch_counter);
  if (is_key_down(SDLK_RIGHT)) {
    scratch = 1.0;
    if (value(c, hold_horizontal) < 0.0) value(c, hold_horizontal) = 0.0;
    value(c, hold_horizontal) += t;
  }
  if (is_key_down(SDLK_LEFT)) {
    scratch = 1.0;
    if (value(c, hold_horizontal) > 0.0) value(c, hold_horizontal) = 0.0;
    value(c, hold_horizontal) -= t;
  }
  if (is_key_down(SDLK_DOWN)) {
    scratch = 1.0;
    if (value(c, hold_vertical) < 0.0) value(c, hold_vertical) = 0.0;
    value(c, hold_vertical) += t;
  }
  if (is_key_down(SDLK_UP)) {
    scratch = 1.0;
    if (value(c, hold_vertical) > 0.0) value(c, hold_vertical) = 0.0;
    value(c, hold_vertical) -= t;
  }
}

void reset_direction_hold_timers(GameFrame& f) {
  FrameObject& c = control_state(f);
  if (!down(control_bit::left) && !down(control_bit::right)) value(c, hold_horizontal) = 0.0;
  if (!down(control_bit::down) && !down(control_bit::up)) value(c, hold_vertical) = 0.0;
}

void update_button_hold_timers(GameFrame& f) {
  FrameObject& c = control_state(f);
  const double t = frame_units();
  settle_released_80(c);
  value(c, hold_button_10) = down(control_bit::button_10) ? value(c, hold_button_10) + t : 0.0;
  value(c, hold_button_20) = down(control_bit::button_20) ? value(c, hold_button_20) + t : 0.0;
  if (!down(control_bit::button_40)) {
    // An old mark is cleared before a new one can be set, so the pass that ends a hold leaves 1
    // and the next pass with the button up leaves 0.
    if (value(c, button_40_released) > 0.0) value(c, button_40_released) = 0.0;
    if (value(c, hold_button_40) > 0.0) {
      value(c, button_40_released) = 1.0;
      value(c, hold_button_40) = 0.0;
    }
  }
  end_80_hold(c);
  if (!down(control_bit::button_100)) value(c, hold_button_100) = 0.0;
  value(c, hold_button_200) = down(control_bit::button_200) ? value(c, hold_button_200) + t : 0.0;
}

void update_hold_timers(GameFrame& f) {
  FrameObject& c = control_state(f);
  const double t = frame_units();
  count_axis(value(c, hold_horizontal), down(control_bit::right), down(control_bit::left), t);
  count_axis(value(c, hold_vertical), down(control_bit::down), down(control_bit::up), t);
}

void control_settings_group(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  Hashtable* settings = f.settings();
  if (scene != nullptr) scene->set_int_if_absent_cached(HT_SLOT(), "deadzone", 0);
  // Both flags are read before the strings are stored at the end, so a missing entry still
  // triggers its resets in this pass. Null settings count as missing entries.
  const bool has_controller = settings != nullptr && settings->has_cached(HT_SLOT(), "controller");
  const bool has_pad = settings != nullptr && settings->has_cached(HT_SLOT(), "controller_pad");
  if (!has_controller) {
    for (int binding : kResetBindings) reset_key_binding(binding);
  }
  if (!has_pad) global_number(f, global_value::custom_pad_active) = 0.0;

  if (global_number(f, global_value::level_started) != 0.0) {
    // This must precede update_control_state2: it zeroes an axis without direction bits and would
    // erase the time the arrow keys add there.
    update_hold_timers(f);
    update_control_state(f);
    if (!is_control_down(control_bit::confirm) && !is_control_down(control_bit::cancel)) {
      value(*first_of(f, type_id::ControlState), alt::ControlState::confirm_cancel_hold) = 0.0;
    }
    update_control_state2(f);
  }
  if (global_number(f, global_value::debug_mode) == 1.0 && is_key_pressed(SDLK_KP_2)) {
    double& v = value(*first_of(f, type_id::ControlState), alt::ControlState::hold_button_20);
    v = frame_units() - v;
  }
  if (settings != nullptr) {
    if (!has_controller) settings->set_string_if_absent_cached(HT_SLOT(), "controller", keyboard_settings_string());
    if (!has_pad) settings->set_string_if_absent_cached(HT_SLOT(), "controller_pad", joystick_settings_string());
  }
}
