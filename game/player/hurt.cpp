// Shields, stack slots and hurt: the hazard tests, the hits taken, the hurt state and the shields.
//
// Least body: nothing happens yet. The full behaviour comes with that part of the protagonist,
// which replaces this file.

#include "game/player/player.h"

void run_shields_and_hurt_group(GameFrame&) {}
