#include "game/menus/menu_leaves.h"

namespace {
constexpr double kKeyItemsPage = 23;
constexpr double kToolsPage = 21;
}  // namespace

// Least body: the main page's tab bar outside the boss rush. The boss rush's single row and the
// other tab and stack-slot choices come with the pause pages, which extend this file.
void menu_choice_confirm_a(GameFrame& f) { confirm_tab_choice(f, kKeyItemsPage, kToolsPage); }
