#include "game/gadgets/gadgets.h"

// Least body: no gadget reacts yet. The full behaviour comes with the world gadgets.
void world_gadget_events(GameFrame&) {}
