#include "game/areas/extra/extra.h"

// Least body: nothing of the summoner boss runs yet. The full behaviour comes with the extra section.
void summoner_boss_events(GameFrame&) {}
