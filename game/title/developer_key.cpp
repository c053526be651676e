// The developer's way in: F2 on the title's main page opens the developer page (load in developer
// mode, the start-point list, the demos). No row of the main page leads there, so that a player
// never meets it by chance.

#include <SDL_keycode.h>

#include "game/title/title_support.h"
#include "runtime/platform/keys.h"

namespace {
constexpr int kDeveloperPageKey = SDLK_F2;
}  // namespace

void developer_page_key(GameFrame& f) {
  const GameTable scene = scene_table(f);
  const bool main_page_idle = scene.get_number_cached(HT_SLOT(), "menu") == title::menu_family::title_pages &&
                              scene.get_number_cached(HT_SLOT(), "menu2") == title::title_page::main &&
                              !scene.has_cached(HT_SLOT(), "applied") &&
                              scene.get_number_cached(HT_SLOT(), "make_menu") == 0;
  if (!main_page_idle || !is_key_pressed(kDeveloperPageKey)) return;
  // As a handled choice leaves it: the page is built on this pass, its cursor on the first row.
  scene.set_int_cached(HT_SLOT(), "menu2", title::title_page::developer);
  scene.set_int_cached(HT_SLOT(), "selection", 0);
  scene.set_int_cached(HT_SLOT(), "make_menu", 1);
  scene.set_int_cached(HT_SLOT(), "menu4pos", 0);
  scene.set_int_if_absent_cached(HT_SLOT(), "updatetime", 0);
  play_channel_sound_start_call(f, sound_id::confirm, 1, 800, 0, title::kChoiceChannel);
}
