#include "game/gadgets/gadgets.h"

// Least bodies: the hearts do nothing yet. Their full behaviour comes with
// those gadgets, which replace this file whole.
void heart_events(GameFrame&) {}
