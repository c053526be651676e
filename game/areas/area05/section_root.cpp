#include "game/areas/area05/area05.h"

// Least body: the section has no groups yet. The full behaviour comes with the area.
void run_section5_events(GameFrame&) {}
