// The roulette mode and the light of dark places.
//
// Least body: nothing happens yet. The full behaviour comes with that part of the protagonist,
// which replaces this file.

#include "game/player/player.h"

void darkness_light_test(GameFrame&) {}
void roulette_mode_group(GameFrame&) {}
