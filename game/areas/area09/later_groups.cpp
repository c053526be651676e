// Least bodies: the section's gas boss and the room that opens its fight have no behaviour yet.
// The full behaviour comes with that fight, which replaces its bodies here in place.

#include "game/areas/area09/area09.h"
#include "game/areas/area09/area09_rooms.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/kinds.h"

void run_section9_gas_boss_group(GameFrame&) {}
void area9_gas_challenge_room_events(GameFrame&) {}
