#include "game/gadgets/gadgets.h"

// Least bodies: the birds do nothing yet. Their full behaviour comes with
// those gadgets, which replace this file whole.
void bird_events(GameFrame&) {}
