#pragma once
// The story scenes with other characters. The protagonist's supergroup runs their root while its
// Level group flag is set.

class GameFrame;

// The story scenes' root, run from the protagonist's supergroup while the story-scenes flag
// (Level group flag 23) is set: it keeps the dialogue hold, runs the scene groups whose area, room
// and scene number match, and writes the hold and the clock into every ValueText.
void npc_scenes_group(GameFrame& f);

// The scene groups the root runs, one per room (or per room and scene number).
void blocky_room2_scene(GameFrame& f);      // gull pan (scene_gull_pan.cpp)
void house_room1_wake_scene(GameFrame& f);  // waking in bed (scene_waking.cpp)
void blocky_room5_scene(GameFrame& f);      // bridge arrival
void house_room1_scene(GameFrame& f);       // visitors
void blocky_room11_scene(GameFrame& f);     // the four scenes of blocky 11+
void house_room2_scene(GameFrame& f);
void blocky_room12_scene(GameFrame& f);
void blocky_room13_scene(GameFrame& f);     // the two scenes of blocky 13+
void house_room3_scene(GameFrame& f);       // arrival at house 3+
void desert_room_scenes(GameFrame& f);
void desert_room23_scene(GameFrame& f);
void desert_room23_scene2(GameFrame& f);
void house_room5_heli_ride(GameFrame& f);
void house_room5_heli_scene(GameFrame& f);
void vesh_room_scenes(GameFrame& f);

// Starts the story scene of the current room with this selector when the story flag `request`
// holds 1 and no scene runs: the protagonist is held for it and the flag goes to 2, so the scene
// plays once. The demo's rooms leave such flags (kind-13 zones), and the rooms that play such a
// scene on the demo's request (the island town's arrival rooms) call this. Returns whether it
// started one.
bool start_scene_on_request(GameFrame& f, const char* request, double selector);

// The scene actor driver: every Demo object drives the story character (Actors group) whose
// identity its "uid" holds (scene_actors.cpp). Run by the world branch while the scene actor flag
// (Level flag `scene_actors`) is set.
void run_scene_actor_group(GameFrame& f);
