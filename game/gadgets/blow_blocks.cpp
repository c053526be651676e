#include "game/gadgets/gadgets.h"

// Least bodies: the blow-blocks and blow-doors do nothing yet. Their full behaviour comes with
// those gadgets, which replace this file whole.
void blowblock_events(GameFrame&) {}
void blowdoor_reward(GameFrame&) {}
