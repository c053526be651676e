#include "game/world/world.h"

#include "game/effects/effects.h"

// Least body: of the world branch, only the projectile and effect behaviours run. The full
// behaviour comes with the area dispatcher.
void run_world_gameplay_group(GameFrame& f) { run_effects_group(f); }
