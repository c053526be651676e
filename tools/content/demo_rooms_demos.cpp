// The rooms the title's demos and the developer start open: the village demo's "blocky" "14+1",
// the woods demo's "wood" "2+1", the desert demo's "desert" "23+1", and the developer's test room
// "house" "28+". Each is a walled ground of two screens with blocks and a plank to jump on, where
// the demo's protagonist lands and plays until its pause ends the demo; in the developer's room
// the game holds him still and tries the dialogue's texts (game/areas/home/text_test_room.cpp).

#include "tools/content/demo_rooms.h"

#include "tools/content/demo_room_kit.h"

namespace demo_rooms {

namespace {

// The demos' rooms stand apart on their areas' maps, on a row no other room takes.
constexpr int kDemoMapRow = 9;
constexpr double kBlockWidth = 96, kLowBlock = 48, kHighBlock = 120;
constexpr double kDemoStartX = 400;
// The text test holds its view centred on x 1600 and the protagonist where he stands: he stands in
// that view.
constexpr double kTextTestStartX = 1400;

// The desert's rooms have their floor line at y 640: the desert demo's room runs the events of the
// desert's room 23, whose waiting companion stands on that line.
constexpr double kDesertFloorTop = 640;

LevelFileWriter play_ground(int map_x, double start_x, double floor_top = kFloorTop) {
  LevelFileWriter room({.width = 2, .height = 1, .map_x = map_x, .map_y = kDemoMapRow, .cells = top_row_cells(2),
                        .area_row = kDemoAreaRow});
  add_shown_piece(room, 1, -kFloorOverhang, floor_top, 2 * kRoomWidth + 2 * kFloorOverhang, kFloorDepth, demo_prop::ground);
  add_area_music(room);
  // Where the room opens without a door: the demo's protagonist drops in above it.
  room.add(level_record::zone(start_x, floor_top, 32, 32, "1"));
  for (const double left : {0.0, 2 * kRoomWidth - kEdgeWallWidth}) add_edge_wall(room, left, 0, floor_top);
  add_shown_piece(room, 1, 760, floor_top - kLowBlock, kBlockWidth, kLowBlock);
  add_shown_piece(room, 1, 1560, floor_top - kHighBlock, kBlockWidth, kHighBlock);
  room.add(level_record::piece(6, 1040, floor_top - 140, 256, 8));
  add_look(room, demo_prop::plank, 1040, floor_top - 144, 256, 8, "Sprites");
  return room;
}

}  // namespace

LevelFileWriter demo_village_room() { return play_ground(14, kDemoStartX); }
LevelFileWriter demo_woods_room() { return play_ground(16, kDemoStartX); }
LevelFileWriter demo_desert_room() { return play_ground(18, kDemoStartX, kDesertFloorTop); }
// The board of the text test's keys stands in the view's right half, clear of the banner and the
// HUD at its top left and of the text box the space bar opens in its middle.
constexpr double kTextTestKeysLeft = 1840, kTextTestKeysTop = 180;

LevelFileWriter developer_test_room() {
  LevelFileWriter room = play_ground(20, kTextTestStartX);
  add_look(room, demo_prop::text_test_keys, kTextTestKeysLeft, kTextTestKeysTop, demo_prop::kTextTestKeysWidth,
           demo_prop::kTextTestKeysHeight);
  return room;
}

}  // namespace demo_rooms
