// The shotgun companion's slide.
//
// Least body: nothing happens yet. The full behaviour comes with that part of the protagonist,
// which replaces this file.

#include "game/player/player.h"

void run_companion_slide_events(GameFrame&) {}
