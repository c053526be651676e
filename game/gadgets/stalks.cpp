#include "game/gadgets/gadgets.h"

// Least bodies: the stalks do nothing yet. Their full behaviour comes with
// those gadgets, which replace this file whole.
void stalk_group(GameFrame&) {}
