// Least bodies: the forest's story rooms (the clearing machine's pass-by) come with
// their own work, which replaces these bodies in place.

#include "game/areas/area04/area04.h"

void carver_pass_gate(GameFrame&) {}
