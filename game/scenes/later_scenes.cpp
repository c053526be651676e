// Least bodies of the scene groups whose scenes come with later story-scene work; the full
// behaviour of each comes with its scene, in a file of its own here.

#include "game/scenes/scenes.h"

void desert_room_scenes(GameFrame&) {}
void desert_room23_scene(GameFrame&) {}
void desert_room23_scene2(GameFrame&) {}
void house_room5_heli_ride(GameFrame&) {}
// Scenes of the opening that follow.
