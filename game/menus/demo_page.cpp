#include "game/menus/pause_menu.h"

// Least body: the demo's pause stands on the basic page; a confirm or back closes it. The controls
// picture and the end of the demo come with the demo page, which replaces this file.
void run_demo_page(GameFrame& f) {
  static const BasicPage page{.number = 37, .header_frame = 39};
  run_basic_page(f, page);
}
