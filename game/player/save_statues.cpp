// Save statues: saving at a statue with the interaction press.
//
// Least body: nothing happens yet. The full behaviour comes with that part of the protagonist,
// which replaces this file.

#include "game/player/player.h"

void run_save_statue_group(GameFrame&) {}
