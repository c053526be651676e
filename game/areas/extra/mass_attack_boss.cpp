#include "game/areas/extra/extra.h"

// Least body: nothing of the mass attack boss runs yet. The full behaviour comes with the extra section.
void mass_attack_boss_events(GameFrame&) {}
