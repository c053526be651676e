// The demo rooms' shared builders (demo_room_kit.h).

#include "tools/content/demo_room_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "game/objects/object_type_table.h"

namespace demo_rooms {

namespace {

// Each demo area by the heading of its row in the area table: the home village's rooms are
// Tavik's house's, the first area is Dunmarrow (its section is "sh_dunmarrow"), the desert the
// wasteland's, the island Calvostra, the forest Yorrendal, the city Lomb Urvin, the two
// fortresses the west and the east of Veldrane, the final battle's rooms "descent" and "midway"
// Into the Earth and Midway, and the strait, the last location, Ombrisk.
constexpr std::pair<std::string_view, std::string_view> kAreaHeadings[] = {
    {"house", "TAVIK'S HOUSE"},   {"blocky", "DUNMARROW"},          {"desert", "DESERT"},
    {"vesh", "CALVOSTRA"},        {"wood", "YORRENDAL"},            {"tower", "THE TOWER"},
    {"mountain", "MOUNTAIN"},     {"veldrane", "ONE VELDRANE WEST"}, {"city", "LOMB URVIN"},
    {"veldraneb", "ONE VELDRANE EAST"}, {"descent", "INTO THE EARTH"}, {"midway", "MIDWAY"},
    {"strait", "OMBRISK"},
};

// Rooms of the house folder that stand somewhere else name that place instead of their folder's:
// the way to the warp room, where the sword boss's closing scene sends the protagonist on from One
// Veldrane East (its scene the east's ticket path), is that area's. The warp room, between every
// area, names none of its own: its sign shows the area the protagonist came from, and the banner
// and the pause page's title keep that area's name (a room without an area zone leaves the name
// and the music of the room before).
struct RoomHeading {
  std::string_view area, room, heading;  // an empty heading: no area zone
};
constexpr RoomHeading kRoomHeadings[] = {
    {"house", "10+", "ONE VELDRANE EAST"},
    {"house", "9+", ""},
};

// The first row whose heading names `heading`, or 0.
int row_headed(std::string_view heading) {
  const std::vector<std::string> lines = area_table_lines();
  for (size_t i = 0; i + 1 < lines.size(); i += 2) {
    const size_t equals = lines[i].find(" = ");
    if (equals != std::string::npos && lines[i].substr(equals + 3) == heading) return static_cast<int>(i / 2 + 1);
  }
  return 0;
}

}  // namespace

std::vector<std::string> area_table_lines() {
  std::vector<std::string> lines;
  const std::string text = area_table_text();
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

int area_name_row(std::string_view area) {
  for (const auto& [key, heading] : kAreaHeadings) {
    if (key == area) {
      const int row = row_headed(heading);
      return row != 0 ? row : kDemoAreaRow;
    }
  }
  return kDemoAreaRow;
}

std::vector<int> demo_area_songs() {
  const std::vector<std::string> lines = area_table_lines();
  std::vector<int> songs;
  for (const auto& [key, heading] : kAreaHeadings) {
    const size_t data = static_cast<size_t>(area_name_row(key)) * 2 - 1;
    if (data >= lines.size()) continue;
    // "1,3525,23,1": the song is the third number.
    const std::string& line = lines[data];
    const size_t first = line.find(','), second = line.find(',', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    const int song = std::atoi(line.c_str() + second + 1);
    if (song > 0 && std::find(songs.begin(), songs.end(), song) == songs.end()) songs.push_back(song);
  }
  return songs;
}

LevelFileWriter with_area_name(const LevelFileWriter& room, std::string_view area, std::string_view name) {
  int row = area_name_row(area);
  bool named = true;
  for (const RoomHeading& h : kRoomHeadings) {
    if (h.area != area || h.room != name) continue;
    named = !h.heading.empty();
    if (named && row_headed(h.heading) != 0) row = row_headed(h.heading);
  }
  const std::string zone_text = "300," + std::to_string(row);
  LevelFileWriter out(room.header());
  for (LevelRecord r : room.records()) {
    const bool area_zone = r.kind == 3 && r.text.is_text() && r.text.text().rfind("300,", 0) == 0;
    if (area_zone && !named) continue;
    if (area_zone) r.text = zone_text;
    out.add(r);
  }
  return out;
}

using namespace level_record;

void add_shown_piece(LevelFileWriter& room, int code, double left, double top, double width, double height, int look) {
  const double x = left + width / 2, y = top + height / 2;
  room.add(piece(code, x, y, width, height));
  room.add(prop(demo_prop::kAnimation, look, x, y, width, height));
}

void add_save_statue(LevelFileWriter& room, double x, double floor_top) {
  // The statue answers Down while the protagonist's feet are on the line of its bottom edge: it
  // stands on the floor (a gadget's picture is its type's size, its hot spot in the middle).
  room.add(named(12, x, floor_top - object_type_row(type_id::Gadget).height / 2.0, "1"));
}

void add_look(LevelFileWriter& room, int look, double left, double top, double width, double height,
              const std::string& layer) {
  room.add(prop(demo_prop::kAnimation, look, left + width / 2, top + height / 2, width, height, layer));
}

void add_item_zone(LevelFileWriter& room, double x, int item, int caption, int sign, double floor_top, double width) {
  // Fields 4 to 9 say nothing of an item zone; field 10 is the arrow's extra reach, whole pixels.
  const int narrower = -static_cast<int>(std::ceil(width / 1.5 - width / 2));
  room.add(zone(x, floor_top - kItemZoneHeight / 2, width, kItemZoneHeight,
                "4," + std::to_string(item) + "," + std::to_string(caption) + ",,,,,,," + std::to_string(narrower)));
  add_look(room, sign, x - 32, floor_top - 200, 64, 64);
}

LevelFileWriter demo_room(int map_x) {
  LevelFileWriter room({.width = 1, .height = 1, .map_x = map_x, .map_y = 1, .cells = "1+,", .area_row = kDemoAreaRow});
  return room;
}

void add_floor(LevelFileWriter& room, double left, double right) {
  add_shown_piece(room, 1, left, kFloorTop, right - left, kFloorDepth, demo_prop::ground);
}

void add_beast_climb_plank(LevelFileWriter& room, double width) {
  constexpr double kClimbFloorTop = 722, kPlankDepth = 8;
  room.add(level_record::piece(6, width / 2, kClimbFloorTop + kPlankDepth / 2, width + 2 * kFloorOverhang, kPlankDepth));
}

void add_edge_wall(LevelFileWriter& room, double left, double screen_top, double floor_top) {
  add_shown_piece(room, 1, left, screen_top, kEdgeWallWidth, floor_top - screen_top);
}

void add_unseen_edge_wall(LevelFileWriter& room, double left, double screen_top, double floor_top) {
  room.add(piece(1, left + kEdgeWallWidth / 2, (screen_top + floor_top) / 2, kEdgeWallWidth, floor_top - screen_top));
}

void add_area_music(LevelFileWriter& room) { room.add(zone(32, 32, 32, 32, "300," + std::to_string(kDemoAreaRow))); }

std::string top_row_cells(int width) {
  std::string cells;
  for (int n = 1; n <= width; ++n) cells += std::to_string(n) + "+,";
  return cells;
}

LevelFileWriter floored_room(int width, int map_x, int map_y, bool screens_are_camera_zones) {
  LevelFileWriter room({.width = width, .height = 1, .map_x = map_x, .map_y = map_y, .cells = top_row_cells(width),
                        .area_row = kDemoAreaRow, .screens_are_camera_zones = screens_are_camera_zones});
  add_floor(room, -kFloorOverhang, width * kRoomWidth + kFloorOverhang);
  add_area_music(room);
  return room;
}

}  // namespace demo_rooms
