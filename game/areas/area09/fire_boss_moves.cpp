// The fire boss's moves of the moment. Least body: the moves come with their own files, which
// fill this dispatcher in place.

#include "game/areas/area09/fire_boss_internal.h"

namespace fire_boss {

void run_fire_boss_moves(GameFrame&) {}

}  // namespace fire_boss
