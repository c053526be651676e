#include "game/gadgets/gadgets.h"

// Least bodies: the elevator doors do nothing yet. Their full behaviour comes with
// those gadgets, which replace this file whole.
void elevator_door_events(GameFrame&) {}
