#include "game/areas/area09/area09.h"

// Least body: the area's rooms have no events yet. The full behaviour comes with the area's
// rooms, which replace this body in place.
void run_section9_room_events(GameFrame&) {}
