// The pull arena: a creature under the ground that pulls the floor towards it.

#include "game/areas/area04/area04.h"

// Least body: the arena's groups come with the arena's work, which replaces this body in place.
void pull_encounter_events(GameFrame&) {}
