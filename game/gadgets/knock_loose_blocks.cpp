#include "game/gadgets/gadgets.h"

// Least bodies: the knock-loose blocks do nothing yet. Their full behaviour comes with
// those gadgets, which replace this file whole.
void loose_block_events(GameFrame&) {}
