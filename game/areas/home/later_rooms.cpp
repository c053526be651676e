// Least bodies of the village rooms whose scenes come with later work: the full behaviour comes
// with each room, which replaces its body here in place.

#include "game/areas/area09/area09.h"
#include "game/areas/home/home.h"
#include "game/areas/home/home_internal.h"
#include "game/cutscenes/cutscenes.h"
#include "game/frames/player_hold.h"
#include "game/scenes/scenes.h"
#include "runtime/platform/files.h"

// Least body: the helicopter ride to the island town (scene 2 of the room) starts once the room's
// content asks for it (the demo's room leaves the story flag "heli_town_demo").
void home_room_5_events(GameFrame& f) { start_scene_on_request(f, "heli_town_demo", 2); }
