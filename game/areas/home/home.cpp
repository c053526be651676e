#include "game/areas/home/home.h"

// Least body: no room has events yet. The full behaviour comes with the home rooms.
void run_world_events(GameFrame&) {}
