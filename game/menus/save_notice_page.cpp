#include "game/menus/pause_menu.h"

// Least body: the notice after a save stands on the basic page; a confirm or back closes it. The
// banner and its own timing come with the save notice page, which replaces this file.
void run_save_notice_page(GameFrame& f) {
  static const BasicPage page{.number = 19, .header_frame = 39};
  run_basic_page(f, page);
}
