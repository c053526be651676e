#include "game/menus/menus.h"

// Least body: the glyph sprites stay as the dialogue box made them. The full behaviour comes with
// the dialogue boxes, which replace this file.
void run_textbox_pieces_group(GameFrame&) {}
