// Place transitions: the walk to a place and the place fade.
//
// Least body: nothing happens yet. The full behaviour comes with that part of the protagonist,
// which replaces this file.

#include "game/player/player.h"

void walk_to_place_state(GameFrame&) {}
void place_transition_group(GameFrame&) {}
void place_fade_state(GameFrame&) {}
