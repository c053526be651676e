#include "game/areas/extra/extra.h"

// Least body: the area's rooms have no events yet. The full behaviour comes with the area's
// rooms, which replace this body in place.
void run_strait_room_events(GameFrame&) {}
