// The player's settings: read from "data\\settings" on the first pass of every title visit,
// completed with defaults, and the window mode and display scale applied.

#include "game/title/title_keys.h"
#include "game/title/title_support.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/platform/display.h"
#include "runtime/platform/files.h"

namespace {

// Volume steps run 0..9; the window starts windowed at twice 640 x 360.
constexpr int kDefaultVolumeStep = 9;
constexpr int kWindowed = 0;
constexpr int kFullScreen = 1;
// "setting7" stores the display scale minus this.
constexpr int kScaleStoredOffset = 2;
// "setting11": 0 the usual confirm and back buttons, 1 swapped.
constexpr int kButtonsUsual = 0;
constexpr int kButtonsSwapped = 1;
constexpr double kControlsUsual = 1;
constexpr double kControlsSwapped = -1;

void manager_set_fullscreen(bool on) { game_manager().set_fullscreen(on); }

}  // namespace

TitleDisplay& title_display() {
  static TitleDisplay display{manager_set_fullscreen, platform_set_display_scale};
  return display;
}

void load_settings_file(GameFrame& f) {
  const std::string path = app_path() + "data\\settings";
  if (!file_exists(path)) return;
  Hashtable* settings = f.settings();
  if (settings == nullptr) return;  // the frame has logged the missing table
  // A file that cannot be read is logged by the loader; the table keeps what it had (its
  // defaults follow), and the apply still runs, as the file exists.
  settings->load(path);
  parse_keyboard_settings(settings->get_string_cached(HT_SLOT(), "controller"));
  parse_joystick_settings(settings->get_string_cached(HT_SLOT(), "controller_pad"));
  insert(f, TitleKey::applythings, 0);
}

void load_and_apply_settings(GameFrame& f) {
  const GameTable settings = settings_table(f);
  if (!has(f, TitleKey::title)) load_settings_file(f);
  // The six settings get their defaults together, when the effects volume is missing; each goes
  // in only when its own key is missing, so a file's own values stay.
  if (!settings.has_cached(HT_SLOT(), "setting3")) {
    settings.set_int_if_absent_cached(HT_SLOT(), "setting3", kDefaultVolumeStep);
    settings.set_int_if_absent_cached(HT_SLOT(), "setting4", kDefaultVolumeStep);
    settings.set_int_if_absent_cached(HT_SLOT(), "setting6", kWindowed);
    settings.set_int_if_absent_cached(HT_SLOT(), "setting7", 0);
    settings.set_int_if_absent_cached(HT_SLOT(), "setting10", 0);
    settings.set_int_if_absent_cached(HT_SLOT(), "setting11", kButtonsUsual);
  }
  settings.set_int_if_absent_cached(HT_SLOT(), "joysetting", 1);
  if (!settings.has_cached(HT_SLOT(), "custompad")) {
    settings.set_int_if_absent_cached(HT_SLOT(), "custompad", 0);
    global_number(f, global_value::custom_pad_active) = 0;
  }
  if (!has(f, TitleKey::applythings)) return;
  remove(f, TitleKey::applythings);
  const double mode = settings.get_number_cached(HT_SLOT(), "setting6");
  TitleDisplay& display = title_display();
  if (mode == kWindowed) display.set_fullscreen(false);
  if (mode == kFullScreen) display.set_fullscreen(true);
  if (mode == kWindowed) {
    display.set_display_scale(trunc_i32(settings.get_number_cached(HT_SLOT(), "setting7") + kScaleStoredOffset));
  }
}

void apply_settings_globals(GameFrame& f) {
  const GameTable settings = settings_table(f);
  const double buttons = settings.get_number_cached(HT_SLOT(), "setting11");
  if (buttons == kButtonsUsual) global_number(f, global_value::controls_mode) = kControlsUsual;
  if (buttons == kButtonsSwapped) global_number(f, global_value::controls_mode) = kControlsSwapped;
  if (settings.get_number_cached(HT_SLOT(), "setting4") > 0) global_number(f, global_value::music_enabled) = 1;
}
