#include "game/gadgets/gadgets.h"

// Least bodies: the enemy controllers do nothing yet. Their full behaviour comes with
// those gadgets, which replace this file whole.
void enemy_controller_events(GameFrame&, FrameObject&) {}
