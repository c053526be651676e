#include "game/areas/extra/extra.h"

// Least body: nothing of the end results runs yet. The full behaviour comes with the extra section.
void end_results_events(GameFrame&) {}
