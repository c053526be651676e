// The heat and overdrive meters: the gun heat and the overdrive level.
//
// Least body: nothing happens yet. The full behaviour comes with that part of the protagonist,
// which replaces this file.

#include "game/player/player.h"

void run_player_meters_group(GameFrame&) {}
