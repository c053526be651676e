#include "game/areas/area09/area09.h"

// Least body: the section has no groups yet. The full behaviour comes with the area.
void run_section9_events(GameFrame&) {}
