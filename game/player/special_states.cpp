// The special states: the state clock and the groups of every special state.
//
// Least body: nothing happens yet. The full behaviour comes with that part of the protagonist,
// which replaces this file.

#include "game/player/player.h"

void run_player_states_group(GameFrame&) {}
