#include "game/gadgets/gadgets.h"

// Least bodies: the chests and items do nothing yet. Their full behaviour comes with
// those gadgets, which replace this file whole.
void chest_events(GameFrame&) {}
