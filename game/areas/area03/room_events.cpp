#include "game/areas/area03/area03.h"

// Least body: the area's rooms have no events yet. The full behaviour comes with the area's
// rooms, which replace this body in place.
void run_section3_room_events(GameFrame&) {}
