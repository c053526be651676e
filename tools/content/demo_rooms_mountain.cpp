// The mountain's rooms: the mountain, the cave boss's room, the rising pit, the goo shaft, the boat's
// crash and the chase machine's room.

#include "tools/content/demo_rooms.h"

#include <string>

#include "tools/content/demo_room_kit.h"

namespace demo_rooms {
using namespace level_record;

namespace {
const double eye_path[][2] = {{600, 160}, {900, 160}, {900, 300}};
//     The cave is dark, and one light stands on its floor in the middle of the fight: the
//     boss's eye is shut in the dark and opens (held still, and hurt only then) where a light
//     falls on it, so once it fights alone it stops in this light as it crawls past along the
//     floor. Its way out, "5+", is light again.
constexpr int kCaveDarkness = 60, kRoundLightCode = 48;
//     A door in the middle of "5+" (number 12, as the pit's way back) leads down into the pit "43+", two screens high with its floor
//     at the bottom: the first visit builds the rising floor and the Omega Eye's rig, and the
//     pit's scene starts the floor's clock and, at its tick 920, the eye's climb.
constexpr double kPitFloorTop = 1338;
//     A second door in the pit (number 13) leads on to the shaft "41+", five screens high: entered after the
//     pit, it sets the descent up (the floor at the bottom rising on the room's clock, the goo
//     emitters along the top, the quake at tick 800 and the rock wall from 930). A ground under
//     the rising floor keeps a visitor who comes another way from falling. It lies level with
//     the shaft's bottom line, where the set-up lays the floor: one who comes in by the door
//     before the pit's scene has started the room's clock stands on that floor, which then does
//     not rise, and the doors answer him there as they do on the ground on later visits.
constexpr double kShaftGroundTop = 2784;
//     The machine room's waves: tiles from x 3392 on, resting with their middle at y 576 (the
//     line the waves rise and fall about).
constexpr double kWavesFrom = 3392, kWaveTile = 32, kWaveRestY = 576;
constexpr int kWaveFrame = 58;

}  // namespace

// 12. The mountain's room "5+", through door 8 of the villager's room: a goo spitter circling
//     over the floor, an eye-variant spitter travelling a path of three waypoints, an eye
//     pounder on the floor (its defeat remembered) and a walker; the battery's story flag, and
//     a door on to the cave boss's room "19+", three screens wide, where the boss is built
//     around the silver creature and stands until its fight's scene starts it.
LevelFileWriter mountain_room() {
  LevelFileWriter mountain = floored_room(1, 1, 1);
  mountain.add(door(120, kFloorTop - kPlaceholderHalf, "FarmDoor", "8,house,40+,1,1"));
  mountain.add(enemy(25, 400, 300, 1, "0,60,0,80,40,0"));
  mountain.add(enemy(26, 600, 160, 1, "0,90,1,30,30,200"));
  for (int i = 0; i < 3; ++i) mountain.add(named(46, eye_path[i][0], eye_path[i][1], "1," + std::to_string(i) + ",0"));
  mountain.add(enemy(27, 1000, kFloorTop, -1, "9"));
  mountain.add(enemy(28, 760, kFloorTop, -1, "0"));
  mountain.add(zone(300, kFloorTop, 32, 32, "13,9+battery+mountain+21+"));
  mountain.add(door(1160, kFloorTop - kPlaceholderHalf, "FarmDoor", "9,mountain,19+,1,1"));
  mountain.add(zone(200, kFloorTop, 32, 32, "15,0"));
  mountain.add(door(880, kFloorTop - kPlaceholderHalf, "FarmDoor", "12,mountain,43+,1,1"));
  return mountain;
}

LevelFileWriter cave_boss_room() {
  LevelFileWriter cave = floored_room(3, 2, 1);
  cave.add(door(1000, kFloorTop - kPlaceholderHalf, "FarmDoor", "9,mountain,5+,1,1"));
  cave.add(zone(1500, kFloorTop, 32, 32, "5,0,0,0,Silver,2,-1"));
  cave.add(zone(1300, kFloorTop, 32, 32, "15," + std::to_string(kCaveDarkness)));
  LevelRecord cave_light = named(kRoundLightCode, 1920, 528, "0,0,0");
  cave_light.width = 480;
  cave_light.height = 240;
  cave.add(cave_light);
  return cave;
}

LevelFileWriter rising_pit_room() {
  LevelFileWriter pit({.width = 1, .height = 2, .map_x = 3, .map_y = 1, .cells = "1+,16+,", .area_row = kDemoAreaRow});
  add_shown_piece(pit, 1, -kFloorOverhang, kPitFloorTop, kRoomWidth + 2 * kFloorOverhang, 64, demo_prop::ground);
  //     The pit is one screen wide, the view its whole width, and the rising floor spans it from
  //     x 0 to 1280: the eye under the floor throws him to the pit's sides, and a wall at each,
  //     inside the view, keeps all of him in it there (with none he stood on the floor's end, half
  //     off the view).
  for (const double left : {0.0, kRoomWidth - kEdgeWallWidth}) add_edge_wall(pit, left, 0, kPitFloorTop);
  add_area_music(pit);
  pit.add(door(200, kPitFloorTop - kPlaceholderHalf, "FarmDoor", "12,mountain,5+,1,1"));
  pit.add(door(1000, kPitFloorTop - kPlaceholderHalf, "FarmDoor", "13,mountain,41+,1,1"));
  //     A third door of the pit (at x 600) leads to the machine room "42+", four screens wide:
  //     entered after the pit, the ride starts there (the rig breaks, the eye eases in and the
  //     chase scrolls right under a row of goo emitters), and at the room's end the boat phase
  //     floats the boat on its waves and brings the eye up into the boat fight.
  pit.add(door(600, kPitFloorTop - kPlaceholderHalf, "FarmDoor", "11,mountain,42+,1,1"));
  return pit;
}

LevelFileWriter goo_shaft_room() {
  LevelFileWriter shaft({.width = 1, .height = 5, .map_x = 4, .map_y = 1, .cells = "1+,16+,31+,46+,61+,", .area_row = kDemoAreaRow});
  add_shown_piece(shaft, 1, -kFloorOverhang, kShaftGroundTop, kRoomWidth + 2 * kFloorOverhang, 64, demo_prop::ground);
  add_area_music(shaft);
  shaft.add(door(200, kShaftGroundTop - kPlaceholderHalf, "FarmDoor", "13,mountain,43+,1,1"));
  //     A door at the shaft's bottom leads to the boat crash room "44+", five screens wide, with
  //     the protagonist arriving near its right end: the first visit plays the boat's flight, the
  //     boat and the Omega Eye falling out of the sky and crashing with debris and smoke, the eye
  //     blown away into the far background, flashing and bursting; the wreck then stays.
  shaft.add(door(1000, kShaftGroundTop - kPlaceholderHalf, "FarmDoor", "10,mountain,44+,1,1"));
  return shaft;
}

LevelFileWriter boat_crash_room() {
  LevelFileWriter crash_room({.width = 5, .height = 1, .map_x = 5, .map_y = 1, .cells = "1+1,2+1,3+1,4+1,5+1,",
                              .area_row = kDemoAreaRow});
  add_floor(crash_room, -kFloorOverhang, 5 * kRoomWidth + kFloorOverhang);
  add_area_music(crash_room);
  crash_room.add(door(5200, kFloorTop - kPlaceholderHalf, "FarmDoor", "10,mountain,41+,1,1"));
  return crash_room;
}

LevelFileWriter chase_machine_room() {
  LevelFileWriter machine42({.width = 4, .height = 1, .map_x = 6, .map_y = 1, .cells = "1+1,2+1,3+1,4+1,",
                             .area_row = kDemoAreaRow});
  add_floor(machine42, -kFloorOverhang, 4 * kRoomWidth + kFloorOverhang);
  add_area_music(machine42);
  machine42.add(door(200, kFloorTop - kPlaceholderHalf, "FarmDoor", "11,mountain,43+,1,1"));
  //     The room's last screens are the boat's water: a row of wave tiles along the floor's top,
  //     which the boat phase raises and lowers as its waves run and the boat rides.
  for (double x = kWavesFrom; x < 4 * kRoomWidth; x += kWaveTile) {
    machine42.add(prop("5", kWaveFrame, x + kWaveTile / 2, kWaveRestY, kWaveTile, kWaveTile, "Back"));
  }
  return machine42;
}

}  // namespace demo_rooms
