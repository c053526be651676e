// Least bodies: the section's enemy kinds 38 and 39, its fire, gas, sword and brawler bosses and
// the brawler's sticks have no behaviour yet. The full behaviour of each comes with that kind or
// fight, which replaces its body here in place.

#include "game/areas/area09/area09.h"

void run_fireball_swinger_group(GameFrame&) {}
void run_walker_enemy_group(GameFrame&) {}
void run_section9_fire_boss_group(GameFrame&) {}
void run_section9_gas_boss_group(GameFrame&) {}
void run_section9_sword_boss_group(GameFrame&) {}
void run_section9_brawler_group(GameFrame&) {}
void run_stick_effects(GameFrame&) {}
