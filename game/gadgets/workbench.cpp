#include "game/gadgets/gadgets.h"

// Least bodies: the workbench do nothing yet. Their full behaviour comes with
// those gadgets, which replace this file whole.
void workbench_group(GameFrame&) {}
