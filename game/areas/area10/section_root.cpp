#include "game/areas/area10/area10.h"

// Least body: the section has no groups yet. The full behaviour comes with the area.
void run_section10_events(GameFrame&) {}
