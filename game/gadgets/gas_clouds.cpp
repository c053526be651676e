#include "game/gadgets/gadgets.h"

// Least bodies: the gas clouds do nothing yet. Their full behaviour comes with
// those gadgets, which replace this file whole.
void gas_cloud_events(GameFrame&) {}
