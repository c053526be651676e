#include "game/areas/area07/area07.h"

// Least body: the section has no groups yet. The full behaviour comes with the area.
void run_section7_events(GameFrame&) {}
