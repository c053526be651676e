// Least bodies of the village rooms whose scenes come with later work: the full behaviour comes
// with each room, which replaces its body here in place.

#include "game/areas/area09/area09.h"
#include "game/areas/home/home.h"
#include "game/areas/home/home_internal.h"
#include "game/cutscenes/cutscenes.h"
#include "game/frames/player_hold.h"
#include "game/scenes/scenes.h"
#include "runtime/platform/files.h"

namespace {

constexpr const char* kOpeningScene = "introcave";

}  // namespace

void home_room_1_events(GameFrame&) {}
void home_room_1_midway_events(GameFrame&) {}
void home_room_2_village17_events(GameFrame&) {}
void home_room_2_story_events(GameFrame&) {}
void home_room_3_events(GameFrame&) {}
void home_room_4_events(GameFrame&) {}
// Least body: the helicopter ride to the island town (scene 2 of the room) starts once the room's
// content asks for it (the demo's room leaves the story flag "heli_town_demo").
void home_room_5_events(GameFrame& f) { start_scene_on_request(f, "heli_town_demo", 2); }
void home_room_7_events(GameFrame&) {}
// Least body of the elevator shaft's room: only its start ends a brawler fight left running; its
// scenes, indicators and ride come with the room.
void home_room_17_events(GameFrame& f) {
  if (home::room_starts(f)) set_brawler_boss_on(f, false);
}
void home_room_19_events(GameFrame&) {}
void home_room_20_events(GameFrame&) {}
void home_room_21_events(GameFrame&) {}
void home_room_22_events(GameFrame&) {}
void home_room_23_events(GameFrame&) {}
void home_room_24_events(GameFrame&) {}
void home_room_27_events(GameFrame&) {}

// Least body: on the first pass of a visit the start room's opening scene plays, when the
// content holds it, with the protagonist held.
void home_room_29_events(GameFrame& f) {
  if (!home::room_starts(f)) return;
  if (!file_exists(app_path() + "data\\scene\\" + kOpeningScene)) return;
  load_cutscene_scripts_call(f, kOpeningScene);
  start_cutscene_call_flag(f, 1, 0);
  f.params.count = 0;
  zero_player_state(f);
  f.params.count = 0;
  lock_player(f);
}
