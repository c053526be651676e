#include "game/gadgets/gadgets.h"

// Least bodies: the roadblocks, doors and door openers do nothing yet. Their full behaviour comes with
// those gadgets, which replace this file whole.
void roadblock_events(GameFrame&) {}
void door_opener_events(GameFrame&, FrameObject&) {}
