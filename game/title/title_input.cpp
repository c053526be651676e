// The title's input: the menus read only the scene keys written here. "x" and "y" are signed hold
// timers that start at plus or minus 10, "confirm" and "deny" are 10 on the pass of a press, and
// "confirmdeny" latches against repeats while the pad's confirm axis is away from rest.

#include <SDL_keycode.h>

#include <cmath>

#include "game/title/title_keys.h"
#include "game/title/title_support.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/platform/keys.h"
#include "game/objects/alterable_names/level.h"

namespace {

// The size a direction or press takes on its first pass.
constexpr double kPressed = title::kPressed;
// The pages whose rows take no left and right.
constexpr int kKeyboardBindingsPage = title::title_page::keyboard;
constexpr int kPadBindingsPage = title::title_page::controller;
// Where this pass's confirm or cancel came from (scratch_counter).
constexpr double kFromKeyboard = 1;
constexpr double kFromPad = 2;

// One axis: the two keys and the two control bits of its negative and positive directions.
void hold_axis(double& v, double d, int minus_key, int plus_key, int minus_bit, int plus_bit, bool keys_allowed) {
  const bool minus_down = is_key_down(minus_key);
  const bool plus_down = is_key_down(plus_key);
  if (keys_allowed) {
    if (minus_down) {
      v -= d;
      if (v > 0) v = -d;
    }
    if (plus_down) {
      v += d;
      if (v < 0) v = d;
    }
    if (!minus_down && is_control_down(minus_bit)) {
      v -= d;
      if (v > -d) v = -d;
    }
    if (!plus_down && is_control_down(plus_bit)) {
      v += d;
      if (v < d) v = d;
    }
  }
  if (!minus_down && !plus_down && !is_control_down(minus_bit) && !is_control_down(plus_bit)) v = 0;
}

void snap(double& v) {
  if (v != 0 && std::fabs(v) < kPressed) v = std::copysign(kPressed, v);
}

}  // namespace

void title_input_group(GameFrame& f) {
  const double d = frame_units();
  double y = get(f, TitleKey::y);
  double x = get(f, TitleKey::x);
  double confirm = get(f, TitleKey::confirm);
  double deny = get(f, TitleKey::deny);

  hold_axis(y, d, SDLK_UP, SDLK_DOWN, control_bit::up, control_bit::down, true);
  const double page = get(f, TitleKey::menu2);
  hold_axis(x, d, SDLK_LEFT, SDLK_RIGHT, control_bit::left, control_bit::right,
            page != kKeyboardBindingsPage && page != kPadBindingsPage);

  double& source = global_number(f, global_value::scratch_counter);
  confirm = 0;
  source = 0;
  global_number(f, global_value::scratch_angle) = settings_table(f).get_number_cached(HT_SLOT(), "joypad") + 1;
  for (int key : {SDLK_RETURN, SDLK_SPACE, SDLK_LCTRL}) {
    if (is_key_pressed(key)) {
      confirm += d;
      source = kFromKeyboard;
    }
  }
  if (is_key_pressed(SDLK_ESCAPE)) {
    deny += d;
    source = kFromKeyboard;
  }
  if (is_control_down(control_bit::button_80)) {
    confirm += d;
    source = kFromPad;
  }
  const double axis = value(*first_of(f, type_id::ControlState), alt::ControlState::confirm_cancel_hold);
  if (axis >= 1) {
    confirm += d;
    source = kFromPad;
  } else if (axis <= -1) {
    deny += d;
    source = kFromPad;
  }
  if (!is_key_down(SDLK_ESCAPE) && !is_control_down(control_bit::button_10) && axis >= 0) deny = 0;
  if (axis == 0) remove(f, TitleKey::confirmdeny);
  snap(x);
  snap(y);
  if (has(f, TitleKey::confirmdeny)) {
    confirm = 0;
    deny = 0;
  }
  if (confirm > 0 && confirm < kPressed) {
    confirm = kPressed;
    insert(f, TitleKey::confirmdeny, 0);
  }
  if (deny > 0 && deny < kPressed) {
    deny = kPressed;
    insert(f, TitleKey::confirmdeny, 0);
  }
  set(f, TitleKey::y, y);
  set(f, TitleKey::x, x);
  set(f, TitleKey::confirm, confirm);
  set(f, TitleKey::deny, deny);
}
