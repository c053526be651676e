#include "game/areas/area02/area02.h"

// Least body: the area's rooms have no events yet. The full behaviour comes with the area's
// rooms, which replace this body in place.
void run_section2_room_events(GameFrame&) {}
