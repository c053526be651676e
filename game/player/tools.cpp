// The protagonist's tools: the wrench, lifting and throwing, the ground pound and the detonator.
//
// Least body: nothing happens yet. The full behaviour comes with that part of the protagonist,
// which replaces this file.

#include "game/player/player.h"

void run_player_tools_group(GameFrame&) {}
