// The title's button prompts follow the device: "kb" keyboard, "xb" and "ps" pads, "switch";
// "Extra" prompts are not buttons and keep their picture.

#include "game/menus/menu_leaves.h"
#include "game/menus/menus.h"
#include "game/title/title_support.h"
#include "game/objects/alterable_names/interface.h"

namespace {

constexpr double kSidePrompt = 2;
// A side prompt stands at the view's right edge, one row of 34 pixels per value 4.
constexpr double kSidePromptX = 1200;
constexpr double kSidePromptY = 600;
constexpr double kSidePromptRowHeight = 34;
// Button n shows frame n + 3; the confirm and cancel rows show frames 5 and 6.
constexpr int kButtonFrameOffset = 3;
constexpr int kConfirmFrame = 5;
constexpr int kCancelFrame = 6;
constexpr double kConfirmRow = 0;
constexpr double kCancelRow = 1;
constexpr double kSwappedButtons = -1;

// Every prompt showing `from` switches to `to`.
void switch_family(GameFrame& f, const char* from, const char* to) {
  for_each_instance(f, type_id::ButtonPrompt, [&](FrameObject* o) {
    Sprite& s = sprite_of(*o);
    if (s.animation_is(from)) s.set_animation(to);
  });
}

// The PlayStation family, or the Switch one on a Switch pad, for the prompts showing `from`.
void switch_to_playstation(GameFrame& f, const char* from) {
  const bool on_switch = global_number(f, global_value::pad_is_switch) == 1;
  for_each_instance(f, type_id::ButtonPrompt, [&](FrameObject* o) {
    Sprite& s = sprite_of(*o);
    if (!s.animation_is(from)) return;
    s.set_animation("ps");
    if (on_switch) s.set_animation("switch");
  });
}

// The keyboard's confirm and cancel pictures swap with the keys they name ("Swap confirm and
// cancel"), as the pads' do: the wrench key confirms and the jump key cancels.
int keyboard_prompt_frame(int frame, bool swapped) {
  if (swapped && frame == kConfirmFrame) return kCancelFrame;
  if (swapped && frame == kCancelFrame) return kConfirmFrame;
  return frame;
}

void side_button_prompt_glyphs(GameFrame& f, InstanceList& prompts) {
  const double device = global_number(f, global_value::input_device_kind);
  const bool on_switch = global_number(f, global_value::pad_is_switch) == 1;
  const bool swapped = global_number(f, global_value::controls_mode) == kSwappedButtons;
  for_each_selected(prompts, [&](FrameObject& o) {
    Sprite& s = sprite_of(o);
    if (device == pad_family::playstation) s.set_animation(on_switch ? "switch" : "ps");
    if (device == pad_family::custom) s.set_animation("kb");
    const double row = value(o, alt::ButtonPrompt::row);
    if (row == kConfirmRow) title::show_frame(s, swapped ? kCancelFrame : kConfirmFrame);
    if (row == kCancelRow) title::show_frame(s, swapped ? kConfirmFrame : kCancelFrame);
  });
}

}  // namespace

void start_pad_glyphs(GameFrame& f) {
  if (global_number(f, global_value::pad_prompt_kind) == 1) {
    switch_to_playstation(f, "kb");
    switch_to_playstation(f, "xb");
  }
  if (global_number(f, global_value::pad_prompt_kind) == 0) {
    switch_family(f, "kb", "xb");
    switch_family(f, "ps", "xb");
    switch_family(f, "switch", "xb");
  }
}

void switch_keyboard_prompts_to_pad(GameFrame& f) { switch_family(f, "kb", "xb"); }

void side_button_prompts(GameFrame& f) {
  with_kept(
      f, type_id::ButtonPrompt, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::ButtonPrompt::role) == kSidePrompt; },
      [&](InstanceList& prompts) {
        const FrameObject& a = title::anchor(f);
        const bool paused = global_number(f, global_value::pause_menu_code) > pause_page::none;
        for_each_selected(prompts, [&](FrameObject& o) {
          o.set_visible(true);
          if (paused) {
            o.move_to_front();
            f.set_object_layer(o, start_layer::hud);
          }
          o.set_position(a.exact_x + kSidePromptX,
                         a.exact_y + kSidePromptY + kSidePromptRowHeight * value(o, alt::ButtonPrompt::row));
        });
        shift_button_prompts(f);
        with_kept(
            f, type_id::ButtonPrompt, SelectionStart::keep,
            [](FrameObject& o) { return !sprite_of(o).animation_is("Extra"); },
            [&](InstanceList& buttons) {
              const bool swapped = global_number(f, global_value::controls_mode) == kSwappedButtons;
              for_each_selected(buttons, [swapped](FrameObject& o) {
                Sprite& s = sprite_of(o);
                s.set_animation("kb");
                title::show_frame(s, keyboard_prompt_frame(trunc_i32(value(o, alt::ButtonPrompt::index)) + kButtonFrameOffset,
                                                           swapped));
              });
              if (global_number(f, global_value::pad_is_xbox) == 1) {
                for_each_selected(buttons, [](FrameObject& o) { sprite_of(o).set_animation("xb"); });
                side_button_prompt_glyphs(f, buttons);
              }
            });
      });
}
