// The forest hunter's grab and throw, and the shock escape.
//
// Least body: nothing happens yet. The full behaviour comes with that part of the protagonist,
// which replaces this file.

#include "game/player/player.h"

void grabbed_state(GameFrame&) {}
