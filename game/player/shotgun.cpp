// The shotgun companion: its aim, fire and melee when it is played.
//
// Least body: nothing happens yet. The full behaviour comes with that part of the protagonist,
// which replaces this file.

#include "game/player/player.h"

void run_shotgun_group(GameFrame&) {}
void run_melee_hits(GameFrame&) {}
