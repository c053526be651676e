// The spitter (kind 16).

#include "game/areas/area03/area03.h"

// Least body: the kind does nothing yet. Its full behaviour comes with the island's creatures,
// which replace this body in place.
void spitter_events(GameFrame&) {}
