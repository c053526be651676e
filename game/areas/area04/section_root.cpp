#include "game/areas/area04/area04.h"

// Least body: the section has no groups yet. The full behaviour comes with the area.
void run_section4_events(GameFrame&) {}
