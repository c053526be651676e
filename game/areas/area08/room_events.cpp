#include "game/areas/area08/area08.h"

// Least body: the area's rooms have no events yet. The full behaviour comes with the area's
// rooms, which replace this body in place.
void run_section8_room_events(GameFrame&) {}
