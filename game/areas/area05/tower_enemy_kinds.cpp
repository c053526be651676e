// Least body of the tower's elite soldier (kind 27). Its full behaviour comes with its kind, which
// replaces the body here in place.

#include "game/areas/area05/area05.h"

void tower_elite_events(GameFrame&) {}
