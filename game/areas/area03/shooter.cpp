// The shooter shell (kind 17).

#include "game/areas/area03/area03.h"

// Least body: the kind does nothing yet. Its full behaviour comes with the island's creatures,
// which replace this body in place.
void shooter_events(GameFrame&) {}
