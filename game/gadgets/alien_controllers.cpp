#include "game/gadgets/gadgets.h"

// Least bodies: the alien controllers do nothing yet. Their full behaviour comes with
// those gadgets, which replace this file whole.
void alien_controller_events(GameFrame&, FrameObject&) {}
