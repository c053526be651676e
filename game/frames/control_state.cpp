/*
 * Turns control bits and keys into hold times, release markers and signed direction values, stored
 * in the value array of the first ControlState object. The two main routines split the work:
 * button_40 and button_100 are counted in the first, button_10, button_20 and button_200 in the
 * timers the second calls. Both take button 0x80 through its states with the same two helpers. A
 * global scratch number tells the second routine whether an arrow key was down.
 */
#include "game/frames/control_state.h"

#include <SDL_keycode.h>

#include <algorithm>

#include "game/frames/event_kit.h"
#include "game/objects/object_types.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/platform/game_manager.h"
#include "runtime/platform/keys.h"

namespace {

using namespace control_value;

// The object must exist and its array must reach index 25; resizing the array invalidates the
// pointer.
double* control_values(GameFrame& f) { return first_of(f, type_id::ControlState)->alterables->values.data(); }

bool down(int bit) { return is_control_down(bit); }
bool escape_down() { return is_key_down(SDLK_ESCAPE); }

constexpr double kButton80Idle = 0;
constexpr double kButton80Held = 1;
constexpr double kButton80Released = 2;

// Shared by both routines: the release of button 0x80 (and Escape) moves its state on.
void settle_released_80(double* v) {
  // Both routines call this before end_80_hold, so a released state written there lasts until the
  // next call.
  if (!down(control_bit::button_80) && !escape_down() && v[button_80_state] >= kButton80Released) {
    v[button_80_state] = kButton80Idle;
  }
}
void end_80_hold(double* v) {
  if (!down(control_bit::button_80) && !escape_down()) {
    v[button_80] = 0.0;
    if (v[button_80_state] == kButton80Held) v[button_80_state] = kButton80Released;
  }
}

// One axis of the signed hold timers: counts away from 0 in the held direction, restarting from 0
// when the direction reverses.
void count_axis(double& v, bool positive, bool negative, double t) {
  if (positive && !negative) {
    // Clamping first drops time held the other way: from -6 with a step of 1 the result is 1, not
    // -5.
    v = std::max(v, 0.0) + t;
  } else if (negative && !positive) {
    v = std::min(v, 0.0) - t;
  } else {
    v = 0.0;
  }
}

}  // namespace

void update_control_state(GameFrame& f) {
  double* v = control_values(f);
  const double t = frame_units();
  settle_released_80(v);
  if (!down(control_bit::button_10)) v[button_10] = 0.0;
  if (!down(control_bit::button_20)) v[button_20] = 0.0;
  // Nothing is zeroed on release here, because update_button_hold_timers needs the leftover time
  // to notice that the hold ended.
  if (down(control_bit::button_40)) v[button_40] += t;
  // Button and Escape each count, so holding both makes the timer run twice as fast.
  for (bool held : {down(control_bit::button_80), escape_down()}) {
    if (!held) continue;
    v[button_80] += t;
    if (v[button_80_state] == kButton80Idle) v[button_80_state] = kButton80Held;
  }
  end_80_hold(v);
  if (down(control_bit::button_100)) {
    v[button_100] += t;
  } else {
    v[button_100] = 0.0;
  }
}

void update_control_state2(GameFrame& f) {
  double& scratch = global_number(f, global_value::scratch_counter);
  scratch = 0.0;
  if (global_number(f, global_value::pause_menu_code) > 0.0 && global_number(f, global_value::pad_is_xbox) == 1.0) {
    update_arrow_key_hold_timers(f);
  }
  // Skipped when an arrow key was down: the direction bits may be clear then, and the reset would
  // wipe the time just counted.
  if (scratch == 0.0) reset_direction_hold_timers(f);
  update_button_hold_timers(f);

  double* v = control_values(f);
  const double mode = global_number(f, global_value::controls_mode);
  const double dt = game_manager().frame_time;
  const bool confirm = down(control_bit::confirm);
  const bool cancel = down(control_bit::cancel);
  if (confirm) {
    // Testing for non-zero first makes the opening pass store exactly mode: with mode 1 and passes
    // of 0.02 s the value runs 1, 1.02, 1.04.
    if (v[confirm_cancel] != 0.0) v[confirm_cancel] += mode * dt;
    if (v[confirm_cancel] == 0.0) v[confirm_cancel] = mode;
  }
  if (cancel) {
    if (v[confirm_cancel] != 0.0) v[confirm_cancel] -= mode * dt;
    if (v[confirm_cancel] == 0.0) v[confirm_cancel] = -mode;
  }
  if (!confirm && !cancel) v[confirm_cancel] = 0.0;
}

void update_arrow_key_hold_timers(GameFrame& f) {
  double* v = control_values(f);
  const double t = frame_units();
  double& scratch = global_number(f, global_value::scratch_counter);
  if (is_key_down(SDLK_RIGHT)) {
    scratch = 1.0;
    if (v[horizontal] < 0.0) v[horizontal] = 0.0;
    v[horizontal] += t;
  }
  if (is_key_down(SDLK_LEFT)) {
    scratch = 1.0;
    // With both keys down this discards what the right branch added, so left wins and the value
    // ends at -t, where count_axis would give 0.
    if (v[horizontal] > 0.0) v[horizontal] = 0.0;
    v[horizontal] -= t;
  }
  if (is_key_down(SDLK_DOWN)) {
    scratch = 1.0;
    if (v[vertical] < 0.0) v[vertical] = 0.0;
    v[vertical] += t;
  }
  if (is_key_down(SDLK_UP)) {
    scratch = 1.0;
    if (v[vertical] > 0.0) v[vertical] = 0.0;
    v[vertical] -= t;
  }
}

void reset_direction_hold_timers(GameFrame& f) {
  double* v = control_values(f);
  if (!down(control_bit::left) && !down(control_bit::right)) v[horizontal] = 0.0;
  if (!down(control_bit::down) && !down(control_bit::up)) v[vertical] = 0.0;
}

void update_button_hold_timers(GameFrame& f) {
  double* v = control_values(f);
  const double t = frame_units();
  settle_released_80(v);
  v[button_10] = down(control_bit::button_10) ? v[button_10] + t : 0.0;
  v[button_20] = down(control_bit::button_20) ? v[button_20] + t : 0.0;
  if (!down(control_bit::button_40)) {
    // The old marker is cleared before a new one can be raised: a hold of 12 gives marker 1 and
    // time 0 now, then marker 0 on the next call with the button up.
    if (v[button_40_released] > 0.0) v[button_40_released] = 0.0;
    if (v[button_40] > 0.0) {
      v[button_40_released] = 1.0;
      v[button_40] = 0.0;
    }
  }
  end_80_hold(v);
  if (!down(control_bit::button_100)) v[button_100] = 0.0;
  v[button_200] = down(control_bit::button_200) ? v[button_200] + t : 0.0;
}

// Needs no separate reset, since count_axis itself writes 0 when neither direction is held.
void update_hold_timers(GameFrame& f) {
  double* v = control_values(f);
  const double t = frame_units();
  count_axis(v[horizontal], down(control_bit::right), down(control_bit::left), t);
  count_axis(v[vertical], down(control_bit::down), down(control_bit::up), t);
}
