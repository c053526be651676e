#include "game/gadgets/gadgets.h"

// Least bodies: the schematics do nothing yet. Their full behaviour comes with
// those gadgets, which replace this file whole.
void schematic_group(GameFrame&) {}
