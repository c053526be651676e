// Least bodies: the section's gas and sword bosses and the rooms that open the gas and sword
// fights have no behaviour yet. The full behaviour of each comes with that fight, which replaces
// its body here in place.

#include "game/areas/area09/area09.h"
#include "game/areas/area09/area09_rooms.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/kinds.h"

void run_section9_gas_boss_group(GameFrame&) {}
void run_section9_sword_boss_group(GameFrame&) {}
void area9_gas_challenge_room_events(GameFrame&) {}
void area9_lunch_room_events(GameFrame&) {}
void area9_sword_boss_room_events(GameFrame&) {}
