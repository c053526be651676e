// The tower's rooms (the watchman's fights) and the city's (the creature's fight and the street).

#include "tools/content/demo_rooms.h"

#include "tools/content/demo_room_kit.h"

namespace demo_rooms {
using namespace level_record;

namespace {
constexpr double kTowerFloorTop = 512, kArmingLeft = 2400, kArmingWidth = 128, kArmingHeight = 200;
// The watchman's arena (see add_watchman_arena).
constexpr double kTowerCorridorTop = 320, kArenaLeft = 2176, kArenaRight = 3200, kDoorwayWidth = 64;
constexpr double kLintelBottom = 256 - 80, kRightDoorTop = 384;
// The second fight starts at the first step past x 2124 and closes only the arena's right: the
// corridor of "19+" ends short of that line, so that the protagonist is down in the arena as the
// watchman comes.
constexpr double kSecondArenaLeft = 2112;
// A turret (code 22) hangs under a block; its data: beam angle (which also turns the turret, so
// its box sits 40 pixels below the record), sweep rate, sweep half-width, blink on and off times,
// sweep phase.
constexpr double kTurretTop = 340, kTurretBlock = 40;
// The elevator 11 with its door and two stops; the watchman (actor 24) waits on it, a guard on
// each side (actors 22 and 23).
constexpr double kLiftX = 448;
constexpr double kCityFloorTop = 592;

// The flag trigger inside the arena that arms the first watchman fight, in "2+" and "6+".
LevelRecord watchman_trigger() {
  LevelRecord arm = piece(24, kArmingLeft + kArmingWidth / 2, kTowerFloorTop - kArmingHeight / 2, kArmingWidth, kArmingHeight);
  arm.text = "setoff_watchman,1";
  return arm;
}

// The watchman's arena in a three-screen tower room, shaped as his fights close it. The fight holds
// the view on x 2688 (x 2048 to 3328) and puts up its walls by their top-left corners: a 64-pixel
// square at (2112, 256) in the doorway above the arena's left side, a 64 by 128 one at (3200, 384)
// in the door at the floor on its right, and two over holes in its ceiling and floor. So the way
// in is a corridor with its floor at y 320 up to x 2176, where it drops into the arena (floor at
// 512), the corridor's end walls the arena's left side up to the doorway, and a lintel over the
// doorway hangs from the room's top to 80 pixels above the square's top, too little room for the
// protagonist to stand or climb onto the closed doorway. On the right a wall hangs from the top
// down to the door, which is open at the floor beyond the fight. Knocked back against either side
// he stays wholly inside the held view; the doors of the corridor stand on its floor. The rooms
// with such an arena stand side by side on the map ("2+", "6+", "19+"), one's arena floor beside the
// next one's corridor, which stands higher: an unseen wall inside each end (his box meeting the
// room's edge is an edge exit) keeps him from walking off
// one into the ground of the next (he fell through it, below the view, to the last room's open end,
// where no room lies). Their doors are the ways between them.
void add_watchman_arena(LevelFileWriter& room, double arena_left) {
  const double room_right = 3 * kRoomWidth + kFloorOverhang;
  add_unseen_edge_wall(room, 0, 0, kTowerCorridorTop);
  add_unseen_edge_wall(room, 3 * kRoomWidth - kEdgeWallWidth, 0, kTowerFloorTop);
  add_shown_piece(room, 1, -kFloorOverhang, kTowerCorridorTop, arena_left + kFloorOverhang,
                  kTowerFloorTop + kFloorDepth - kTowerCorridorTop, demo_prop::ground);
  add_shown_piece(room, 1, arena_left, kTowerFloorTop, room_right - arena_left, kFloorDepth, demo_prop::ground);
  add_shown_piece(room, 1, arena_left - kDoorwayWidth, 0, kDoorwayWidth, kLintelBottom);
  add_shown_piece(room, 1, kArenaRight, 0, kDoorwayWidth, kRightDoorTop);
}

// A tower room past "2+": `screens` wide over the watchman's floor line (three screens: with his
// arena, its doors on the corridor's floor), its door back at x 200.
LevelFileWriter tower_side_room(int map_x, int map_y, int screens, const char* door_request,
                                double arena_left = kArenaLeft) {
  LevelFileWriter room({.width = screens, .height = 1, .map_x = map_x, .map_y = map_y,
                        .cells = screens == 3 ? "1+1,2+1,3+1," : "1+,", .area_row = kDemoAreaRow});
  if (screens == 3) {
    add_watchman_arena(room, arena_left);
  } else {
    add_shown_piece(room, 1, -kFloorOverhang, kTowerFloorTop, screens * kRoomWidth + 2 * kFloorOverhang, kFloorDepth,
                    demo_prop::ground);
  }
  add_area_music(room);
  const double door_floor = screens == 3 ? kTowerCorridorTop : kTowerFloorTop;
  room.add(door(200, door_floor - kPlaceholderHalf, "FarmDoor", door_request));
  return room;
}

}  // namespace

// 13. The tower's room "2+", through door 7 in the villager's room: three screens in one camera
//     group (so the view follows the protagonist to the arena), its doors on the corridor that
//     leads to the watchman's arena, whose floor is his floor line. A flag trigger inside the
//     arena arms the first watchman fight as its scene would, so walking right off the corridor
//     and into it brings the watchman, closes the arena and starts the duel. The trigger begins
//     well past x 1920: armed while the protagonist is still short of that line, the room takes
//     the fight as already won. It also lies inside the arena's sides (x 2176 to 3200), so that
//     the protagonist is shut in with the watchman, not out.
LevelFileWriter watchman_tower_room() {
  LevelFileWriter tower({.width = 3, .height = 1, .map_x = 1, .map_y = 1, .cells = "1+1,2+1,3+1,", .area_row = kDemoAreaRow});
  add_watchman_arena(tower, kArenaLeft);
  add_area_music(tower);
  constexpr double kDoorY = kTowerCorridorTop - kPlaceholderHalf;
  tower.add(door(200, kDoorY, "FarmDoor", "7,house,40+,1,1"));
  tower.add(watchman_trigger());
  tower.add(door(600, kDoorY, "FarmDoor", "8,tower,6+,1,1"));
  tower.add(door(1000, kDoorY, "FarmDoor", "9,tower,18+,1,1"));
  tower.add(door(1400, kDoorY, "FarmDoor", "10,tower,19+,1,1"));
  return tower;
}

// 14. Three more tower rooms through doors of "2+" short of its arena: "6+" (door 8), the second
//     arena of the first fight, with laser turrets hanging from blocks that sweep the floor
//     below, blink and are stunned by a wrench charge under them (those inside the arena are
//     cleared when the fight starts), a guard who leaves once the protagonist is past x 2220,
//     and the same trigger as "2+" (a fight already fought there is not fought again); "19+"
//     (door 10), the prison key's room, where the first step into the arena hides the key and
//     starts the second fight, whose win opens the arena and shows the key again; and "18+"
//     (door 9), the elevator, entered at its door left of x 576 with the third fight armed: the
//     ride's scene sends the watchman's dash down, starts the third fight on the elevator with
//     two guards looking on, and after it the guards march, the protagonist walks to the middle
//     and the elevator works again. "6+" and "19+" stand right of "2+" on the map, the elevator
//     apart from them, so no edge leads into it.
LevelFileWriter tower_turret_room() {
  LevelFileWriter arena2 = tower_side_room(4, 1, 3, "8,tower,2+,1,1");
  for (double x : {1200.0, 2700.0}) {
    // The corridor's turret hangs as high over the corridor's floor as the arena's over its own.
    const double top = x < kArenaLeft ? kTurretTop - (kTowerFloorTop - kTowerCorridorTop) : kTurretTop;
    add_shown_piece(arena2, 1, x - kTurretBlock, top - kTurretBlock, 2 * kTurretBlock, kTurretBlock);
    arena2.add(enemy(22, x, top, 1, "90,40,30,90,45,0"));
  }
  // A shocker (code 23) crawls the floor short of the arena, on its default speeds and cycle; an
  // elite soldier (code 24, facing the door) placed with data 9, so that once knocked down it
  // stays down for good, patrols between the turrets, then shoots napalm or swings its baton.
  arena2.add(enemy(23, 900, kTowerCorridorTop, 0, "0"));
  arena2.add(enemy(24, 1700, kTowerCorridorTop, -1, "9"));
  arena2.add(watchman_trigger());
  arena2.add(zone(2500, kTowerFloorTop, 32, 32, "5,0,0,0,Soldier,1,-1"));
  return arena2;
}

LevelFileWriter tower_prison_room() {
  LevelFileWriter prison = tower_side_room(7, 1, 3, "10,tower,2+,1,1", kSecondArenaLeft);
  prison.add(named(45, 2720, kTowerFloorTop - 72, "0"));
  prison.add(zone(2720, kTowerFloorTop, 40, 64, "7,Prison Key"));
  return prison;
}

LevelFileWriter tower_elevator_room() {
  LevelFileWriter elevator = tower_side_room(12, 1, 1, "9,tower,2+,1,1");
  elevator.add(zone(64, kTowerFloorTop, 32, 32, "13,trigger_silver3"));
  elevator.add(zone(96, kTowerFloorTop, 32, 32, "13,watchman_battle"));
  elevator.add(named(42, kLiftX, kTowerFloorTop - 192, "11,0", "Back"));
  elevator.add(named(43, kLiftX - 40, kTowerFloorTop - 176, "11"));
  for (double y : {kTowerFloorTop - 64, kTowerFloorTop - 364}) elevator.add(piece(21, kLiftX + 64, y, 128, 32));
  elevator.add(zone(760, kTowerFloorTop, 32, 32, "5,0,0,0,Silver,24,-1"));
  elevator.add(zone(300, kTowerFloorTop, 32, 32, "5,0,0,0,Soldier,22,1"));
  elevator.add(zone(1000, kTowerFloorTop, 32, 32, "5,0,0,0,Soldier,23,-1"));
  return elevator;
}

// 16. The city's room "15+", through door 10 of the villager's room: six screens in one camera
//     group over a floor at the creature's ground line, the rider (N_Mother) in the arena, and
//     the door back. Walking right past x 3648 starts the meeting's placeholder scene, which hands
//     the creature to its fight: it is built, sways and walks, the rider sits on it, and the
//     behaviour starts.
LevelFileWriter city_creature_room() {
  LevelFileWriter city({.width = 6, .height = 1, .map_x = 1, .map_y = 1, .cells = "1+1,2+1,3+1,4+1,5+1,6+1,",
                        .area_row = kDemoAreaRow});
  add_shown_piece(city, 1, -kFloorOverhang, kCityFloorTop, 6 * kRoomWidth + 2 * kFloorOverhang, kFloorDepth,
                  demo_prop::ground);
  add_area_music(city);
  city.add(door(3200, kCityFloorTop - kPlaceholderHalf, "FarmDoor", "10,house,40+,1,1"));
  //     The usurper bullet's item zone beside the door (down at it): the fight asks for its beam
  //     (switch to it with the bullet key, hold the gun and let go) to pull the rider down, and
  //     no earlier room of the demo hands it over.
  add_item_zone(city, 3330, kUsurperItem, kUsurperCaption, demo_prop::arm_gun, kCityFloorTop);
  city.add(zone(4712, kCityFloorTop - 200, 32, 32, "5,0,0,0,Mother,2,-1"));
  //     A door at x 2600 leads to the city's street "26+": a spring trap (enemy code 36) on the
  //     floor springs up when you walk over it, holds out while rings pulse and bursts into eight
  //     shots.
  city.add(door(2600, kCityFloorTop - kPlaceholderHalf, "FarmDoor", "12,city,26+,1,1"));
  //     The fight's allies by their scene actors: the shotgun companion (actor 14), who punches the
  //     seeds in, the second companion (actor 13), who joins the rocks, and Harrik (actor 15), who
  //     strolls between x 3910 and 4310. The two companions wait inside the arena's left wall
  //     (x 3472 to 3488, put up as the fight starts), not on or behind it.
  city.add(zone(3600, kCityFloorTop, 32, 32, "5,0,0,0,Yeska,14,1"));
  city.add(zone(3540, kCityFloorTop, 32, 32, "5,0,0,0,Pimbrel,13,1"));
  city.add(zone(4100, kCityFloorTop, 32, 32, "5,0,0,0,Harrik,15,1"));
  return city;
}

LevelFileWriter city_street_room() {
  LevelFileWriter street({.width = 2, .height = 1, .map_x = 7, .map_y = 1, .cells = "1+1,2+1,", .area_row = kDemoAreaRow});
  add_floor(street, -kFloorOverhang, 2 * kRoomWidth + kFloorOverhang);
  add_area_music(street);
  street.add(door(200, kFloorTop - kPlaceholderHalf, "FarmDoor", "12,city,15+,1,1"));
  street.add(enemy(36, 1100, kFloorTop - 28, 1, "300"));
  return street;
}

}  // namespace demo_rooms
