#include "game/scenes/scenes.h"

// Least body: no story scene plays yet. The full behaviour comes with the story-scenes subsystem.
void npc_scenes_group(GameFrame&) {}
