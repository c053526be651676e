// Crouching: crouching, standing up with headroom and crawling into low gaps.
//
// Least body: nothing happens yet. The full behaviour comes with that part of the protagonist,
// which replaces this file.

#include "game/player/player.h"

void run_crouch_group(GameFrame&) {}
