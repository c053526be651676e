// Least body of the title menu: its pages, options, key bindings and the exit sequence come with
// the title menus, which replace this file. Until then the title menu opens nothing of its own:
// it copies the settings into their globals, runs the boss-rush record panel and its developer
// reset, and starts a game on a confirm press once it is active (after the intro, or once the
// death screen has handed over), handing over to the Level as a new game does. On the return page
// that the death screen opens, the confirm press stands for the page's first row (play again from
// the restart slot) and a cancel press for its last (back to a fresh title, from which a new game
// starts clean).

#include <SDL_keycode.h>

#include "game/kit/kit_hooks.h"
#include "game/title/title_support.h"
#include "runtime/platform/keys.h"
#include "runtime/scene/array_object.h"
#include "game/objects/alterable_names/interface.h"

namespace {

constexpr double kMenuWaitsForDeathScreen = 66;
constexpr double kRecordPanel = -6010;
constexpr double kConfirmPressed = 10;
constexpr double kDenyPressed = 10;

// The exit sequence's code 3: the title frame starts again, nothing of the game behind it pending.
void return_to_fresh_title(GameFrame& f) {
  f.pending_frame_index = kStartFrameIndex;
  global_number(f, global_value::debug_mode) = 0;
  global_number(f, global_value::restart_request) = 0;
  global_number(f, global_value::restart_param) = 0;
  title::scene(f).clear();
}

}  // namespace

void title_menu_group(GameFrame& f) {
  Hashtable& scene = title::scene(f);
  const double menu = scene.get_number_cached(HT_SLOT(), "menu");
  if (menu != title::kClosingMenu && scene.get_number_cached(HT_SLOT(), "menu2") != title::kClosingMenu) apply_settings_globals(f);
  with_kept(
      f, type_id::TitleWidget, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::TitleWidget::role) == kRecordPanel; },
      [&](InstanceList&) { boss_rush_records_page(f); });
  if (is_key_down(SDLK_r)) clear_boss_rush_records(f);
  if (menu == kMenuWaitsForDeathScreen) return;
  if (scene.get_number_cached(HT_SLOT(), "confirm") == kConfirmPressed) {
    start_game_from_title(f);
  } else if (scene.get_number_cached(HT_SLOT(), "menu2") == title::kReturnPage &&
             scene.get_number_cached(HT_SLOT(), "deny") == kDenyPressed) {
    return_to_fresh_title(f);
  }
}

void start_game_from_title(GameFrame& f) {
  // The menus read "menu" as "the title's menus are open": left in the scene table it would turn
  // the pause menu of play into the title's load menu.
  title::scene(f).clear();
  global_number(f, global_value::pause_menu_code) = pause_page::none;
  // The return page's first row clears the restart the death asked for; from the main page it is
  // clear already.
  global_number(f, global_value::restart_request) = 0;
  f.pending_frame_index = kLevelFrameIndex;
  if (Array* music = f.first_data<Array>(type_id::MusicTable)) music->fill_number(0.0);
}

// The test fixture's game start (game/kit/testing) leaves the title through this too.
[[maybe_unused]] const bool kNewGameHooked = (kit_hooks().start_game_from_title = start_game_from_title, true);
