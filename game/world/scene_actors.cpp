#include "game/world/enemies.h"

// Least body: no scripted actor is driven yet. The full behaviour comes with the scene actor
// driver, which replaces this file's body in place.
void run_scene_actor_group(GameFrame&) {}
