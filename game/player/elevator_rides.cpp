// Elevator rides.
//
// Least body: nothing happens yet. The full behaviour comes with that part of the protagonist,
// which replaces this file.

#include "game/player/player.h"

void elevator_ride_state(GameFrame&) {}
