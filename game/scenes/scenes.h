#pragma once
// The story scenes with other characters. The protagonist's supergroup runs them while their
// Level group flag is set; their full behaviour comes with the story-scenes subsystem, which
// replaces the least body in place.

class GameFrame;

// The story scenes' dispatcher, run from the protagonist's supergroup while the story-scenes flag
// (Level group flag 23) is set; the scenes clear that flag themselves when they end.
void npc_scenes_group(GameFrame& f);

// The scene actor driver: every Demo object drives the story character (Actors group) whose
// identity its "uid" holds (scene_actors.cpp). Run by the world branch while the scene actor flag
// (Level flag `scene_actors`) is set.
void run_scene_actor_group(GameFrame& f);
