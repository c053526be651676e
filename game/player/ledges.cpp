// Ledges: the ledge grab, hang, climb, hop and jump.
//
// Least body: nothing happens yet. The full behaviour comes with that part of the protagonist,
// which replaces this file.

#include "game/player/player.h"

void run_ledge_group(GameFrame&) {}
