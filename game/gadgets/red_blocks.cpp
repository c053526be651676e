#include "game/gadgets/gadgets.h"

// Least bodies: the red blocks and hatches do nothing yet. Their full behaviour comes with
// those gadgets, which replace this file whole.
void red_block_probe_timer(GameFrame&) {}
void red_block_events(GameFrame&) {}
void hatch_events(GameFrame&, FrameObject&) {}
