#include "game/gadgets/gadgets.h"

// Least bodies: the wheels do nothing yet. Their full behaviour comes with
// those gadgets, which replace this file whole.
void wheel_events(GameFrame&) {}
