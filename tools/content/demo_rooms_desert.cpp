// The desert's rooms: "25+" (the helicopter scene's party), "4+" (its enemies), the soldier camp "18+"
// and the burrowing boss's arena "23+".

#include "tools/content/demo_rooms.h"

#include <string>
#include <utility>

#include "tools/content/demo_room_kit.h"

namespace demo_rooms {
using namespace level_record;

namespace {
// The floor line of the soldier camp and of the burrowing boss's arena.
constexpr double kCampFloorTop = 640;
}  // namespace

// 20. The desert's room "25+", through door 12 of the jumps room: the helicopter scene's party
//     (actors 8, 10 and 15, soldiers; 12 on an N_Chrome, 13 on an N_Grask, 14 on an N_Black), a flag
//     trigger at the door that puts "village17" at 29, so the room starts its helicopter scene,
//     whose scenes 3 and 4 follow and fly on to house 5+ (train_ride_room); door 12 back.
//     The capture (scene 3) plays two screens below and two to the right, on the soldiers' stage:
//     the camera goes down to it, the soldiers stand in a row on its floor (y 2048, from x 2428 to
//     3652) and the protagonist, carried there by the companion, flips and lands on it; the escape
//     (scene 4) runs on along the stage to about x 5900. The room is five screens wide and three
//     high so that the stage is in it; the protagonist's own floor is the top left screen's (the
//     departure's crawl takes him to x 1376 on it), walled at its end.
LevelFileWriter helicopter_party_room() {
  constexpr int kDesert25Screens = 5;
  LevelFileWriter room({.width = kDesert25Screens, .height = 3, .map_x = 1, .map_y = 1, .cells = "1+,", .area_row = kDemoAreaRow});
  add_floor(room, -kFloorOverhang, kRoomWidth + kFloorOverhang);
  add_edge_wall(room, kRoomWidth + kFloorOverhang - kEdgeWallWidth, 0, kFloorTop);
  add_area_music(room);
  constexpr double kStageTop = 2048, kStageLeft = 2048;
  add_shown_piece(room, 1, kStageLeft, kStageTop, kDesert25Screens * kRoomWidth + kFloorOverhang - kStageLeft,
                  3 * kRoomHeight - kStageTop, demo_prop::ground);
  room.add(door(200, kFloorTop - kPlaceholderHalf, "FarmDoor", "12,house,30+,1,1"));
  LevelRecord call = piece(24, 200, kFloorTop - 100, 256, 200);
  call.text = "village17,29";
  room.add(call);
  // The back room's first visit belongs to room "17+" of the story; the demo comes in past it.
  LevelRecord past_back_room = piece(24, 180, kFloorTop - 100, 256, 200);
  past_back_room.text = "chrome_first,1";
  room.add(past_back_room);
  const std::pair<double, const char*> party[] = {{8, "Soldier"}, {10, "Soldier"}, {12, "Chrome"},
                                                  {13, "Grask"},  {14, "Black"},   {15, "Soldier"}};
  double x = 560;
  for (const auto& [id, name] : party) {
    room.add(zone(x, kFloorTop, 32, 32, std::string("5,0,0,0,") + name + "," + std::to_string(static_cast<int>(id)) + ",-1"));
    x += 96;
  }
  room.add(door(1200, kFloorTop - kPlaceholderHalf, "FarmDoor", "13,desert,4+,1,1"));
  return room;
}

// 21. The desert's room "4+", through door 13 of room "25+" (at x 1200): a spit hopper that
//     hops at the protagonist once it sees him, a spawner that throws bombs while he is near and
//     a launcher that shoots up into a rock overhang, sticks and comes back down.
LevelFileWriter desert_enemies_room() {
  LevelFileWriter desert4 = floored_room(1, 2, 1);
  desert4.add(door(120, kFloorTop - kPlaceholderHalf, "FarmDoor", "13,desert,25+,1,1"));
  desert4.add(enemy(7, 480, kFloorTop, -1, "0"));
  desert4.add(enemy(8, 800, kFloorTop, -1, "0"));
  desert4.add(piece(1, 1040, kFloorTop - 420, 160, 64));
  desert4.add(enemy(10, 1120, kFloorTop - 40, 1, "0,0"));
  desert4.add(door(300, kFloorTop - kPlaceholderHalf, "FarmDoor", "15,desert,23+,1,1"));
  return desert4;
}

// 22. The desert's soldier camp ("18+", two screens wide), through door 14 of the jumps room:
//     the flag trigger at its door puts "village17" at 20 when the desert's story has not begun,
//     so walking right plays the camp's cutscene, its story scene and then the box puzzle on the
//     lift at x 1536, which each turn of the bolt (number 3, at chest height left of it) raises
//     a floor. The switch is a bolt, not a cog: a turn writes "3,roadblock", the request the lift
//     takes, where a cog's spin writes "3,roadblock,1", which the lift never matches. The lift
//     (192 wide round x 1536) carries the carrier up, and he walks off it to the right at its
//     height to drop each box at x 1696: the landings he walks onto stand right of the lift, one
//     a floor (the ground, then 192 and 384 above it), on a post.
LevelFileWriter soldier_camp_room() {
  LevelFileWriter camp({.width = 2, .height = 1, .map_x = 3, .map_y = 1, .cells = top_row_cells(2), .area_row = kDemoAreaRow});
  add_shown_piece(camp, 1, -kFloorOverhang, kCampFloorTop, 2 * kRoomWidth + 2 * kFloorOverhang, kFloorDepth,
                  demo_prop::ground);
  add_area_music(camp);
  camp.add(door(80, kCampFloorTop - kPlaceholderHalf, "FarmDoor", "14,house,30+,1,1"));
  LevelRecord camp_start = piece(24, 80, kCampFloorTop - 100, 128, 200);
  camp_start.text = "village17,20";
  camp.add(camp_start);
  camp.add(named(kBoltCode, 1380, kCampFloorTop - kPlaceholderHalf, "3"));
  constexpr double kLandingLeft = 1636, kLandingWidth = 140, kLandingDepth = 16, kFloorStep = 192;
  add_look(camp, demo_prop::bricks, kLandingLeft + kLandingWidth - 20, kCampFloorTop - 2 * kFloorStep, 20, 2 * kFloorStep);
  for (const double top : {kCampFloorTop - kFloorStep, kCampFloorTop - 2 * kFloorStep}) {
    add_look(camp, demo_prop::plank, kLandingLeft, top, kLandingWidth, kLandingDepth);
  }
  return camp;
}

// 23. The desert's room 23 ("23+", two screens wide), through door 15 of room "4+" (at x 300):
//     the flag trigger at its door puts "village17" at 27, so walking right past x 672 plays the
//     arrival scene, which raises the burrowing boss and hands the fight over: it surfaces, then
//     burrows, hops, turns, leaps out and fires from its mouths.
//     While the fight is on the view's middle stays between x 864 and 1184, so its left edge goes
//     no further left than x 224 and its right no further right than 1824; the fight lowers the
//     room's roadblocks to y 448 (while it is off they rise to y 256): at each side a gate keeps
//     him inside that view. The gates are named code 9, the arena gate, whose picture (and so its
//     box) hangs 192 px from its place: up, it hides in a wall that hangs from the room's top to
//     192 px over the floor, which he walks in under from the door; down, it closes the gap to the
//     floor.
LevelFileWriter burrowing_boss_room() {
  LevelFileWriter arena({.width = 2, .height = 1, .map_x = 5, .map_y = 1, .cells = "1+,", .area_row = kDemoAreaRow});
  add_shown_piece(arena, 1, -kFloorOverhang, kCampFloorTop, 2 * kRoomWidth + 2 * kFloorOverhang, kFloorDepth, demo_prop::ground);
  add_area_music(arena);
  arena.add(door(120, kCampFloorTop - kPlaceholderHalf, "FarmDoor", "15,desert,4+,1,1"));
  LevelRecord arena_start = piece(24, 120, kCampFloorTop - 100, 128, 200);
  arena_start.text = "village17,27";
  arena.add(arena_start);
  // The walls' inner faces stand a little inside the view's furthest sides.
  constexpr double kArenaGateCode = 9, kGateUp = 256, kHeldLeft = 232, kHeldRight = 1816;
  for (const double wall_left : {kHeldLeft - kEdgeWallWidth, kHeldRight}) {
    add_shown_piece(arena, kObstacleCode, wall_left, 0, kEdgeWallWidth, kGateUp + kArenaGateDrop);
    arena.add(named(kArenaGateCode, wall_left, kGateUp, "0"));
  }
  return arena;
}

}  // namespace demo_rooms
