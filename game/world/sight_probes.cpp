#include "game/world/enemies.h"

// Least body: no enemy looks for the protagonist yet. The full behaviour comes with the enemies'
// sight probes, which replaces this file's body in place.
void run_sight_probe_group(GameFrame&) {}
