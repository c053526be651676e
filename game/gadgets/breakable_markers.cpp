#include "game/gadgets/gadgets.h"

// Least bodies: the breakable markers do nothing yet. Their full behaviour comes with
// those gadgets, which replace this file whole.
void breakable_marker_group(GameFrame&) {}
