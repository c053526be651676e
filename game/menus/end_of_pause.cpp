/*
 * Brings a pause page to its end over many updates, using the scene key "endpause2" as clock.
 * run_end_of_pause advances the clock; from 15, finish_or_switch_page reads "endpause": 0 jumps
 * the clock to the close, 1 or more names the next page and drops both ending keys. During the
 * close, end_pause_cleanup fades the backdrop, then clears the pause state and lets a demo that
 * ran out return to the title.
 */
#include "game/kit/function_groups.h"
#include "game/menus/menu_leaves.h"
#include "game/menus/menu_support.h"
#include "game/menus/pause_menu.h"
#include "game/objects/alterable_names/interface.h"

namespace {

// The ending's clock ("endpause2", 1/60 s): the pieces fly out until 15, where the next page opens
// or the close begins; the close jumps the clock to 100 and the backdrop fades until 107.
constexpr double kPiecesGone = 15;
constexpr double kCloseStart = 100;
constexpr double kCloseEnd = 107;
constexpr double kClockEnd = 1000;

// The backdrop starts its fade at 70 % and loses 10 % a tick.
constexpr double kFadeStartPercent = 70;
constexpr double kFadePerTick = 10;

// The page's closing sound; the pause's closing sound (not on the title's menus).
constexpr double kPageEndPitch = 1.2;
constexpr double kPageEndDb = -4;

// The icons of the pause map, and the yes/no icons left standing on "Default" frame 11.
constexpr double kPauseMapIcon = 1;
constexpr int kSpentIconFrame = 11;

constexpr double kDemoRanOut = 2;
constexpr double kDemoRunning = 1;

// Needed on each update of an ending, because the room marker can start new rings while the page
// goes down.
void destroy_pulse_rings(GameFrame& f) {
  for_each_where(
      f, type_id::HudPiece, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::HudPiece::kind) == hud_piece_kind::pulse_ring; },
      [](FrameObject& o) { o.destroy(); });
}

void destroy_backdrops(GameFrame& f) {
  for_each_instance(f, type_id::ScrollingPattern, [](FrameObject& o, int) { o.destroy(); });
}

// The keys of an ending pause that the last step removes (the demo's end removes them again).
void remove_pause_end_keys(Hashtable& scene) {
  scene.remove("MenuBackdrop");
  scene.remove("ENDPAUSE");
  scene.remove("ENDPAUSE2");
}

}  // namespace

void run_end_of_pause(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  // A missing clock marks the ending's first update, so the sound and the key reset happen once.
  if (!scene->has_cached(HT_SLOT(), "endpause2")) {
    scene->set_double_if_absent_cached(HT_SLOT(), "endpause2", 0);
    menu::play_sound(f, sound_id::gong, kPageEndPitch, 0, kPageEndDb);
    reset_menu_keys(f);
  }
  // Catches spent icons that reset_menu_keys leaves standing, such as those of group 62.
  for_each_where(
      f, type_id::PromptIcon, SelectionStart::select_all,
      [](FrameObject& o) {
        Sprite& s = sprite_of(o);
        return s.animation_is("Default") && s.get_frame() == kSpentIconFrame;
      },
      [](FrameObject& o) { o.destroy(); });
  destroy_pulse_rings(f);
  if (scene->has_cached(HT_SLOT(), "endpause2")) {
    scene->add_double_cached(HT_SLOT(), "endpause2", frame_units());
    update_menu_hudpieces_b(f);
  }
  const double clock = scene->get_number_cached(HT_SLOT(), "endpause2");
  if (clock >= kPiecesGone && clock < kCloseStart) finish_or_switch_page(f);
  // Read again because the call above may have set the clock to 100 or removed it. With the old
  // 15, the first fade step would be skipped: the next update would already read 101.
  const double clock2 = scene->get_number_cached(HT_SLOT(), "endpause2");
  if (clock2 >= kCloseStart && clock2 < kClockEnd) {
    scene->set_double_cached(HT_SLOT(), "lower_volume", 0);
    end_pause_cleanup(f);
  }
}

void finish_or_switch_page(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  const double target = scene->get_number_cached(HT_SLOT(), "endpause");
  // The presence test keeps a missing key from passing for a stored 0. Setting the clock to 100
  // also leaves the 15 to 100 window, so the closing sound plays once.
  if (scene->has_cached(HT_SLOT(), "endpause") && target == 0) {
    scene->set_double_cached(HT_SLOT(), "endpause2", kCloseStart);
    scene->remove("DrawingMap");
    scene->remove("RememberPurchase");
    close_map_page(f);
  }
  // "newpause" is free to take the target because reset_menu_keys removed it when the ending
  // began. "RememberPurchase" stays for the next page.
  if (target >= 1) {
    global_number(f, global_value::pause_menu_code) = target;
    scene->set_double_if_absent_cached(HT_SLOT(), "newpause", target);
    scene->remove("ENDPAUSE");
    scene->remove("ENDPAUSE2");
  }
}

void close_map_page(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene != nullptr && !scene->has_cached(HT_SLOT(), "menu")) menu::play_sound(f, sound_id::menu_close, 1, 0, 0);
  for_each_where(
      f, type_id::MapIcon, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::MapIcon::pause_icon) == kPauseMapIcon; },
      [](FrameObject& o) { o.destroy(); });
}

void end_pause_cleanup(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  const double clock = scene->get_number_cached(HT_SLOT(), "endpause2");
  // At clock 103.5 this is 70 - 3.5 * 10 = 35 %, alpha 89.
  const uint8_t alpha = hud::alpha_from_percent(kFadeStartPercent - (clock - kCloseStart) * kFadePerTick);
  for_each_instance(f, type_id::ScrollingPattern, [alpha](FrameObject& o, int) { o.color.a = alpha; });
  destroy_pulse_rings(f);
  if (clock >= kCloseEnd) {
    destroy_backdrops(f);
    remove_pause_end_keys(*scene);
    scene->remove("StatueType");
    global_number(f, global_value::pause_menu_code) = pause_page::closed;
    end_demo_to_title(f);
  }
}

void end_demo_to_title(GameFrame& f) {
  // An ordinary pause stops here; only demo mode 2 goes on to request the start frame.
  if (global_number(f, global_value::demo_mode) != kDemoRanOut) return;
  destroy_backdrops(f);
  if (Hashtable* scene = menu::scene(f)) remove_pause_end_keys(*scene);
  global_number(f, global_value::pause_menu_code) = pause_page::closed;
  global_number(f, global_value::demo_mode) = kDemoRunning;
  global_number(f, global_value::debug_mode) = 0;
  f.pending_frame_index = kStartFrameIndex;
}
