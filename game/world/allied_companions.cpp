#include "game/world/enemies.h"

// Least body: the companions stand still. The full behaviour comes with the allied companions,
// which replaces this file's body in place.
void npc_ally_events(GameFrame&, FrameObject&) {}
