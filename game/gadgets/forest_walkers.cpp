#include "game/gadgets/gadgets.h"

// Least bodies: the forest walkers do nothing yet. Their full behaviour comes with
// those gadgets, which replace this file whole.
void forest_walker_group(GameFrame&) {}
