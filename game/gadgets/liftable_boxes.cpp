#include "game/gadgets/gadgets.h"

// Least bodies: the liftable boxes do nothing yet. Their full behaviour comes with
// those gadgets, which replace this file whole.
void box_events(GameFrame&, FrameObject&) {}
