// Resting in a bed: the bed rest and its recovery.
//
// Least body: nothing happens yet. The full behaviour comes with that part of the protagonist,
// which replaces this file.

#include "game/player/player.h"

void run_bed_group(GameFrame&) {}
