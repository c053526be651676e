#include "game/world/enemies.h"

// Least body: skull bombs lie still. The full behaviour comes with the skull bomb, which replaces
// this file's body in place.
void npc_skull_bomb_events(GameFrame&) {}
