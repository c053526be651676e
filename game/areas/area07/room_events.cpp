#include "game/areas/area07/area07.h"

// Least body: the area's rooms have no events yet. The full behaviour comes with the area's
// rooms, which replace this body in place.
void run_section7_room_events(GameFrame&) {}
