#include "game/gadgets/gadgets.h"

// Least bodies: the tesla coils and lifts do nothing yet. Their full behaviour comes with
// those gadgets, which replace this file whole.
void tesla_channel_release(GameFrame&, FrameObject&) {}
void tesla_coil_events(GameFrame&, FrameObject&) {}
void tesla_lift_events(GameFrame&) {}
