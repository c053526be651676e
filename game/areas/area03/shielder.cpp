// The shield soldier (kind 19).

#include "game/areas/area03/area03.h"

// Least body: nothing runs yet. The full behaviour comes with the island's soldiers, which replace this body
// in place.
void shielder_events(GameFrame&) {}
