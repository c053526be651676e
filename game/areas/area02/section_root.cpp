#include "game/areas/area02/area02.h"

// Least body: the section has no groups yet. The full behaviour comes with the area.
void run_section2_events(GameFrame&) {}
