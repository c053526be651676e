#include "game/menus/pause_menu.h"

// Least body: the pause map shows no markers yet. They come with the pause pages, which replace
// this file.
void run_map_page_markers(GameFrame&) {}
