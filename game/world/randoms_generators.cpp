#include "game/world/enemies.h"

// Least body: the kind-5 Randoms generators make nothing yet. The full behaviour comes with the
// kind-5 Randoms generators, which replaces this file's body in place.
void run_goop_group(GameFrame&, FrameObject&) {}
