#pragma once
// The world branch: the area dispatcher with the enemy kinds common to all areas and the area
// sections, the world gadgets, the projectile and effect behaviours and the screen tremors. The
// Level core calls its root below; the full behaviour comes with the area dispatcher, which
// replaces the least body in place.

class FrameObject;
class GameFrame;

// The root of the world branch, run by the gameplay group list while the world flag (Level group
// flag 6) is set.
void run_world_gameplay_group(GameFrame& f);

// The scene actor driver: every Demo object drives the story character (Actors group) whose
// identity its "uid" holds (game/world/scene_actors.cpp). Run by the world branch while the scene
// actor flag is set.
void run_scene_actor_group(GameFrame& f);

// --- a service the projectiles call; the rest of its family comes with the area dispatcher ---

// Shared enemy routines (shared_enemy_routines.cpp).
// A projectile that a wrench hit box (kind 0, "value6" 101 or 102) among the selected Randoms
// touches is sent back: the parry at its position, then "variable6" := 1, "movespeed" := 1000,
// "slowdown" := 0 and "movedir" += 180. The caller selects the Randoms that overlap it.
void reflect_on_parry(GameFrame& f, FrameObject& projectile);
