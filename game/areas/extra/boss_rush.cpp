#include "game/areas/extra/extra.h"

// Least bodies: the boss rush is neither armed nor run yet. The full behaviour comes with the
// extra section.
void boss_rush_debug_arm(GameFrame&) {}
void boss_rush_events(GameFrame&) {}
