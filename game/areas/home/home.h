#pragma once
// The home village and the room events. run_world_events is the root of everything that belongs
// to rooms rather than to the protagonist or to enemies: the demo's events and the room-event
// dispatcher, which runs the current area's room group (the home village's is here, the other
// areas' in their own directories), then the steps that run in every area (the banner quest, the
// boss-rush music, the errands of actor 447). The village's own dispatcher runs one group per
// room by the room string.
//
// The room operations that every area's rooms share are here too (trigger rows of actors, the
// inventory count, the map-icon list, the smoke sound); the scene-loading wrappers for two and
// three files are the cutscenes' (game/cutscenes/cutscenes.h).

#include <string>
#include <vector>

#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"

class GameFrame;

// The room events' own state. The frame start brings it back to these values.
struct HomeRoomsState {
  // The room-event group byte (not one of the Level group flags): the frame start sets it and no
  // event clears it; tests switch it off.
  bool room_events_on = true;
  // A test may install a list that records the area room groups the dispatcher calls.
  std::vector<std::string>* area_group_trace = nullptr;

  EverySecondsMemo summon_sparkles{0};
  EverySecondsMemo seltrine_fast{0};
  EverySecondsMemo seltrine_slow{0};
  EverySecondsMemo warp_pulse{0};
  EverySecondsMemo warp_particle{0};
  EverySecondsMemo warp_particle_small{0};
  // The brawler's footsteps in room "18+" at frames 1 and 4 of his run, once per run of passes.
  PassMemo brawler_step_1, brawler_step_4;
  // The storm room's ("19+") rocket punch at frames 4 and 10, and its rising goop's cadence.
  PassMemo storm_punch_4, storm_punch_10;
  EverySecondsMemo storm_goop{0};
  // Room "20+"'s rumble while the launch runs.
  EverySecondsMemo launch_rumble{0};
  EverySecondsMemo intro_sparks{0};
  // The protagonist's jump past the sleeping mechanic (room "4+"), an edge.
  PassMemo mechanic_jump;
  // The answer to the street's question 113 has been spoken (until the choice is read anew).
  bool question_113_answered = false;
  // The text box of actor 447 answered last (its text id), so that one answer opens one box.
  double adrovna_answered = 0;
};

// The cave ride of the homecoming ("23+") draws the protagonist this far below the place he stands
// on (its "offy"), and nothing sets it back before the reforestation ("24+") after it: the ground
// of those rooms shows that much lower than the floor he stands on.
inline constexpr double kHomecomingFigureDrop = 128;

// --- the root and the dispatchers (but the village's: game/frames/room_event_dispatcher.cpp) ---

// Run by the gameplay group list unless the scene has the key "anusanusanus".
void run_world_events(GameFrame& f);
// The area step of each area key, then the after-steps of every area.
void run_room_events(GameFrame& f);
// The home village ("house"): one group per room string.
void run_home_room_events(GameFrame& f);
// Sparkles round the selected N_Pimbrel playing "Summon", every 0.111 s.
void spawn_summon_sparkles(GameFrame& f);
// One such sparkle rising from `source`, its chime at `volume` dB (the mountain's boat crash room
// keeps a timer of its own).
void summon_sparkle_at(GameFrame& f, FrameObject& source, double volume);

// --- shared room operations ---

// Function group (function groups flag): the selected TriggerZones whose actor id is the paired
// Demo's id take text parameter 1 as their row.
void set_actor_trigger_string(GameFrame& f);
void set_actor_trigger_string_call(GameFrame& f, const std::string& row, SavedLists saved = {});
// Destroys the selected TriggerZones whose row's sixth token is the paired Demo's id (the zones of
// the selected actors' dialogues). Also called destroy_actor_trigger_zones.
void match_location_tokens(GameFrame& f);
// Function group (function groups flag): ControlState `inventory_row_count` := the InventoryTable
// rows whose column 5 is P1.
void count_inventory_rows(GameFrame& f);
void count_inventory_rows_call(GameFrame& f, double kind, SavedLists saved = {});
// Function group (function groups flag): removes every token equal to text parameter 1 from the
// story flag "map_icons"; the list is rebuilt with a "," after each token kept.
void rebuild_map_icons(GameFrame& f);
void rebuild_map_icons_call(GameFrame& f, const std::string& icon, SavedLists saved = {});
// set_boss_dash_path: P1..P5, count 5.
void set_boss_dash_path_call(GameFrame& f, double p1, double p2, double p3, double p4, double p5,
                             SavedLists saved = {});
// One smoke sound while the scene key "smokin_s" allows it.
void smoke_sound_step(GameFrame& f);

// --- the steps every area runs ---

// First update of a room: the cover in a cutscene, and the banner quest's catch-up and hiding.
void run_banner_room_entry(GameFrame& f);
void release_banner_actor(GameFrame& f);
// In the boss rush the room music stays, except in three rooms.
void keep_boss_rush_music(GameFrame& f);
// On the caller's selection of Demo actors with id 447.
void run_adrovna_events(GameFrame& f);

// --- the demo ---

void sync_demo_button_prompts(GameFrame& f);
void run_end_demo_events(GameFrame& f);
void start_demo_intro(GameFrame& f);
void run_demo_intro_steps(GameFrame& f);

// --- the warp room ("9+") ---

void home_room_9_events(GameFrame& f);
// Function group: sets destination P1's flag (and always the first) in the story flag "warps".
void unlock_warp(GameFrame& f);
void unlock_warp_call(GameFrame& f, double destination);

// --- the village's rooms ---

void home_room_8_events(GameFrame& f);
void home_room_10_events(GameFrame& f);
void home_room_25_events(GameFrame& f);
// The dialogue text test.
void home_room_28_events(GameFrame& f);
// On the dispatcher's selection of AnimatedDecor playing "Seltrine Color".
void home_seltrine_color_events(GameFrame& f);
void home_darkening_events(GameFrame& f);

// The village's story rooms, each in its own file.
void home_room_1_events(GameFrame& f);
void home_room_1_midway_events(GameFrame& f);
void home_room_2_events(GameFrame& f);
void home_room_2_village17_events(GameFrame& f);
void home_room_2_story_events(GameFrame& f);
void home_room_3_events(GameFrame& f);
void home_room_4_events(GameFrame& f);
void home_room_5_events(GameFrame& f);
void home_room_6_events(GameFrame& f);
void home_room_7_events(GameFrame& f);
void home_room_17_events(GameFrame& f);
void home_room_18_events(GameFrame& f);
void home_room_19_events(GameFrame& f);
void home_room_20_events(GameFrame& f);
void home_room_21_events(GameFrame& f);
void home_room_22_events(GameFrame& f);
void home_room_23_events(GameFrame& f);
void home_room_24_events(GameFrame& f);
void home_room_27_events(GameFrame& f);
void home_room_29_events(GameFrame& f);
