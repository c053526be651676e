// The demo rooms' shared builders (demo_room_kit.h).

#include "tools/content/demo_room_kit.h"

namespace demo_rooms {

using namespace level_record;

void add_shown_piece(LevelFileWriter& room, int code, double left, double top, double width, double height, int look) {
  const double x = left + width / 2, y = top + height / 2;
  room.add(piece(code, x, y, width, height));
  room.add(prop(demo_prop::kAnimation, look, x, y, width, height));
}

void add_look(LevelFileWriter& room, int look, double left, double top, double width, double height,
              const std::string& layer) {
  room.add(prop(demo_prop::kAnimation, look, left + width / 2, top + height / 2, width, height, layer));
}

void add_item_zone(LevelFileWriter& room, double x, int item, int caption, int sign, double floor_top) {
  room.add(zone(x, floor_top - kItemZoneHeight / 2, kItemZoneWidth, kItemZoneHeight,
                "4," + std::to_string(item) + "," + std::to_string(caption)));
  add_look(room, sign, x - 32, floor_top - 200, 64, 64);
}

LevelFileWriter demo_room(int map_x) {
  LevelFileWriter room({.width = 1, .height = 1, .map_x = map_x, .map_y = 1, .cells = "1+,", .area_row = kDemoAreaRow});
  return room;
}

void add_floor(LevelFileWriter& room, double left, double right) {
  add_shown_piece(room, 1, left, kFloorTop, right - left, kFloorDepth, demo_prop::ground);
}

void add_edge_wall(LevelFileWriter& room, double left, double screen_top, double floor_top) {
  add_shown_piece(room, 1, left, screen_top, kEdgeWallWidth, floor_top - screen_top);
}

void add_area_music(LevelFileWriter& room) { room.add(zone(32, 32, 32, 32, "300," + std::to_string(kDemoAreaRow))); }

std::string top_row_cells(int width) {
  std::string cells;
  for (int n = 1; n <= width; ++n) cells += std::to_string(n) + "+,";
  return cells;
}

LevelFileWriter floored_room(int width, int map_x, int map_y) {
  LevelFileWriter room({.width = width, .height = 1, .map_x = map_x, .map_y = map_y, .cells = top_row_cells(width), .area_row = kDemoAreaRow});
  add_floor(room, -kFloorOverhang, width * kRoomWidth + kFloorOverhang);
  add_area_music(room);
  return room;
}

}  // namespace demo_rooms
