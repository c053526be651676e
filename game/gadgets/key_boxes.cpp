#include "game/gadgets/gadgets.h"

// Least bodies: the key boxes (the boxes that hold a key, their sparkles) do nothing yet. Their full behaviour comes with
// those gadgets, which replace this file whole.
void key_box_use(GameFrame&) {}
void key_box_touch_chest(GameFrame&) {}
void key_box_sparkles(GameFrame&) {}
