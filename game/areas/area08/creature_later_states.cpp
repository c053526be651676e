// Least body of the creature fight's allies: the companions do nothing in the fight yet.

#include "game/areas/area08/area08.h"

void run_creature_allies(GameFrame&) {}
