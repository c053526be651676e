#include "game/gadgets/gadgets.h"

// Least bodies: the tree pieces and goop bursts do nothing yet. Their full behaviour comes with
// those gadgets, which replace this file whole.
void tree_piece_group(GameFrame&) {}
