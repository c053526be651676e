// Least bodies: the forest's story rooms (Gavrosh's house, the clearing machine's pass-by, the
// cave and its boss) come with their own work, which replaces these bodies in place.

#include "game/areas/area04/area04.h"

void forest_room2_events(GameFrame&) {}
void carver_pass_gate(GameFrame&) {}
void forest_room16_events(GameFrame&) {}
void forest_room18_events(GameFrame&) {}
void cave_rumble_events(GameFrame&) {}
void forest_room20_events(GameFrame&) {}
void forest_room22_events(GameFrame&) {}
void forest_room23_events(GameFrame&) {}
