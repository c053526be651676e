#include "game/world/enemies.h"

// Least body: thrown explosives lie still. The full behaviour comes with the thrown explosives,
// which replaces this file's body in place.
void npc_thrown_explosive_events(GameFrame&) {}
