// The shock-machine fight.

#include "game/areas/area03/area03.h"

// Least body: nothing runs yet. The full behaviour comes with the shock machine, which replace this body
// in place.
void shock_boss_events(GameFrame&) {}
