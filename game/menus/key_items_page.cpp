#include "game/menus/pause_menu.h"
#include "game/menus/menu_leaves.h"

// Least body: the key items page stands on the basic page. Its components, tweak icons and key
// items come with the pause pages, which replace this file.
void run_key_items_page(GameFrame& f) {
  static const BasicPage page{.number = 23, .header_frame = 39, .first_row = 1, .last_row = 2,
                              .tab_confirm = menu_choice_confirm_c, .option_texts = {3557, 3556, 3559}};
  run_basic_page(f, page);
}
