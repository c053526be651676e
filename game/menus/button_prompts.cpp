#include "game/menus/menu_leaves.h"
#include "game/menus/menu_support.h"
#include "game/objects/alterable_names/interface.h"

namespace {

using namespace alt::ButtonPrompt;

// The first two prompts of a page are the family-independent "Extra" pictures (frames 1 and 2);
// the other two show the confirm (frame 5) and back (frame 6) buttons of the device in use.
constexpr double kLastExtraPrompt = 1;
constexpr double kFirstDevicePrompt = 2;
constexpr int kConfirmFrame = 5;
constexpr int kBackFrame = 6;
constexpr double kConfirmRole = 0;
constexpr double kBackRole = 1;
// pad_is_xbox: the last input came from a pad; input_device_kind: 1 PlayStation, 2 custom (keys);
// controls_mode -1 swaps confirm and back.
constexpr double kPadInUse = 1;
constexpr double kSwappedControls = -1;

// A prompt is placed once it is a third of a second old, in a column at the lower right corner:
// rows 34 pixels apart, device pictures 34 pixels right of the "Extra" ones.
constexpr double kPlaceAtAge = 20;
constexpr double kColumnX = 1200;
constexpr double kColumnY = 552;
constexpr double kRowHeight = 34;
constexpr double kDeviceShift = 34;

// Before the menu's prompts are laid out, the checkpoint badge hides.
void hide_checkpoint_badge(GameFrame& f) {
  for_each_where(
      f, type_id::HudPiece, SelectionStart::select_all,
      [](FrameObject& o) { return sprite_of(o).animation_is("Checkpoint2"); },
      [](FrameObject& o) { o.set_visible(false); });
}

}  // namespace

void set_button_prompt_style(GameFrame& f, FrameObject& prompt) {
  double& index = global_number(f, global_value::scratch_toggle);
  Sprite& s = sprite_of(prompt);
  if (index <= kLastExtraPrompt) {
    s.set_animation("Extra");
    s.force_frame(trunc_i32(value(prompt, alt::ButtonPrompt::index) + 1));
  }
  if (index > kLastExtraPrompt) {
    value(prompt, row) = value(prompt, alt::ButtonPrompt::index) - kFirstDevicePrompt;
    s.set_animation("kb");
    // The keyboard's confirm and back pictures swap with the keys they name, as the pads' do.
    const int frame = trunc_i32(value(prompt, alt::ButtonPrompt::index) + 3);
    const bool swapped = global_number(f, global_value::controls_mode) == kSwappedControls;
    if (swapped && frame == kConfirmFrame) s.force_frame(kBackFrame);
    else if (swapped && frame == kBackFrame) s.force_frame(kConfirmFrame);
    else s.force_frame(frame);
    if (global_number(f, global_value::pad_is_xbox) == kPadInUse) {
      s.set_animation("xb");
      set_button_prompt_frame(f, prompt);
    }
  }
  index += 1;
}

void set_button_prompt_frame(GameFrame& f, FrameObject& prompt) {
  Sprite& s = sprite_of(prompt);
  const double device = global_number(f, global_value::input_device_kind);
  if (device == pad_family::playstation) s.set_animation("ps");
  if (device == pad_family::custom) s.set_animation("kb");
  const bool swapped = global_number(f, global_value::controls_mode) == kSwappedControls;
  if (value(prompt, row) == kConfirmRole) s.force_frame(swapped ? kBackFrame : kConfirmFrame);
  if (value(prompt, row) == kBackRole) s.force_frame(swapped ? kConfirmFrame : kBackFrame);
}

void place_menu_button_prompts(GameFrame& f) {
  InstanceList& prompts = f.instances(type_id::ButtonPrompt);
  for_each_selected(prompts, [](FrameObject* o) { o->set_visible(true); });
  for_each_where(
      f, type_id::ButtonPrompt, SelectionStart::keep, [](FrameObject& o) { return value(o, MenuPrompt::age) < kPlaceAtAge; },
      [](FrameObject& o) { value(o, MenuPrompt::age) += frame_units(); });
  FrameObject& view = menu::view(f);
  with_kept(f, type_id::ButtonPrompt, SelectionStart::keep, [](FrameObject& o) { return value(o, MenuPrompt::age) >= kPlaceAtAge; },
            [&](InstanceList& list) {
              for_each_selected(list, [&](FrameObject* o) {
                o->set_position(view.exact_x + kColumnX, view.exact_y + kColumnY + kRowHeight * value(*o, row));
              });
              shift_button_prompts(f);
            });
}

void shift_button_prompts(GameFrame& f) {
  for_each_where(
      f, type_id::ButtonPrompt, SelectionStart::keep, [](FrameObject& o) { return !sprite_of(o).animation_is("Extra"); },
      [](FrameObject& o) { o.set_x(o.exact_x + kDeviceShift); });
}

void layout_button_prompt_column(GameFrame& f) {
  hide_checkpoint_badge(f);
  place_menu_button_prompts(f);
}
