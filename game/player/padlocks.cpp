// Padlocks: opening a padlock with a key held.
//
// Least body: nothing happens yet. The full behaviour comes with that part of the protagonist,
// which replaces this file.

#include "game/player/player.h"

void run_padlock_group(GameFrame&) {}
