#pragma once
// The world branch: the area dispatcher with the enemy kinds common to all areas and the area
// sections, the world gadgets, the projectile and effect behaviours and the screen tremors. The
// Level core calls its root below; the full behaviour comes with the area dispatcher, which
// replaces the least body in place.

class GameFrame;

// The root of the world branch, run by the gameplay group list while the world flag (Level group
// flag 6) is set.
void run_world_gameplay_group(GameFrame& f);

// The scene actor driver: every Demo object drives the story character (Actors group) whose
// identity its "uid" holds (game/world/scene_actors.cpp). Run by the world branch while the scene
// actor flag is set.
void run_scene_actor_group(GameFrame& f);
