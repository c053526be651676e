#include "game/world/enemies.h"

// Least body: enemies take no damage yet. The full behaviour comes with the enemies' damage, hit
// reactions, death and drops, which replaces this file's body in place.
void run_npc_hit_group(GameFrame&) {}
