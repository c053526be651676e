// Water: entering and leaving water, breath and drowning.
//
// Least body: nothing happens yet. The full behaviour comes with that part of the protagonist,
// which replaces this file.

#include "game/player/player.h"

void run_water_group(GameFrame&) {}
