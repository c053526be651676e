// Least bodies: the island's other rooms (the story rooms, the laboratory and key rooms, the
// white scenes and the shock machine's room) have no events yet. Their full behaviour comes with
// those rooms, which replace these bodies in place.

#include "game/areas/area03/area03.h"

// The boss room: White's events; the room's own set-up and the machine's fight come with it.
void section3_room29_events(GameFrame& f) { boss_room_white_events(f); }
