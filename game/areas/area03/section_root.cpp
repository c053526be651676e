#include "game/areas/area03/area03.h"

// Least body: the section has no groups yet. The full behaviour comes with the area.
void run_section3_events(GameFrame&) {}
