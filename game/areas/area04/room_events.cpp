#include "game/areas/area04/area04.h"

// Least body: the area's rooms have no events yet. The full behaviour comes with the area's
// rooms, which replace this body in place.
void run_section4_room_events(GameFrame&) {}
