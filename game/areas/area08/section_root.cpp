#include "game/areas/area08/area08.h"

// Least body: the section has no groups yet. The full behaviour comes with the area.
void run_section8_events(GameFrame&) {}
