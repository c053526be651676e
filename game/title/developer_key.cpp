// The developer's way in: F2 on the title's main page opens the developer page (load in developer
// mode, the start-point list, the demos). No row of the main page leads there, so that a player
// never meets it by chance.

#include <SDL_keycode.h>

#include "game/title/title_keys.h"
#include "game/title/title_support.h"
#include "runtime/platform/keys.h"

namespace {
constexpr int kDeveloperPageKey = SDLK_F2;
}  // namespace

void developer_page_key(GameFrame& f) {
  const GameTable scene = scene_table(f);
  const bool main_page_idle = scene.get_number_cached(HT_SLOT(), "menu") == title::menu_family::title_pages &&
                              get(f, TitleKey::menu2) == title::title_page::main &&
                              !has(f, TitleKey::applied) &&
                              get(f, TitleKey::make_menu) == 0;
  if (!main_page_idle || !is_key_pressed(kDeveloperPageKey)) return;
  // As a handled choice leaves it: the page is built on this pass, its cursor on the first row.
  set(f, TitleKey::menu2, title::title_page::developer);
  set(f, TitleKey::selection, 0);
  set(f, TitleKey::make_menu, 1);
  set(f, TitleKey::menu4pos, 0);
  insert(f, TitleKey::updatetime, 0);
  play_channel_sound_start_call(f, sound_id::confirm, 1, 800, 0, title::kChoiceChannel);
}
