#pragma once
// Rooms and progress: room loading, exits, story flags, keys and locks, saving and the music
// system. The services below are what the Level core and the other subsystems call; those still
// in their least form say so, and their full behaviour comes with the rooms subsystem.

#include <cstdint>

class GameFrame;

// Music requests from event code, with the request in the call parameters (P1 song number, P2..P4
// further values; P1 music slot for the restart). The music system comes with the rooms
// subsystem; until then a request is accepted and nothing plays.
void change_music_body(GameFrame& f);
void restart_music_slot_body(GameFrame& f);

// Function group: saves the game into slot P1 (a negative slot is the checkpoint). Gated by the
// Level's function-groups flag. Writes the save record ("status": the play clock's seconds,
// minutes and hours, global values 34, 16 and 17 and global text 36) into the story flags and
// saves the whole table as "data\\save" followed by the slot (slot > 0) or as "data\\point"
// (slot < 0). Slot 0 names no file: it is logged and nothing is written.
void save_game(GameFrame& f);
// The save without the gate; the title frame's stub gates it with its own byte.
void save_game_body(GameFrame& f);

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
};

// The first entry of the Level event list on every pass: applies a pending story point, keeps two
// counters, starts a room change while LocationObject value 0 is not -1 (room loader on, gameplay
// group list off, the room's extras armed) and switches them back once the loader has set it to
// -1; on an area change it rebuilds RoomStateTable from the area's level files and raises
// SceneVariables "mapz" for one pass.
void story_flags_group(GameFrame& f);

// Function group: writes the story flags of story point P1 (a new game's flags are point 0).
void apply_story_point(GameFrame& f);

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

// Handles the song request in ViewAnchor string 7 and marks it handled (ViewAnchor value 33 := 1).
// Until the music system comes with the rooms subsystem, a request is marked handled and nothing
// plays.
void update_song_request(GameFrame& f);

// The scratch keys of the property-list runs, each inserted only when absent: "parameter",
// "tokencount", "switchcheck" and "variable" 0, "token1" and "token2" empty.
void init_property_list_keys(GameFrame& f);

// The tremor keys of the story flags, all 0, made once when "tremors" is absent.
void init_tremor_keys(GameFrame& f);

// Text-trigger bookkeeping, run only in debug mode. Comes with the rooms subsystem.
void text_trigger_group(GameFrame& f);

// Starts the music layers 1..4 whose number parameter is above 0. Comes with the music system.
void play_music_layers_body(GameFrame& f);
// Advances the song fades of the music table and sets the music channels' volume and frequency.
// Comes with the music system.
void update_music_channels(GameFrame& f);
// Ducks the music while the scene key "lower_volume" is 1 and sets the music channels' base
// volume from the music setting.
void update_music_ducking(GameFrame& f);
// The fading base volume of the music table applied to the current music channel.
void apply_music_base_volume(GameFrame& f);

// Marks the current room as visited in the story flag "<area>_map" when the room is on the map,
// and clears global values 3 and 11. Until the rooms subsystem brings the map record, the key is
// only made sure to exist.
void mark_room_mapped_body(GameFrame& f);
