#include "game/gadgets/gadgets.h"

// Least bodies: the pulleys (kind 0: track and rope pulleys, their ropes and nuts) do nothing yet. Their full behaviour comes with
// those gadgets, which replace this file whole.
void pulley_events(GameFrame&) {}
