// The option pages: the cursor over the rows below each page's heading, confirm and back, and the
// settings' values changed by left and right. The pages' slide, their cursor arrow, the rows'
// layout and the key and button capture of the binding pages come with the option pages' layout
// and the binding pages, which complete this file.

#include <cmath>

#include "game/title/title_support.h"
#include "runtime/platform/tokens.h"
#include "game/objects/alterable_names/interface.h"

namespace {

namespace page = title::title_page;

// Rows 0 to 2 of every option page are its heading.
constexpr int kFirstRow = 3;
constexpr double kHighlightBar = 12;
constexpr double kPulseRestart = 30;
constexpr double kScrollStep = 40;
constexpr double kFirstScrolledRow = 9;

constexpr int kKeyboardRow = 9;
constexpr int kControllerRow = 12;
constexpr int kPadKindRow = 10;
// Rows of the options page without a value of their own.
constexpr int kBlankRow = 13;
constexpr int kBackRow = 14;

constexpr sound_channel::SoundChannel kStepChannel = sound_channel::enemy_hit;
constexpr sound_channel::SoundChannel kChoiceChannel = sound_channel::spark;

void play(GameFrame& f, sound_id::SoundId sound, double frequency, double volume, sound_channel::SoundChannel channel) {
  play_channel_sound_start_call(f, sound, frequency, 800, volume, channel);
}

int row_text(Hashtable& scene, double row) {
  const std::string key = "choices" + std::to_string(trunc_i32(scene.get_number_cached(HT_SLOT(), "menu2")));
  return std::atoi(get_token_default(scene.get_string(key), trunc_i32(row) + 1).c_str());
}

void option_cursor_move(GameFrame& f, Hashtable& scene, double s) {
  const double slides = scene.get_number_cached(HT_SLOT(), "slides");
  const double menu2 = scene.get_number_cached(HT_SLOT(), "menu2");
  const bool scrolled = menu2 == page::start_points || menu2 == page::controller;
  if (scene.get_number_cached(HT_SLOT(), "selection") == kFirstRow - 1) {
    scene.set_double_cached(HT_SLOT(), "selection", slides - 1);
    if (scrolled) scene.set_double_cached(HT_SLOT(), "menu4pos", (slides - 15) * -kScrollStep);
  }
  if (scene.get_number_cached(HT_SLOT(), "selection") == slides) {
    scene.set_int_cached(HT_SLOT(), "selection", kFirstRow);
    if (scrolled) scene.set_int_cached(HT_SLOT(), "menu4pos", 0);
  }
  if (row_text(scene, scene.get_number_cached(HT_SLOT(), "selection")) == 0) {
    scene.add_double_cached(HT_SLOT(), "selection", s);
  }
  for_each_where(
      f, type_id::TitleWidget, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::TitleWidget::role) == kHighlightBar; },
      [](FrameObject& o) { value(o, alt::TitleWidget::opacity_or_row) = kPulseRestart; });
  const double selection = scene.get_number_cached(HT_SLOT(), "selection");
  if (menu2 == page::start_points && selection >= kFirstScrolledRow && selection < slides - 6) {
    scene.add_double_cached(HT_SLOT(), "menu4pos", s > 0 ? -kScrollStep : kScrollStep);
  }
  if (menu2 == page::controller) {
    if (s > 0 && selection >= kFirstScrolledRow && selection < slides - 5) {
      scene.sub_double_cached(HT_SLOT(), "menu4pos", kScrollStep);
    }
    if (s < 0 && selection >= kFirstScrolledRow - 1 && selection < slides - 6) {
      scene.add_double_cached(HT_SLOT(), "menu4pos", kScrollStep);
    }
  }
}

// A confirm on a value row acts as a right press in the same update.
void option_confirm(GameFrame& f, Hashtable& scene) {
  const double selection = scene.get_number_cached(HT_SLOT(), "selection");
  const double slides = scene.get_number_cached(HT_SLOT(), "slides");
  auto as_right_press = [&] {
    scene.remove("chosen");
    scene.remove("applied");
    scene.set_int_cached(HT_SLOT(), "x", trunc_i32(title::kPressed));
  };
  if (global_number(f, global_value::input_device_kind) != pad_family::custom && selection == kControllerRow) as_right_press();
  if (selection < slides - 1 && selection != kKeyboardRow && selection != kControllerRow) as_right_press();
}

void option_value_change(GameFrame& f, Hashtable& scene) {
  const int row = trunc_i32(global_number(f, global_value::scratch_toggle));
  if (row != kBlankRow && row != kBackRow) {
    const double x = scene.get_number_cached(HT_SLOT(), "x");
    title::settings(f).add_int("setting" + std::to_string(row), x > 0 ? 1 : -1);
    play(f, sound_id::blip, 1.5, -4, kChoiceChannel);
  }
  if (row == kPadKindRow) scene.set_int_if_absent_cached(HT_SLOT(), "changepad", 0);
}

// Wraps a setting into 0..top and shows it on its widget at frame value + first.
void wrap_setting(GameFrame& f, Hashtable& settings, const char* key, double top, double widget, int first) {
  double v = settings.get_number(key);
  if (v == -1) settings.set_double(key, v = top);
  if (v == top + 1) settings.set_double(key, v = 0);
  if (widget == 0) return;
  for_each_where(
      f, type_id::TitleWidget, SelectionStart::select_all,
      [&](FrameObject& o) { return value(o, alt::TitleWidget::role) == widget; },
      [&](FrameObject& o) { title::show_frame(sprite_of(o), trunc_i32(v) + first); });
}

void option_values(GameFrame& f, Hashtable& scene) {
  Hashtable& settings = title::settings(f);
  wrap_setting(f, settings, "setting3", 9, 103, 1);
  wrap_setting(f, settings, "setting4", 9, 104, 1);
  wrap_setting(f, settings, "setting6", 1, 0, 0);
  wrap_setting(f, settings, "setting7", 3, 107, 1);
  wrap_setting(f, settings, "setting10", 2, 110, 39);
  wrap_setting(f, settings, "setting11", 1, 111, 19);
  if (scene.has_cached(HT_SLOT(), "changepad")) {
    settings.set_string_if_absent("joysetting", "");
    settings.set_string("joysetting", number_to_string(settings.get_number("setting10") + 1));
    scene.remove("changepad");
  }
}

void option_page_input(GameFrame& f, Hashtable& scene) {
  const double menu2 = scene.get_number_cached(HT_SLOT(), "menu2");
  const double y = scene.get_number_cached(HT_SLOT(), "y");
  if (std::fabs(y) == title::kPressed) {
    const double s = y > 0 ? 1 : -1;
    scene.add_double_cached(HT_SLOT(), "selection", s);
    play(f, sound_id::blip, 1.25, 0, kStepChannel);
    option_cursor_move(f, scene, s);
  }
  global_number(f, global_value::scratch_toggle) = scene.get_number_cached(HT_SLOT(), "selection");
  if (scene.get_number_cached(HT_SLOT(), "confirm") == title::kPressed) {
    scene.set_double_if_absent_cached(HT_SLOT(), "chosen", global_number(f, global_value::scratch_toggle));
    scene.set_int_if_absent_cached(HT_SLOT(), "applied", 1);
    play(f, sound_id::confirm, 1, 0, kChoiceChannel);
    if (menu2 == page::options) option_confirm(f, scene);
    if ((menu2 == page::keyboard || menu2 == page::controller) &&
        scene.get_number_cached(HT_SLOT(), "selection") < scene.get_number_cached(HT_SLOT(), "slides") - 2) {
      scene.remove("chosen");
      scene.remove("applied");
      scene.set_int_cached(HT_SLOT(), "x", trunc_i32(title::kPressed));
    }
  }
  if (std::fabs(scene.get_number_cached(HT_SLOT(), "x")) == title::kPressed && menu2 == page::options) {
    option_value_change(f, scene);
  }
  if (scene.get_number_cached(HT_SLOT(), "deny") == title::kPressed) {
    scene.set_int_if_absent_cached(HT_SLOT(), "applied", -1);
    play(f, sound_id::back, 1, 0, kChoiceChannel);
  }
  if (menu2 == page::options) option_values(f, scene);
}

}  // namespace

void option_pages_group(GameFrame& f) {
  Hashtable& scene = title::scene(f);
  if (!scene.has_cached(HT_SLOT(), "applied")) option_page_input(f, scene);
}
