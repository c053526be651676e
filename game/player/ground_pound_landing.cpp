// The landing of a ground pound: the shockwave, the edge slide and the bounce.
//
// Least body: nothing happens yet. The full behaviour comes with that part of the protagonist,
// which replaces this file.

#include "game/player/player.h"

void run_stomp_landing(GameFrame&) {}
