// Least bodies of the scene groups whose scenes come with later story-scene work; the full
// behaviour of each comes with its scene, in a file of its own here.

#include "game/scenes/scenes.h"

void house_room5_heli_scene(GameFrame&) {}
void vesh_room_scenes(GameFrame&) {}
// Scenes of the opening that follow.
