#pragma once
// Level files: the rooms the game reads from "data\\lvl\\<area>\\<room>.lvl" and each area's map
// file "map.file" (docs/level-files.md). A room file is an "ARR1.0" array: row 1 the header (row
// count, size in screens, map origin, cell list, area row), row 2 unused, then one record per row
// in 13 columns. This writer builds one record by record:
//
//   LevelFileWriter room({.width = 1, .height = 1, .map_x = 1, .map_y = 1, .cells = "1+,", .area_row = 5});
//   room.add(level_record::piece(1, 640, 536, 1280, 352));         // a hidden wall: the floor
//   room.add(level_record::zone(200, 360, 32, 32, "1"));             // the start point
//   room.add(level_record::enemy(2, 900, 360, -1, "0"));             // an enemy facing left
//   room.write(content_dir, "house", "29+");

#include <string>
#include <vector>

#include "tools/content/array_writer.h"
#include "tools/content/scene_file_writer.h"

// A cell of a record: a number or a text (the sub-code, subtype, layer, text and condition
// columns take either).
using LevelCell = SceneCell;

// The 13 columns of a record row. A piece is laid by its middle; the file gives a wall (piece 1)
// or a wall box (pieces 12 and 27) by its top-left corner instead, where the game stands it (its
// picture hangs from that corner).
struct LevelRecord {
  double x = 0, y = 0, width = 0, height = 0, angle = 0;
  double opacity = 100;
  int colour = 0xFFFFFF;  // 0xBBGGRR
  LevelCell code = 0;     // sub-code: frame, piece or enemy code, zone flag, a door's animation
  LevelCell subtype = ""; // a prop's animation, "2" pictures, "a" pieces; "1" named objects, "2" doors
  int kind = 0;           // 1 props and pieces, 2 enemies, 3 zones, doors and named objects
  LevelCell layer = "Sprites";
  LevelCell text = "";
  LevelCell condition = "";  // a story flag that must be set, or "-" and a flag that must not
};

struct LevelHeader {
  int width = 1, height = 1;  // in screens
  int map_x = 0, map_y = 0;   // the map cell of the top-left screen (map x 0 lies off the map)
  std::string cells;          // the room's map cells, "n+," each: cell n is (x + n mod 15, y + n div 15)
  int area_row = 0;           // the backdrop set-up
  // Not part of the room file: the area's map gives each of the room's screens a camera zone of its
  // own, so that the camera frames again at every screen walked into (with one zone for the room
  // it keeps the limits of the screen it started in and its neighbours, and walking on past them
  // leaves through the view's edge into the same room, which loads again).
  bool screens_are_camera_zones = false;
};

namespace level_record {
// A numbered terrain piece (kind 1, subtype "a") on the walls' layer, by its middle.
LevelRecord piece(int code, double x, double y, double width, double height, const std::string& layer = "Collisions");
// A prop showing frame `frame` of its animation (kind 1).
LevelRecord prop(const std::string& animation, int frame, double x, double y, double width, double height,
                 const std::string& layer = "Back");
// A trigger zone (kind 3, flag 1) with its text.
LevelRecord zone(double x, double y, double width, double height, const std::string& text);
// A door (kind 3, subtype "2") with its animation and room-change request.
LevelRecord door(double x, double y, const std::string& animation, const std::string& request);
// A named object (kind 3, subtype "1"): its code (2 to 104) and parameter text.
LevelRecord named(double code, double x, double y, const LevelCell& text = "", const std::string& layer = "Sprites");
// An enemy (kind 2): its code, facing (the sign of the width column) and parameter text.
LevelRecord enemy(int code, double x, double y, int facing, const std::string& data);
}  // namespace level_record

class LevelFileWriter {
 public:
  explicit LevelFileWriter(LevelHeader header) : header_(std::move(header)) {}

  LevelFileWriter& add(const LevelRecord& record);
  int record_count() const { return static_cast<int>(records_.size()); }
  const LevelHeader& header() const { return header_; }
  const std::vector<LevelRecord>& records() const { return records_; }

  // What the game would not make of these records, one line each: kinds and codes it does not
  // know, two records of one kind and code at the same place, two keys, two locks or two boulders
  // whose positions give the same id (x times y), a text or flag trigger piece without its tokens,
  // and a start point with no floor piece (a wall) below it.
  std::vector<std::string> problems() const;
  // The room with a start point: its own, else one on the floor at its first door, where that door
  // would put the protagonist (a game started in the room, from a story point, stands there). The
  // room as it is when it has no door or the door's place has no floor below it.
  LevelFileWriter with_start_point() const;


  ArrayFileWriter to_array() const;
  std::string bytes() const { return to_array().bytes(); }
  // Writes `content_dir`/data/lvl/`area`/`room`.lvl (folders made as needed). False with a message
  // on standard error when that fails.
  bool write(const std::string& content_dir, const std::string& area, const std::string& room) const;

 private:
  LevelHeader header_;
  std::vector<LevelRecord> records_;
};

// An area's map file: row 101 holds the map's landmark lists (none here); layer 1 of a map cell
// names its camera zone, for the screens of the rooms that ask for zones of their own.
bool write_area_map(const std::string& content_dir, const std::string& area,
                    const std::vector<LevelHeader>& rooms = {});

// A room of the demo content: its area's folder, its name and its records.
struct DemoRoom {
  std::string area, name;
  LevelFileWriter room;
};

// Every room of the demo content, as write_demo_levels writes them.
std::vector<DemoRoom> demo_levels();

// The demo area the game starts in: the route of four rooms of "house" side by side on the map,
// walked between through their edges ("29+" the start room with the opening scene's room, then
// "30+", "31+" and "32+"; the start room's left edge leads off the map and back). Their pieces are
// shown by the demo props; docs/level-files.md lists what each room holds. Nothing is written
// (false, each finding on standard error) when a room has problems() or check_demo_levels finds
// a fault in the rooms together.
bool write_demo_levels(const std::string& content_dir);
