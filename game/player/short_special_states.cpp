// Short special states: scared, shocked, balancing, the dress, meditation.
//
// Least body: nothing happens yet. The full behaviour comes with that part of the protagonist,
// which replaces this file.

#include "game/player/player.h"

void scare_zone_trigger(GameFrame&) {}
void scared_state(GameFrame&) {}
void shocked_state(GameFrame&) {}
void balance_state(GameFrame&) {}
void dress_walk_footsteps(GameFrame&) {}
void dress_state(GameFrame&) {}
void meditation_stack_refill(GameFrame&) {}
