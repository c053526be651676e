#include "game/menus/pause_menu.h"

// Least body: no cover is drawn; the room loader ends a room change's pause itself. The blades and
// the black screen come with the pause pages, which replace this file.
void run_transition_page(GameFrame&) {}
