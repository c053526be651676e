// Train rides: boarding, the ride and the arrival.
//
// Least body: nothing happens yet. The full behaviour comes with that part of the protagonist,
// which replaces this file.

#include "game/player/player.h"

void train_arrival_setup(GameFrame&) {}
void board_train_trigger(GameFrame&) {}
void train_ride_state(GameFrame&) {}
