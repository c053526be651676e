#include "game/menus/pause_menu.h"
#include "game/menus/menu_leaves.h"

// Least body: the tool page stands on the basic page. Its tool list, descriptions and arrows come
// with the pause pages, which replace this file.
void run_tool_choice_page(GameFrame& f) {
  static const BasicPage page{.number = 21, .header_frame = 39, .first_row = 1, .last_row = 2,
                              .tab_confirm = menu_choice_confirm_b, .option_texts = {3558, 3556, 3559}};
  run_basic_page(f, page);
}
