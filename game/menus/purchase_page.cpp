#include "game/menus/pause_menu.h"

// Least body: the notice of a made, bought or received thing stands on the basic page; a confirm
// or back closes it. Its banner and texts ("gotelse1" .. "gotelse3") come with the notice page,
// which replaces this file.
void run_purchase_page(GameFrame& f) {
  static const BasicPage page{.number = 13, .header_frame = 39};
  run_basic_page(f, page);
}
