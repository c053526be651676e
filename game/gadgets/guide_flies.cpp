#include "game/gadgets/gadgets.h"

// Least bodies: the guide flies do nothing yet. Their full behaviour comes with
// those gadgets, which replace this file whole.
void guide_fly_group(GameFrame&) {}
void guide_fly_hover_wrap(GameFrame&) {}
