#pragma once
// Rooms and progress: room loading, exits, story flags, keys and locks, saving and the music
// system. The services below are what the Level core and the other subsystems call.

#include <cstdint>
#include <string>

class GameFrame;
struct LocalTime;

// --- music (music_channels.cpp): the bodies of the music function groups of both frames ---

// A music request: P1 the layer to make audible (1 the main layer, 2 to 4 the others, 0
// silence), P2 its frequency, P3 the fade-out speed, P4 the fade-in speed (per second; 0 none).
// Scene "music_var" := 1 when that layer already plays (and nothing changes), else 0.
void change_music_body(GameFrame& f);
// Plays again, looping, the song the music table holds for layer P1 on its channel.
void restart_music_slot_body(GameFrame& f);

// --- the save record (save_record.cpp, new_game_plus.cpp, room_map_marks.cpp) ---

// Function group: the save record is written into the story flags and the whole table saved as
// slot P1: 1 to 5 "data\\save1" .. "data\\save5", -1 the checkpoint "data\\point", 0 no file
// (the record only). Any other slot is refused with a log line. A save that was written sets
// save_slot (and RoomsState::save_result 1); a failed one is logged and changes neither. While
// RoomsState::checkpoint_kept holds, a checkpoint save writes the record but not the file (logged).
// Gated by the Level's function-groups flag. save_game_start is the title frame's copy (its own
// flag).
void save_game(GameFrame& f);
void save_game_start(GameFrame& f);
// The save slot of the checkpoint.
inline constexpr double kCheckpointSlot = -1;
// The title frame's call of its copy (the Level's is save_game_call), parameter count 1.
void save_game_start_call(GameFrame& f, double slot);
// The record's "status": play clock seconds, minutes, hours, global values 34, 16 and 17, then
// the area-name text number.
std::string save_status_text(GameFrame& f);
// Owned tweak levels of TweakTable rows 2 to 15 as a whole percentage of 26.
int tweak_percentage(GameFrame& f);
// In a save made while SceneVariables holds "newgame+": the story flags become a New Game+ start,
// keeping the difficulty, the three stack slots and the schematic marker of the current place.
void newgame_plus_reset(GameFrame& f);

// --- the rooms subsystem's services to the Level event list ---

// The rooms subsystem's event state, reset by the Level start.
struct RoomsState {
  // The save routine's result variable: 1 after a save that was written, 0 otherwise.
  int32_t save_result = 0;
  // Whether a room file has been loaded in this visit of the Level.
  bool room_loaded = false;
  // Whether the room-less Level's placeholder ground has been laid (a visit whose first room
  // could not be loaded plays on it).
  bool ground_laid = false;
  // Whether a saved game's room failed to load and play fell back to a room the player did not
  // choose: until a room loads, checkpoint saves are refused so data\point keeps his checkpoint.
  bool checkpoint_kept = false;
  // The clock the save record's "time" reads; null: the platform's local time (tests fix it).
  const LocalTime* (*local_time)() = nullptr;
};

// The save a death's Try Again returns to, kept in memory for the whole run (frame starts keep
// it): the checkpoint the run reached last, whether data\point could be written or not, or else
// the slot it saved or loaded last, with the story flags that save holds. Try Again plays that
// story whatever the file holds by then (cut, emptied, another game's). The title forgets it when
// it starts afresh or loads a slot (forget_run_save).
struct RunSave {
  double slot = 0;    // kCheckpointSlot, 1 to 5, or 0: none
  std::string story;  // the story flags as the save's file holds them
  // A save that Try Again would have returned to could not be read: the death screen then offers
  // the saved games instead of Try Again.
  bool unreadable = false;
  void reset() {}  // lives through the frame starts
};
void forget_run_save(GameFrame& f);
// Whether a save that Try Again would have returned to could not be read, said once: the death
// screen that asks offers the saved games instead of Try Again, and the next death offers Try
// Again again.
bool take_unreadable_save(GameFrame& f);
// The slot a death's Try Again starts again from: the run's save, or else save_slot. A slot file
// that then cannot be read sends the game back to the death screen (the room loader).
double try_again_slot(GameFrame& f);

// The first entry of the Level event list on every pass: applies a pending story point, keeps two
// counters, starts a room change while LocationObject value 0 is not -1 (room loader on, gameplay
// group list off, the room's extras armed) and switches them back once the loader has set it to
// -1; on an area change it rebuilds RoomStateTable from the area's level files and raises
// SceneVariables "mapz" for one pass.
void story_flags_group(GameFrame& f);

// Function group: writes the story flags of story point P1 (a new game's flags are point 0) and
// the location play resumes in (global texts 59 and 60). Every step whose threshold P1 reaches
// runs, in order; keys are inserted only when absent, so progress made stays. Gated by the Level's
// function-groups flag.
void apply_story_point(GameFrame& f);
void apply_story_point_body(GameFrame& f);
// Function group: inserts the blow-door keys "<P1>-<i>-blowdoor" = 0 for i = 1 .. P2 (counting in
// scratch_counter). Gated by the Level's function-groups flag.
void register_blow_doors(GameFrame& f);
void register_blow_doors_body(GameFrame& f);
void register_blow_doors_call(GameFrame& f, double group, double count);

// The room loader (Level group flag 0): loads the room that a room-change request (LocationObject
// string 11), a save slot or checkpoint (restart_slot), a scripted restart (string 13) or an edge
// exit names, from "data\lvl\<area>\<room>.lvl", over passes driven by LocationObject value 1
// (0 load and clear the old room, 1 place the records, 2 arrival, 3 finish); value 0 becomes -1
// when the room runs. A room file that cannot be read is logged and not loaded: play goes on in
// the room it had, or, in a visit without one, on the placeholder ground of the room-less Level.
// Level files: docs/level-files.md.
void room_loader_group(GameFrame& f);
// The placeholder pickups and hazard laid with that ground: an item zone, a key zone and a
// hazard prop (placeholder_pickups.cpp).
void lay_placeholder_pickups(GameFrame& f);

// The room sound loop (room_sound_loop.cpp): takes a changed request in ViewAnchor string 7
// ("name,level,,,speed"), starts its loop on the room-sound channel and moves the volume towards
// the requested level; an empty request fades the old loop out and pauses it.
void update_song_request(GameFrame& f);

// The scratch keys of the property-list runs, each inserted only when absent: "parameter",
// "tokencount", "switchcheck" and "variable" 0, "token1" and "token2" empty.
void init_property_list_keys(GameFrame& f);

// The tremor keys of the story flags, all 0, made once when "tremors" is absent.
void init_tremor_keys(GameFrame& f);

// The developer keys (debug_keys.cpp), run only while debug_mode is 1.
void text_trigger_group(GameFrame& f);

// Loads the songs P1..P4 (above 0) on the four music layers; loading does not make them audible.
void play_music_layers_body(GameFrame& f);
// One pass of a pending music request: the fade-out, then the switch to the requested channel.
void update_music_channels(GameFrame& f);
// Ducks the music while the scene key "lower_volume" is 1 and sets the music channels' base
// volume from the music setting.
void update_music_ducking(GameFrame& f);
// The fading base volume of the music table applied to the current music channel.
void apply_music_base_volume(GameFrame& f);

// When the room is on the map (LocationObject minimap 1): rebuilds the story flag "<area>_map",
// the marked landmarks of the area map's row 101 with their states ("x+y+state," each).
void mark_room_mapped_body(GameFrame& f);
