// Doors: entering a door with the interaction press.
//
// Least body: nothing happens yet. The full behaviour comes with that part of the protagonist,
// which replaces this file.

#include "game/player/player.h"

void run_door_group(GameFrame&) {}
