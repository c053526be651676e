// Least body: the boss room's own set-up and the shock machine's fight have no events yet; they
// come with that room, which replaces this body in place.

#include "game/areas/area03/area03.h"

// The boss room: White's events; the room's own set-up and the machine's fight come with it.
void section3_room29_events(GameFrame& f) { boss_room_white_events(f); }
