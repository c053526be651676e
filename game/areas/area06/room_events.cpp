#include "game/areas/area06/area06.h"

// Least body: the area's rooms have no events yet. The full behaviour comes with the area's
// rooms, which replace this body in place.
void run_section6_room_events(GameFrame&) {}
