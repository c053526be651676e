// Swimming: the eight-direction swim: input, motion with its push-outs, late input.
//
// Least body: nothing happens yet. The full behaviour comes with that part of the protagonist,
// which replaces this file.

#include "game/player/player.h"

void run_swim_input(GameFrame&) {}
void run_swim_motion(GameFrame&) {}
void run_late_swim_input(GameFrame&) {}
