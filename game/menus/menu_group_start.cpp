#include "game/menus/menus.h"

// Least bodies: the title frame's two copies of the menu group (its load menu, and the choice
// input while a page closes). The title has no menu pages yet; the full behaviour comes with the
// title menus, which replace this file.
void menu_group_start(GameFrame&) {}

void menu_group_start2(GameFrame&) {}
