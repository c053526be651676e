// The protagonist's states group: recoil, the fast fall, the dive and the tint pulse.
//
// Least body: nothing happens yet. The full behaviour comes with that part of the protagonist,
// which replaces this file.

#include "game/player/player.h"

void run_character0_states_group(GameFrame&) {}
