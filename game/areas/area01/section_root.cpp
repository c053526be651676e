#include "game/areas/area01/area01.h"

// Least body: the section has no groups yet. The full behaviour comes with the area.
void run_section1_events(GameFrame&) {}
