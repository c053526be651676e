#include "game/menus/pause_menu.h"

// Least body: the save page stands on the basic page; a confirm or back closes it. The slots, their
// summaries and saving come with the save page, which replaces this file.
void save_page_group(GameFrame& f) {
  static const BasicPage page{.number = 17, .header_frame = 39, .last_row = 4, .holds_input = true};
  run_basic_page(f, page);
}
