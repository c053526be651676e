#include "game/areas/area10/area10.h"

// Least body: the area's rooms have no events yet. The full behaviour comes with the area's
// rooms, which replace this body in place.
void run_section10_station_room_events(GameFrame&) {}
void run_section10_descent_room_events(GameFrame&) {}
