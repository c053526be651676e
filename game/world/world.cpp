#include "game/world/world.h"

// Least body: an empty world. The full behaviour comes with the area dispatcher.
void run_world_gameplay_group(GameFrame&) {}
