#include "game/gadgets/gadgets.h"

// Least bodies: the carrier boxes and fading glows do nothing yet. Their full behaviour comes with
// those gadgets, which replace this file whole.
void carrier_box_events(GameFrame&) {}
void glow_fade_events(GameFrame&) {}
