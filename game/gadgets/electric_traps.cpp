#include "game/gadgets/gadgets.h"

// Least bodies: the electric traps and their switch lamps do nothing yet. Their full behaviour comes with
// those gadgets, which replace this file whole.
void run_electric_trap_group(GameFrame&) {}
void tint_trap_switch(GameFrame&, FrameObject&) {}
