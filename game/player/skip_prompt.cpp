#include "game/player/player.h"

// Least body: no skip prompt yet. The full behaviour comes with the protagonist subsystem.
void show_skip_prompt(GameFrame&) {}
