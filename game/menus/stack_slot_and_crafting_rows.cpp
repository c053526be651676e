#include "game/menus/stack_slot_and_crafting_rows.h"

// Least body: the row shows no count and keeps its colour. The full behaviour comes with the
// tweaks and crafting pages.
void add_tweak_row_count_text(GameFrame&, FrameObject&, FrameObject&) {}
