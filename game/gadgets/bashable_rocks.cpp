#include "game/gadgets/gadgets.h"

// Least bodies: the bashable rocks do nothing yet. Their full behaviour comes with
// those gadgets, which replace this file whole.
void rock_events(GameFrame&) {}
