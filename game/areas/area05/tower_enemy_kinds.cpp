// Least bodies of the tower's shocker (kind 26) and elite soldier (kind 27). The full behaviour of
// each comes with its kind, which replaces its body here in place.

#include "game/areas/area05/area05.h"

void tower_shocker_events(GameFrame&) {}
void tower_elite_events(GameFrame&) {}
