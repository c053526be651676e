#include "game/areas/area01/area01.h"

// Least body: the village square of room 12 (its night visits build the arena boss) comes with the
// arena boss's work, which replaces this body in place.
void area1_room12_events(GameFrame&) {}
