// Least bodies: the section's enemy kinds 38 and 39, its fire, gas, sword and brawler bosses, the
// brawler's sticks and the rooms that open the fire, gas and sword fights have no behaviour yet. The full behaviour of each comes with that kind or
// fight, which replaces its body here in place.

#include "game/areas/area09/area09.h"
#include "game/areas/area09/area09_rooms.h"

void run_fireball_swinger_group(GameFrame&) {}
void run_walker_enemy_group(GameFrame&) {}
void run_section9_fire_boss_group(GameFrame&) {}
void run_section9_gas_boss_group(GameFrame&) {}
void run_section9_sword_boss_group(GameFrame&) {}
void run_section9_brawler_group(GameFrame&) {}
void run_stick_effects(GameFrame&) {}
void area9_fire_boss_room_events(GameFrame&) {}
void area9_gas_challenge_room_events(GameFrame&) {}
void area9_lunch_room_events(GameFrame&) {}
void area9_sword_boss_room_events(GameFrame&) {}
