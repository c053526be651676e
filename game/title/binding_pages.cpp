// The key and pad binding pages: confirm on a control's row closes its label, switches the menu
// input off and, a few ticks later, asks the runtime to take the next key or pad input for that
// control. When the capture is over every label is made again, one per update, and the bindings
// are kept in the settings table (written to the file when the page is left). A key capture
// takes whatever key comes next, Escape too, and cannot be aborted: the title's menus read their
// own fixed keys, and the reset row gives every control its default back.

#include <SDL_keycode.h>

#include <cmath>

#include "game/dialogue/dialogue.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/title/title_keys.h"
#include "game/title/title_support.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/platform/keys.h"
#include "runtime/platform/tokens.h"

namespace {

namespace page = title::title_page;
namespace role = title::option_role;
using alt::MenuElement::element_id;
using alt::MenuElement::offset_x;
using alt::MenuElement::offset_y;
// The binding behind each row of the two pages (-1: a row without one).
constexpr int kNone = -1;
constexpr int kKeyRows[] = {kNone, kNone, kNone, 3, 2, 1, 0, 6, 5, 4, 8, 7};
constexpr int kPadRows[] = {kNone, kNone, kNone, 3, 2, 1, 0, 10, 8, 9, 11, 12, 13, kNone, 7, 6, 5, 4, 14, 15};

// The capture starts 10 ticks after the press (eight updates, as the clock starts at 1 and the
// press's update counts); the menu input returns some updates after the capture ended.
constexpr double kCaptureDelay = 10;
constexpr double kCaptureStarted = 50;
constexpr double kInputBack = 10;
// The labels are rebuilt from row 3 down to the page's last binding row.
constexpr double kRebuildStart = -2;
constexpr double kKeyRebuildEnd = -11;
constexpr double kPadRebuildEnd = -19;
constexpr double kPadBlankRow = 13;
// Where a new label waits until the row layout places it.
constexpr double kLabelStartX = 1600;
constexpr size_t kNameLength = 20;

int binding_of_row(double menu2, double row) {
  const int r = trunc_i32(row);
  if (menu2 == page::keyboard) return r >= 0 && r < static_cast<int>(std::size(kKeyRows)) ? kKeyRows[r] : kNone;
  return r >= 0 && r < static_cast<int>(std::size(kPadRows)) ? kPadRows[r] : kNone;
}

}  // namespace

void begin_binding_capture(GameFrame& f) {
  const double selection = get(f, TitleKey::selection);
  FrameObject* label = title::first_element(f, -selection + role::binding_labels);
  if (label == nullptr) return;
  for_each_where(
      f, type_id::MenuElement, SelectionStart::select_all,
      [&](FrameObject& o) { return value(o, element_id) == -selection + role::binding_labels; },
      [](FrameObject& o) { value(o, alt::MenuElement::advance) = 1; });
  insert(f, TitleKey::make_a_setting, 0);
  insert(f, TitleKey::make_a_setting2, 1);
  set(f, TitleKey::x, 0);
  set(f, TitleKey::confirm, 0);
  f.state<StartGroupFlags>().input_group_on = 0;
}

void binding_capture_delay(GameFrame& f) {
  const double menu2 = get(f, TitleKey::menu2);
  const int binding = binding_of_row(menu2, get(f, TitleKey::selection));
  if (menu2 == page::keyboard && get(f, TitleKey::make_a_setting2) >= kCaptureDelay) {
    set(f, TitleKey::make_a_setting2, trunc_i32(kCaptureStarted));
    set_key_binding_capture(binding);
  }
  if (menu2 == page::controller && get(f, TitleKey::make_a_setting2) >= kCaptureDelay) {
    set(f, TitleKey::make_a_setting2, trunc_i32(kCaptureStarted));
    insert(f, TitleKey::make_a_setting_pad, 0);
    start_joystick_binding_capture(binding);
  }
}

void binding_capture_wait(GameFrame& f) {
  if (has(f, TitleKey::make_a_setting_pad)) {
    settings_table(f).set_int_if_absent_cached(HT_SLOT(), "controller_pad_set", 0);
    if (!is_capturing_joystick_binding()) remove(f, TitleKey::make_a_setting_pad);
    for (int key : {SDLK_ESCAPE, SDLK_RETURN}) {
      if (is_capturing_joystick_binding() && is_key_pressed(key)) {
        stop_joystick_binding_capture();
        remove(f, TitleKey::make_a_setting_pad);
      }
    }
  }
  if (!is_capturing_key_binding() && !has(f, TitleKey::make_a_setting_pad) &&
      get(f, TitleKey::make_a_setting2) >= kCaptureStarted &&
      get(f, TitleKey::make_a_setting) == 0) {
    set(f, TitleKey::make_a_setting, 1);
    insert(f, TitleKey::ready_to_set, 0);
    set(f, TitleKey::ready_to_set, trunc_i32(kRebuildStart));
    play_channel_sound_start_call(f, sound_id::confirm, 1, 800, 0, title::kChoiceChannel);
  }
  if (get(f, TitleKey::make_a_setting) > 0) add(f, TitleKey::make_a_setting, 1);
  if (get(f, TitleKey::make_a_setting) >= kInputBack) {
    remove(f, TitleKey::make_a_setting);
    remove(f, TitleKey::make_a_setting2);
    f.state<StartGroupFlags>().input_group_on = 1;
    const double menu2 = get(f, TitleKey::menu2);
    const GameTable settings = settings_table(f);
    if (menu2 == page::keyboard) {
      settings.set_string_if_absent("controller", "");
      settings.set_string("controller", keyboard_settings_string());
    }
    if (menu2 == page::controller) {
      settings.set_string_if_absent("controller_pad", "");
      settings.set_string("controller_pad", joystick_settings_string());
    }
  }
}

void binding_page_layout(GameFrame& f) {
  title::place_beside_rows(f, type_id::ButtonPrompt, alt::ButtonPrompt::role, 220, -24);
  if (const FrameObject* row = title::first_element(f, -(get(f, TitleKey::selection) + 1))) {
    global_number(f, global_value::scratch_counter) = value(*row, offset_x) + 266;
    global_number(f, global_value::scratch_angle) = value(*row, offset_y);
  }
  for_each_where(
      f, type_id::MenuElement, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, element_id) == role::capture_prompt; },
      [&](FrameObject& o) {
        value(o, offset_x) = -220;
        value(o, offset_y) = global_number(f, global_value::scratch_angle);
        if (has(f, TitleKey::make_a_setting)) value(o, offset_x) = global_number(f, global_value::scratch_counter);
        insert(f, TitleKey::ready_to_set, trunc_i32(kRebuildStart));
      });
  if (has(f, TitleKey::ready_to_set)) binding_label_rebuild(f);
}

void binding_label_rebuild(GameFrame& f) {
  if (get(f, TitleKey::ready_to_set) == kRebuildStart) {
    for_each_where(
        f, type_id::MenuElement, SelectionStart::select_all,
        [](FrameObject& o) { return value(o, element_id) <= role::binding_labels; },
        [](FrameObject& o) { value(o, alt::MenuElement::advance) = 1; });
  }
  const double menu2 = get(f, TitleKey::menu2);
  const double end = menu2 == page::controller ? kPadRebuildEnd : kKeyRebuildEnd;
  if (get(f, TitleKey::ready_to_set) <= end) return;
  add(f, TitleKey::ready_to_set, -1);
  const double k = -get(f, TitleKey::ready_to_set);
  double& toggle = global_number(f, global_value::scratch_toggle);
  if (const FrameObject* row = title::first_element(f, -(k + 1))) toggle = value(*row, offset_y);
  if (menu2 == page::controller && k == kPadBlankRow) return;
  Sprite* label = title::make_sprite(f, type_id::MenuElement, kLabelStartX, toggle, start_layer::layer_5);
  value(*label, offset_y) = toggle;
  value(*label, element_id) = -k + role::binding_labels;
  binding_label_text(f, *label);
}

void binding_label_text(GameFrame& f, FrameObject& label) {
  const double menu2 = get(f, TitleKey::menu2);
  const double row = -(value(label, element_id) - role::binding_labels);
  const int binding = binding_of_row(menu2, row);
  std::string name = menu2 == page::keyboard ? key_binding_name(binding) : joystick_binding_name(binding);
  if (name.size() > kNameLength) name.resize(kNameLength);
  global_cell_value(f, global_cell::scratch_list).set_string(name);
  FrameObject& anchor = title::anchor(f);
  text(anchor, alt::ViewAnchor::dialogue_text) = "{bub03}{lock}{font02}{skip0200}" + name;
  f.params.count = 0;
  skip_text_start(f);
  text(label, alt::MenuElement::text) = text(anchor, alt::ViewAnchor::dialogue_text_processed);
}
