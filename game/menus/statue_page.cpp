#include "game/menus/pause_menu.h"

// Least body: the statue page stands on the basic page; a confirm or back closes it. Its offer
// (saving or tweaks) comes with the statue page, which replaces this file.
void run_statue_page(GameFrame& f) {
  static const BasicPage page{.number = 15, .header_frame = 39, .last_row = 1, .holds_input = true};
  run_basic_page(f, page);
}
