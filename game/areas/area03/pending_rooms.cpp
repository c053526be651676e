// Least bodies: the island's other rooms (the story rooms, the laboratory and key rooms, the
// white scenes and the shock machine's room) have no events yet. Their full behaviour comes with
// those rooms, which replace these bodies in place.

#include "game/areas/area03/area03.h"

void clear_lit_props_event(GameFrame&) {}
void section3_room1_events(GameFrame&) {}
void section3_room2_events(GameFrame&) {}
void section3_room3_events(GameFrame&) {}
void section3_room6_events(GameFrame&) {}
void section3_room7_events(GameFrame&) {}
void section3_room8_events(GameFrame&) {}
void section3_room11_events(GameFrame&) {}
void section3_room13_events(GameFrame&) {}
void section3_room14_events(GameFrame&) {}
void section3_room15_start_event(GameFrame&) {}
void section3_room15_events(GameFrame&) {}
void section3_room18_events(GameFrame&) {}
void section3_room20_events(GameFrame&) {}
void section3_room28_events(GameFrame&) {}
void section3_room29_events(GameFrame&) {}
void section3_room30_events(GameFrame&) {}
void section3_room33_events(GameFrame&) {}
void section3_room34_events(GameFrame&) {}
void section3_key_count_event(GameFrame&) {}
void yeska_waits_events(GameFrame&) {}
