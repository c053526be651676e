#pragma once
// What the room loader's files share: the level-file paths and the names allowed into them, the
// room map's record rows, and the steps the loader calls in its files (requests and the area map,
// record placement, trigger zones, exits and arrival). The public services are in rooms.h.

#include <string>
#include <string_view>

class Array;
class FrameObject;
class GameFrame;
class Sprite;
class Value;

// --- level files (level_files.cpp) ---

// Area keys and room names become folder and file names, and they come from level files, door
// requests and save files: only names of letters, digits, "+", "-" and "_" (at most 64 of them)
// are taken into a path, so no name leaves the level folder.
bool level_name_is_safe(std::string_view name);
// "./data\lvl\<area>\<room>.lvl", "./data\lvl\<area>\map.file" and the area's folder.
std::string room_file_path(const std::string& area, const std::string& room);
std::string area_map_path(const std::string& area);
std::string area_folder_path(const std::string& area);

// The location object (its first instance).
FrameObject& location_object(GameFrame& f);

// A new sprite of the type at (x, y) on a layer given by index (clamped) or by a layer Value (a
// text names a layer, a number is an index). It joins its lists at the next commit.
Sprite* place_sprite(GameFrame& f, int type, int x, int y, int layer);
Sprite* place_sprite(GameFrame& f, int type, int x, int y, const Value& layer);
// The object's alpha from an opacity in percent (single precision, clamped); its colour stays.
void set_alpha_percent(FrameObject& o, double percent);

// AreaMap loads the area's map file (a refused name loads nothing and is logged). Returns the path.
std::string load_area_map(GameFrame& f, const std::string& area);
// The room-change request in LocationObject string 11: the old area's map marks are recorded when
// the area changes, the location takes the request's area, room and minimap flag, the area map is
// loaded and a story variant of the room replaces the base room.
void apply_room_change_request(GameFrame& f);
// The area map of the area just entered (SceneVariables "mapz"), and StoryFlags "mapload".
void load_area_map_on_area_change(GameFrame& f);
// The variant of a room that StoryFlags "<area>_<room>" asks for: the room name followed by the
// key's value when its truncated number is above 0, otherwise the room itself.
std::string room_variant(GameFrame& f, const std::string& area, const std::string& room);

// --- record placement (room_records.cpp, prop_records.cpp, enemy_records.cpp) ---

// One record row of RoomMap, the row the placement step is at.
struct RoomRecord {
  const Array& map;
  int row;
  const Value& at(int column) const;
  double number(int column) const;
  int integer(int column) const;  // truncated toward zero
  std::string text(int column) const;  // the cell as text (numbers printed as the game prints them)
};

// A log line naming the room file and the record, for a number the record holds that the game
// cannot take as it stands: "Level file <path>, row <row>: <what>".
void log_record_problem(GameFrame& f, const RoomRecord& r, const std::string& what);

// The placement driver, once per pass at load stage 1.
void place_room_objects(GameFrame& f);
// Kind-1 records: props, pictures and numbered terrain pieces.
void place_prop_record(GameFrame& f, const RoomRecord& r);
// Kind-2 records: enemies.
void place_enemy_record(GameFrame& f, const RoomRecord& r);
// Kind-3 records with subtype "1": the named objects (named_objects.cpp).
void place_named_object_record(GameFrame& f, const RoomRecord& r);

// --- trigger zones (trigger_zones.cpp) ---

// Applies one trigger zone of the room just placed (load stage 2).
void apply_trigger_zone(GameFrame& f, FrameObject& zone);

// --- exits and arrival (room_arrival.cpp) ---

// What an edge exit found (LocationObject value `exit_result`): a room covering the cell beyond
// the edge, or none, so that play goes back to the room left.
namespace exit_result {
constexpr double room_found = -1;
constexpr double go_back = 1;
}  // namespace exit_result

void exit_room_by_edge(GameFrame& f);
void return_to_previous_room(GameFrame& f);
void place_player_at_edge_entry(GameFrame& f);
void play_door_sound(GameFrame& f);
void restore_character_switch(GameFrame& f);

// --- the loader's first and last steps ---

// Copies the keys of a loaded save back into the globals, objects and tables (room load stage 1).
void restore_saved_progress(GameFrame& f);
// The last step of a room load: pause code, restart state, music and backdrops of the area.
void finish_room_load(GameFrame& f);

