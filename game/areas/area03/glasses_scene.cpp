// The glasses scene.

#include "game/areas/area03/area03.h"

// Least body: nothing runs yet. The full behaviour comes with the island's story rooms, which replace this body
// in place.
void glasses_scene_events(GameFrame&) {}
