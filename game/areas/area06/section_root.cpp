#include "game/areas/area06/area06.h"

// Least body: the section has no groups yet. The full behaviour comes with the area.
void run_section6_events(GameFrame&) {}
