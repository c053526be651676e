#include "game/gadgets/gadgets.h"

// Least bodies: the keys do nothing yet. Their full behaviour comes with
// those gadgets, which replace this file whole.
void key_events(GameFrame&) {}
