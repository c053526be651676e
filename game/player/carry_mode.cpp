// Carry mode: carrying an ally.
//
// Least body: nothing happens yet. The full behaviour comes with that part of the protagonist,
// which replaces this file.

#include "game/player/player.h"

void carry_mode_group(GameFrame&) {}
