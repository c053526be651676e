#include "game/player/player.h"

// Least body: the protagonist stands where the room put it. The full behaviour comes with the
// protagonist subsystem.
void player_group(GameFrame&) {}
