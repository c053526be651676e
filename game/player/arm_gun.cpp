// The arm gun: firing, charging and aiming, and the player shots.
//
// Least body: nothing happens yet. The full behaviour comes with that part of the protagonist,
// which replaces this file.

#include "game/player/player.h"

void run_arm_gun_group(GameFrame&) {}
