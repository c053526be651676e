// Wall jump and wall slide: the wall-jump flight and the wall slide.
//
// Least body: nothing happens yet. The full behaviour comes with that part of the protagonist,
// which replaces this file.

#include "game/player/player.h"

void run_wall_group(GameFrame&) {}
