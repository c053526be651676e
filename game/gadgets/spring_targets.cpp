#include "game/gadgets/gadgets.h"

// Least bodies: the spring-mounted targets do nothing yet. Their full behaviour comes with
// those gadgets, which replace this file whole.
void spring_target_events(GameFrame&, FrameObject&) {}
