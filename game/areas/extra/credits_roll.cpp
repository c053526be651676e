#include "game/areas/extra/extra.h"

// Least body: nothing of the credits roll runs yet. The full behaviour comes with the extra section.
void credits_roll_events(GameFrame&) {}
