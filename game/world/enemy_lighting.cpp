#include "game/world/enemies.h"

// Least body: no enemy is lit or darkened yet. The full behaviour comes with the enemies' lighting
// in the dark, which replaces this file's body in place.
void run_npc_light_group(GameFrame&) {}
