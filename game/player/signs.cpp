// Signs, talk points and the locked-chest message: reading a sign with the interaction press.
//
// Least body: nothing happens yet. The full behaviour comes with that part of the protagonist,
// which replaces this file.

#include "game/player/player.h"

void run_read_and_chest_group(GameFrame&) {}
