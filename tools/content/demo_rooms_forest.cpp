// The forest's rooms: the descent's forest and final battle ("descent" 3+ and 10+) and the wood's find,
// clearing, caves, pull arena and the blade machine's arena.

#include "tools/content/demo_rooms.h"

#include <string>
#include <utility>

#include "tools/content/carver_room.h"
#include "tools/content/demo_room_kit.h"

namespace demo_rooms {
using namespace level_record;

namespace {
constexpr double kForestShelfLeft = 960, kForestShelfTop = kFloorTop - 220;
constexpr double kClearingFloorTop = 400;
// The grass's looks: a patch to hide in, and the deep grass, which stands over a crouching figure.
constexpr double kGrassHeight = 48, kDeepGrassHeight = 80;
// Grass: "hiding,deep or walk point number,0".
const std::pair<double, const char*> grass[] = {{900, "1,0,0"},  {1500, "0,1,0"}, {2000, "1,1,0"},
                                                {2500, "0,2,0"}, {2900, "1,0,0"}, {3400, "0,3,0"}};
constexpr double kCaveTileY = 528, kCaveTile = 64;
constexpr double kCarverFloorTop = carver_room::kGivingTop;
// All twelve screens are the room's cells, and each is a camera zone of its own, so the camera
// follows the protagonist down to the floor and, after the machine's breakdown, to the forest
// floor below: the fight holds the view on the arena's screens, and with one zone for the room the
// view would keep those limits after the drop, whose landing lies below the view's bottom edge
// (which then loads the room again). The floor under the crash site gives way when the machine
// breaks down.
constexpr double kForestFloorTop = 2784;
constexpr double kFinaleFloorTop = 1328, kFinaleWidth = 2 * kRoomWidth;

}  // namespace

// 9. The forest's room "descent" 3+, reached by a door from the villager's room: a critter
//    (every critter counts as on screen in this room), a spinner on a square track of four
//    waypoints high over the floor that turns back at the third, a blocking pounder on the floor
//    (its defeat remembered), a shock crawler on a shelf and a timed shooter on a ledge firing
//    over the route twice every two seconds. The room is one of the descent's arenas (the arena
//    closes once the protagonist is left of x 1280, then holds the view on x 1280), so it is two
//    screens wide, walled at both sides, with its doors on the right screen: the arena starts
//    when he walks left past x 1280 and he stands in the view it holds. Arriving left of 1280 in
//    a one-screen room, he was outside that view when the arena let him go, so the room's edge
//    loaded it again, and again after every new start of the arena.
LevelFileWriter descent_forest_room() {
  LevelFileWriter forest = floored_room(2, 1, 1);
  for (const double left : {0.0, 2 * kRoomWidth - kEdgeWallWidth}) add_edge_wall(forest, left, 0, kFloorTop);
  forest.add(door(descent_forest::kBack, kFloorTop - kPlaceholderHalf, "FarmDoor", "4,house,40+,1,1"));
  forest.add(enemy(18, 400, 380, 1, "0"));
  forest.add(enemy(19, 360, 140, 1, "0,1,240,360,1,240"));
  const double track[][3] = {{360, 140, 0}, {840, 140, 0}, {840, 240, 1}, {360, 240, 0}};
  for (int i = 0; i < 4; ++i) {
    forest.add(named(46, track[i][0], track[i][1],
                     "1," + std::to_string(i) + "," + std::to_string(static_cast<int>(track[i][2]))));
  }
  forest.add(enemy(21, 700, kFloorTop, -1, "9"));
  add_shown_piece(forest, 1, kForestShelfLeft, kForestShelfTop, kRoomWidth - kForestShelfLeft, 40);
  forest.add(enemy(20, 1060, kForestShelfTop, 1, "0"));
  add_shown_piece(forest, 1, 1180, 180, 100 + kFloorOverhang, 32);
  forest.add(enemy(29, 1220, 180, -1, "0,120,30+60,250"));
  forest.add(door(descent_forest::kWoods, kFloorTop - kPlaceholderHalf, "FarmDoor", "6,wood,33+,1,1"));
  // The forest's code saves nothing: a statue on the way in is the last save before its arena.
  add_save_statue(forest, descent_forest::kStatue);
  return forest;
}

// All four screens are the room's cells: the camera must reach the lower row, where the door stands,
// or the protagonist would stand outside the view and leave the room at once.
LevelFileWriter final_battle_room() {
  LevelFileWriter finale({.width = 2, .height = 2, .map_x = 4, .map_y = 1, .cells = "1+,2+,16+,17+,", .area_row = kDemoAreaRow});
  // No room lies beside the battle: walls close both sides of the lower row.
  add_shown_piece(finale, 1, 0, kFinaleFloorTop, kFinaleWidth, kFloorDepth, demo_prop::ground);
  for (const double left : {0.0, kFinaleWidth - kEdgeWallWidth}) add_edge_wall(finale, left, 720, kFinaleFloorTop);
  add_area_music(finale);
  finale.add(door(1800, kFinaleFloorTop - kPlaceholderHalf, "FarmDoor", "10,vesh,1+,1,1"));
  return finale;
}

// 11. The forest of the area "wood": a door at the demo forest's far side leads to Lorcanzo's
//    find ("33+", three screens wide; walking left past x 3392 plays his scene, which puts up
//    the secret, opens it and brings the story to the hunter's stage), and a door there to the
//    hunter's clearing ("42+", three screens wide, each of them the room's and a camera zone of
//    its own, on a map row of its own), whose floor lies high: walking right past x 3072 plays the
//    hunter's scene and starts the hunt in the grass (hiding grass, one patch deep, and walk
//    points between them).
LevelFileWriter lorcanzo_find_room() {
  LevelFileWriter find = floored_room(3, 3, 1, true);
  find.add(door(3700, kFloorTop - kPlaceholderHalf, "FarmDoor", "6,descent,3+,1,1"));
  find.add(door(200, kFloorTop - kPlaceholderHalf, "FarmDoor", "7,wood,42+,1,1"));
  add_look(find, demo_prop::bricks, 2600, kFloorTop - 200, 400, 200, "Overlay");

  find.add(door(1200, kFloorTop - kPlaceholderHalf, "FarmDoor", "8,wood,20+,1,1"));

  find.add(door(1600, kFloorTop - kPlaceholderHalf, "FarmDoor", "11,wood,37+,1,1"));
  return find;
}

LevelFileWriter hunter_clearing_room() {
  LevelFileWriter clearing({.width = 3,
                            .height = 1,
                            .map_x = 1,
                            .map_y = 6,
                            .cells = "1+,2+,3+,",
                            .area_row = kDemoAreaRow,
                            .screens_are_camera_zones = true});
  add_shown_piece(clearing, 1, -kFloorOverhang, kClearingFloorTop, 3 * kRoomWidth + 2 * kFloorOverhang, kFloorDepth,
                  demo_prop::ground);
  // No room lies beside the clearing: walls close both sides, or the protagonist walks (or is
  //    thrown by the hunter) off the floor's end.
  for (const double left : {0.0, 3 * kRoomWidth - kEdgeWallWidth}) add_edge_wall(clearing, left, 0, kClearingFloorTop);
  add_area_music(clearing);
  clearing.add(door(200, kClearingFloorTop - kPlaceholderHalf, "FarmDoor", "7,wood,33+,1,1"));
  // The grass to hide in is drawn as grass (the deep grass taller and darker) in front of whoever
  // crouches in it; the walk points between the patches are bare ground.
  for (const auto& [x, tokens] : grass) {
    LevelRecord g = named(46, x, kClearingFloorTop - 24, tokens);
    g.width = 192, g.height = 64;
    clearing.add(g);
    const bool hiding = tokens[0] == '1', deep = hiding && tokens[2] == '1';
    if (!hiding) continue;
    const double height = deep ? kDeepGrassHeight : kGrassHeight;
    add_look(clearing, deep ? demo_prop::deep_grass : demo_prop::grass, x - 96, kClearingFloorTop - height, 192, height, "Front");
  }
  return clearing;
}

// 12. The cave under Gavrosh's house, through a door in Lorcanzo's find: walking left in "20+"
//     plays the cave story's two scenes; "22+" rumbles and plays the third; the arena "24+"
//     walks the protagonist in, the creature's pull point rises and slides in, and the scene
//     starts the pull arena, whose floor tiles bend under the two pull points.
LevelFileWriter wood_cave_room() {
  LevelFileWriter cave20 = floored_room(3, 1, 3, true);
  cave20.add(door(3500, kFloorTop - kPlaceholderHalf, "FarmDoor", "8,wood,33+,1,1"));
  cave20.add(door(300, kFloorTop - kPlaceholderHalf, "FarmDoor", "9,wood,22+,1,1"));
  return cave20;
}

LevelFileWriter wood_cave_rumble_room() {
  LevelFileWriter cave22 = floored_room(1, 4, 3);
  cave22.add(door(1100, kFloorTop - kPlaceholderHalf, "FarmDoor", "9,wood,20+,1,1"));
  cave22.add(door(200, kFloorTop - kPlaceholderHalf, "FarmDoor", "10,wood,24+,1,1"));
  for (double x = 400; x <= 1200; x += 2 * kCaveTile) cave22.add(prop("5", 58, x, kCaveTileY, kCaveTile, kCaveTile, "Back"));
  return cave22;
}

LevelFileWriter pull_arena_room() {
  LevelFileWriter arena24 = floored_room(2, 5, 3);
  arena24.add(door(2400, kFloorTop - kPlaceholderHalf, "FarmDoor", "10,wood,22+,1,1"));
  for (double x = 480; x <= 2080; x += kCaveTile) {
    arena24.add(prop("5", x == 960 || x == 1600 ? 59 : 58, x, kCaveTileY, kCaveTile, kCaveTile, "Back"));
  }
  return arena24;
}

// 13. The clearing machine's arena ("37+", three screens wide and four high), through a door in
//     Lorcanzo's find (x 1600): walking left past x 1870 walls the arena and plays the boss scene, which
//     shows the blade machine on its track and opens the fight.
LevelFileWriter blade_machine_room() {
  using carver_room::kGivingLeft, carver_room::kGivingWidth;
  LevelFileWriter carver({.width = 3, .height = 4, .map_x = 9, .map_y = 1,
                          .cells = "1+,2+,3+,16+,17+,18+,31+,32+,33+,46+,47+,48+,", .area_row = kDemoAreaRow,
                          .screens_are_camera_zones = true});
  add_shown_piece(carver, 1, -kFloorOverhang, kCarverFloorTop, kGivingLeft + kFloorOverhang, kFloorDepth, demo_prop::ground);
  add_shown_piece(carver, 1, kGivingLeft, kCarverFloorTop, kGivingWidth, kFloorDepth, demo_prop::ground);
  add_shown_piece(carver, 1, kGivingLeft + kGivingWidth, kCarverFloorTop,
                  3 * kRoomWidth + kFloorOverhang - kGivingLeft - kGivingWidth, kFloorDepth, demo_prop::ground);
  add_shown_piece(carver, 1, -kFloorOverhang, kForestFloorTop, 3 * kRoomWidth + 2 * kFloorOverhang, kFloorDepth,
                  demo_prop::ground);
  carver_room::add_carver_arena(carver, kCarverFloorTop);
  // Over the forest floor, where the machine's second phase is fought: wrench points a jump's
  // swing reaches, every 300 px, and a rail from each to the next, so that from any point the
  // protagonist rides on to the right, into the machine wherever it has been shoved to.
  for (double x = carver_room::kRailLeft; x <= carver_room::kRailRight; x += carver_room::kRailStep) {
    const double y = kForestFloorTop - carver_room::kRailAboveFloor;
    carver.add(named(kBoltCode, x, y, "0"));
    LevelRecord rail = named(kRailCode, x, y, "0");
    rail.width = carver_room::kRailStep;
    carver.add(rail);
  }
  add_area_music(carver);
  carver.add(door(3500, kCarverFloorTop - kPlaceholderHalf, "FarmDoor", "11,wood,33+,1,1"));
  return carver;
}

}  // namespace demo_rooms
