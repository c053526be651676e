// The animation machines: the animations and footsteps of the three characters.
//
// Least body: nothing happens yet. The full behaviour comes with that part of the protagonist,
// which replaces this file.

#include "game/player/player.h"

void run_animation_machines(GameFrame&) {}
