// Least bodies: the beast's climbing half (the core-loss collapse, the climbing body and its
// animation, the elevator), its developer keys and the ally's summons have no behaviour yet. The
// full behaviour of each comes with the beast's climbing half, which replaces its body here in
// place.

#include "game/areas/area09/area09.h"

void beast_core_loss(GameFrame&) {}
void create_beast_climber(GameFrame&) {}
void run_beast_climb_anim(GameFrame&) {}
void run_beast_elevator(GameFrame&) {}
void run_beast_debug_keys(GameFrame&) {}
void run_ally_summons(GameFrame&) {}
