#include "game/menus/pause_menu.h"
#include "game/menus/menu_leaves.h"

// Least body: the main page stands on the basic page (the three tabs and the quit question). The
// objective, the area rows and the map come with the pause pages, which replace this file.
void run_pause_main_page(GameFrame& f) {
  static const BasicPage page{.number = 25, .header_frame = 39, .first_row = 1, .last_row = 2,
                              .tab_confirm = menu_choice_confirm_a, .title_text = 3577,
                              .option_texts = {3558, 3557, 3559}};
  run_basic_page(f, page);
}
