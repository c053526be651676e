#include "game/menus/pause_menu.h"
#include "game/menus/menu_support.h"

// Least body: pages 10 and 11 stand on the basic page; a confirm or back closes them. The tweaks,
// the stack slots and crafting come with the tweaks pages, which replace this file.
void run_tweaks_page(GameFrame& f) {
  static const BasicPage making{.number = 10, .header_frame = 39, .last_row = 4, .holds_input = true};
  static const BasicPage list{.number = 11, .header_frame = 39, .last_row = 4, .holds_input = true};
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  run_basic_page(f, scene->get_number_cached(HT_SLOT(), "newpause") == making.number ? making : list);
}
