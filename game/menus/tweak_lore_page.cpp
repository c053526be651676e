#include "game/menus/pause_menu.h"

// Least body: the lore page stands on the basic page; a confirm or back closes it. Its texts and
// its way on to the tweak list come with the tweaks pages, which replace this file.
void run_tweak_lore_page(GameFrame& f) {
  static const BasicPage page{.number = 27, .header_frame = 39, .holds_input = true};
  run_basic_page(f, page);
}
