// The village's rooms of the house area: the villager's room "40+" (the hub whose doors lead to every
// other area), the warp room and the way to it, the sniper duel's room, the village street, the
// brawler's shaft, the way into the nightmare and the train ride.

#include "tools/content/demo_rooms.h"

#include "tools/content/arena_rooms.h"
#include "tools/content/demo_room_kit.h"

namespace demo_rooms {
using namespace level_record;

namespace {
constexpr double kDuelFloorTop = 1820, kLedgeLeft = 1560, kLedgeTop = 1424, kLedgeWidth = 720;
constexpr double kStreetFloorTop = 2 * 720 - 96;
constexpr double kWarpFloorTop = kFloorTop;

}  // namespace

// 7. A villager's room reached by a door from the sixth room: actor 447 with her dialogue row
//    (her errands run in any room she stands in) and a door to the warp room.
LevelFileWriter villager_room_40() {
  LevelFileWriter errands = floored_room(2, 7, 3);
  errands.add(door(villager_room::kBack, kFloorTop - kPlaceholderHalf, "FarmDoor", "2,house,34+,1,1"));
  errands.add(zone(400, kFloorTop, 32, 32, "1"));
  // The villager stands where her zone's middle is: on the floor, the zone reaching half its
  // height over it.
  errands.add(zone(villager_room::kVillager, kFloorTop, 96, 96, "5,1681,0,0,Adrovna,447,2"));
  errands.add(door(villager_room::kWarp, kFloorTop - kPlaceholderHalf, "FarmDoor", "3,house,10+,1,1"));
  errands.add(door(villager_room::kDream, kFloorTop - kPlaceholderHalf, "FarmDoor", "22,house,22+,1,1"));

  errands.add(door(villager_room::kForest, kFloorTop - kPlaceholderHalf, "FarmDoor", "4,descent,3+,1,1"));
  // Neither the forest nor the dream saves as it is entered: the statue between their doors does.
  add_save_statue(errands, villager_room::kStatue);

  // 10. The sniper duel's room ("6+"), through a door in the villager's room: a floor below and, in
  //    the middle, the ledge where the sniper in hazard armour stands beside the target it guards,
  //    with two platforms up to each end of it. The story flag that the villager's room sets makes the meeting
  //    due, so the duel room's entry builds the target box; walking right starts the meeting's
  //    scene, which drops the gate at the held view's left edge and switches the duel on. The
  //    target takes 12 wrench blows from each side and 5 landings from above; the scene after the
  //    duel raises the gate again.
  errands.add(door(villager_room::kDuel, kFloorTop - kPlaceholderHalf, "FarmDoor", "5,house,6+,1,1"));
  errands.add(zone(villager_room::kSumiraOut, kFloorTop - 64, 32, 32, "13,sumira_out"));

  errands.add(door(villager_room::kIsland, kFloorTop - kPlaceholderHalf, "FarmDoor", "6,vesh,1+,1,1"));
  // At the door, a flag trigger leaves the island's story where the arrival, the waking and the
  // walk to the scientist would have left it ("vesh" 2): rooms "1+" and "3+" play none of them.
  // A flag trigger's box starts at its record's place: each door's spans the door's whole reach.
  LevelRecord woken = piece(24, villager_room::kIsland - kPlaceholderHalf, kFloorTop - 100, 2 * kPlaceholderHalf, 200);
  woken.text = "vesh,2";
  errands.add(woken);
  errands.add(door(villager_room::kWhiteRoom, kFloorTop - kPlaceholderHalf, "FarmDoor", "17,vesh,14+,1,1"));
  LevelRecord white_story = piece(24, villager_room::kWhiteRoom - kPlaceholderHalf, kFloorTop - 100, 2 * kPlaceholderHalf, 200);
  white_story.text = "vesh,24";
  errands.add(white_story);
  // That story has the shock machine beaten ("veshboss"): its fight comes before White's scene, so
  // the hall White's fight leads on to stands beaten, as it does there.
  // (Its box stands a pixel lower than the other's, which two records may not share.)
  LevelRecord machine_beaten = piece(24, villager_room::kWhiteRoom - kPlaceholderHalf, kFloorTop - 99, 2 * kPlaceholderHalf, 199);
  machine_beaten.text = "veshboss,1";
  errands.add(machine_beaten);
  errands.add(door(villager_room::kMountain, kFloorTop - kPlaceholderHalf, "FarmDoor", "8,mountain,5+,1,1"));
  errands.add(door(villager_room::kTower, kFloorTop - kPlaceholderHalf, "FarmDoor", "7,tower,2+,1,1"));

  errands.add(door(villager_room::kCity, kFloorTop - kPlaceholderHalf, "FarmDoor", "10,city,15+,1,1"));

  errands.add(door(villager_room::kStormFortress, kFloorTop - kPlaceholderHalf, "FarmDoor", "11,veldraneb,5+,1,1"));

  errands.add(door(villager_room::kFortress, kFloorTop - kPlaceholderHalf, "FarmDoor", "9,veldrane,31+,1,1"));
  return errands;
}

// 8. The way to the warp room, "10+", behind door 3 of the villager's room: on the first visit
//    its scene carries the protagonist into the warp room as the warp spins; later visits walk
//    on through its second door.
LevelFileWriter warp_way_room() {
  LevelFileWriter departure = floored_room(1, 8, 3);
  departure.add(door(200, kFloorTop - kPlaceholderHalf, "FarmDoor", "3,house,40+,1,1"));
  departure.add(zone(640, kFloorTop, 32, 32, "1"));
  departure.add(door(1080, kFloorTop - kPlaceholderHalf, "FarmDoor", "24,house,9+,1,1"));
  return departure;
}

//    The warp room: its signs, wheel and ring are the room's own; the level file holds the floor
//    and the two exits, which the room points back at the room the protagonist came from.
LevelFileWriter warp_room() {
  LevelFileWriter warp({.width = 3, .height = 5, .map_x = 9, .map_y = 5, .cells = top_row_cells(3), .area_row = kDemoAreaRow});
  warp.add(piece(1, 1920, kWarpFloorTop + kFloorDepth / 2, 3840 + 2 * kFloorOverhang, kFloorDepth));
  warp.add(prop(demo_prop::kAnimation, demo_prop::ground, 1920, kWarpFloorTop + kFloorDepth / 2, 3840, kFloorDepth));
  add_area_music(warp);
  warp.add(zone(1920, kWarpFloorTop, 32, 32, "1"));
  // Each exit's sign points out of the room: the left one mirrored (the arrow's picture points
  // right), so that walking left to it does not look like walking against the way on.
  for (double x : {200.0, 3640.0}) {
    warp.add(piece(15, x, kWarpFloorTop - 60, 64, 120));
    warp.add(prop(demo_prop::kAnimation, demo_prop::arrow, x, kWarpFloorTop - 48, x < 1920 ? -64 : 64, 96));
  }
  return warp;
}

//    All nine screens are the room's cells: the view must come down to the floor, where the door
//    stands, or the protagonist would stand outside the view and leave the room at once. No room
//    lies beside it: walls close both sides.
LevelFileWriter sniper_duel_room() {
  LevelFileWriter duel({.width = 3, .height = 3, .map_x = 1, .map_y = 5, .cells = "1+,2+,3+,16+,17+,18+,31+,32+,33+,",
                        .area_row = kDemoAreaRow});
  add_shown_piece(duel, 1, 0, kDuelFloorTop, 3 * kRoomWidth, kFloorDepth, demo_prop::ground);
  for (const double left : {0.0, 3 * kRoomWidth - kEdgeWallWidth}) add_edge_wall(duel, left, 0, kDuelFloorTop);
  add_shown_piece(duel, 1, kLedgeLeft, kLedgeTop, kLedgeWidth, kDuelFloorTop - kLedgeTop);
  arena_rooms::add_duel_steps(duel, kDuelFloorTop, kLedgeLeft, kLedgeLeft + kLedgeWidth, kLedgeTop);
  arena_rooms::add_duel_gate(duel, kDuelFloorTop);
  add_area_music(duel);
  duel.add(door(200, kDuelFloorTop - kPlaceholderHalf, "FarmDoor", "5,house,40+,1,1"));
  duel.add(zone(1840, kLedgeTop, 32, 32, "5,0,0,0,HazardArmor,2,-1"));
  duel.add(prop("5", 6, 1852, 1300, 140, 124, "Sprites"));
  return duel;
}

// 15. The village room "house" "2+", through door 2 of the jumps room: three screens wide and
//     two high, every screen a camera cell, with the floor, the door, the flag trigger and the
//     dialogue zone on the bottom row. The flag trigger just inside sets the story flag "sumira"
//     to 2, so walking right into the lower square (past x 2010) starts the room's first story
//     scene (the protagonist startled; the room's dialogue zone marked 2 moves on and speaks the
//     next line at its end).
LevelFileWriter village_street_room() {
  LevelFileWriter village2({.width = 3, .height = 2, .map_x = 9, .map_y = 1,
                            .cells = "1+1,2+1,3+1,16+1,17+1,18+1,", .area_row = kDemoAreaRow, .screens_are_camera_zones = true});
  add_shown_piece(village2, 1, -kFloorOverhang, kStreetFloorTop, 3 * kRoomWidth + 2 * kFloorOverhang, 96,
                  demo_prop::ground);
  add_area_music(village2);
  village2.add(door(200, kStreetFloorTop - kPlaceholderHalf, "FarmDoor", "2,house,30+,1,1"));
  LevelRecord sumira = piece(24, 480, kStreetFloorTop - 100, 128, 200);
  sumira.text = "sumira,2";
  village2.add(sumira);
  village2.add(zone(2400, kStreetFloorTop - 48, 96, 96, "5,86,-160,-180,Sumira,2"));
  village2.add(door(3600, kStreetFloorTop - kPlaceholderHalf, "FarmDoor", "3,house,23+,1,1"));
  return village2;
}

// The village's room "18+", the brawler's shaft: three storeys 720 apart, the top two with an
// opening 128 left (storey 1) or right (storey 2) of the centre line at 992, door 17 back to
// the lifts room on the top storey and door 19 on the bottom one to the lift up to the storm
// ("17+"). Walking in past x 780 plays the arena's scene, whose cue "trigger_black" starts the
// fight; the ally waits on the bottom storey. Every screen is its own camera zone, so the view
// comes down the storeys with the protagonist (sharing one zone, it kept the top storey's limits
// and he fought on the bottom storey below the picture). The room's events hold the view's middle
// at x 1280 or left of it, so the view reaches x 1920 at most: an unseen wall there, from the top
// to the bottom storey, keeps him inside it, and the way up to the lift, door 19, stands at the
// bottom storey's left end, where the shaft's elevator is (its left side lets him out once the
// elevator is charged).
LevelFileWriter brawler_shaft_room() {
  LevelFileWriter room({.width = 2, .height = 3, .map_x = 12, .map_y = 5, .cells = "1+,2+,16+,17+,31+,32+,", .area_row = kDemoAreaRow,
                        .screens_are_camera_zones = true});
  const double width = 2 * kRoomWidth;
  for (int storey = 0; storey < 3; ++storey) {
    const double top = kFloorTop + 720 * storey;
    const double gap = storey == 0 ? 864 : 1120;
    if (storey == 2) {
      add_shown_piece(room, 1, -kFloorOverhang, top, width + 2 * kFloorOverhang, kFloorDepth, demo_prop::ground);
      continue;
    }
    add_shown_piece(room, 1, -kFloorOverhang, top, gap - 64 + kFloorOverhang, kFloorDepth, demo_prop::ground);
    add_shown_piece(room, 1, gap + 64, top, width - gap - 64 + kFloorOverhang, kFloorDepth, demo_prop::ground);
  }
  add_area_music(room);
  room.add(door(200, kFloorTop - kPlaceholderHalf, "FarmDoor", "17,house,36+,1,1"));
  constexpr double kViewReach = 1920, kLiftDoorX = 120;
  add_unseen_edge_wall(room, kViewReach, 0, kFloorTop + 1440);
  room.add(door(kLiftDoorX, kFloorTop + 1440 - kPlaceholderHalf, "FarmDoor", "19,house,17+,1,1"));
  // Once the elevator is charged the room's events let him walk off the bottom storey's left side,
  // but no room lies beyond it (he would leave, and the room load again): a wall there that stops
  // only him, from the storey above's floor down, keeps him in, and door 19 is the way on. The
  // ally, who runs off through that side once the elevator is charged, passes it.
  constexpr double kBottomStoreyTop = kFloorTop + 720 + kFloorDepth, kBottomFloor = kFloorTop + 1440;
  room.add(piece(kObstacleCode, kEdgeWallWidth / 2, (kBottomStoreyTop + kBottomFloor) / 2, kEdgeWallWidth,
                 kBottomFloor - kBottomStoreyTop));
  // The ally (actor 1) waits on the bottom storey and fights beside the protagonist there.
  room.add(zone(700, kFloorTop + 1440 - 48, 96, 96, "5,0,0,0,Pimbrel,1,1"));
  // The brawler (N_Black2, actor 2, the actor his fall's scene moves) stands on the top storey at
  // the centre line, facing the way in: his fight starts where he stands (its box stood up on
  // the floor, its middle at y 512). The arrival records "-mad_black" as it starts the fight (the
  // checkpoint it saves just before holds none), so he stands here only until the fight is had:
  // the shaft visited again after it is empty.
  LevelRecord brawler = zone(992, kFloorTop, 96, 96, "5,0,0,0,Black2,2,-1");
  brawler.condition = "-mad_black";
  room.add(brawler);
  arena_rooms::add_shaft_generators(room, kFloorTop);
  return room;
}

// The village's room "22+", the way into the nightmare: two screens wide and two high, the dream's
// floor line at y 1376 in the lower band, door 22 back to the villager's room. The protagonist
// drops into the bed on arrival and the dream's four stages play; its end scene's choice (walk
// left of x 1816 or right of x 2100) leads on to the descent's "10+". No room lies beyond its
// sides: a wall at each keeps him (and the dream's enemies) in the room, unseen, so that the
// dream's stripes run across the whole view.
LevelFileWriter nightmare_room() {
  LevelFileWriter room({.width = 2, .height = 2, .map_x = 14, .map_y = 7, .cells = "1+,2+,16+,17+,", .area_row = kDemoAreaRow});
  // The dream's arena: the inner faces of its walls, and their tops (the walker drops in from above
  // the band over its right side, at x 943, and lands between them).
  constexpr double kDreamFloor = 1376, kDreamArenaLeft = 288, kDreamArenaRight = 1024, kDreamWallTop = 1048;
  add_shown_piece(room, 1, -kFloorOverhang, kDreamFloor, 2 * kRoomWidth + 2 * kFloorOverhang, kFloorDepth, demo_prop::ground);
  add_area_music(room);
  room.add(door(488, kDreamFloor - 3 * kPlaceholderHalf, "FarmDoor", "22,house,40+,1,1"));
  for (const double left : {0.0, 2 * kRoomWidth - kEdgeWallWidth}) add_unseen_edge_wall(room, left, 0, kDreamFloor);
  // The dream's arena in the lower band: a wall at each side for the protagonist, which the dream's
  // end scene takes down, and in the same place a wall for its creature, where the walker turns
  // (and hops back at the protagonist). A room's wall blocks the protagonist alone, so without the
  // enemies' wall the walker walked on out of the arena across the room and back. They stand where
  // the dream's stages were found to play: from the left wall the wrench still reaches the nut at
  // the left end of its swing, and the walker's drop lands clear of the right wall's top.
  for (const double inner : {kDreamArenaLeft - kEdgeWallWidth, kDreamArenaRight}) {
    for (const int code : {kObstacleCode, kEnemyWallCode}) {
      room.add(piece(code, inner + kEdgeWallWidth / 2, (kDreamWallTop + kDreamFloor) / 2, kEdgeWallWidth,
                     kDreamFloor - kDreamWallTop));
    }
  }
  return room;
}

// The village's room "5+", the train ride through the desert: nine screens of the train's roof
// (its top at 336) with its cars, which bump as the train runs. A fresh visit rides: past x 3392
// Grask runs ahead and the helicopter attacks; the walls at x 2720 and 4256 hold the first phase,
// and past x 4800 the second. The room's re-entry after the ride (the island's door 16 marks the
// ride as taken) plays the helicopter to the island town, with the three actors of its field (10
// and 11 looking on, 12 the one in chrome who charges) and the story flag that asks, in the town,
// for the conversation of room "1+". Door 12 leads back to the jumps room, door 16 to the island.
LevelFileWriter train_ride_room() {
  LevelFileWriter room({.width = 9, .height = 1, .map_x = 1, .map_y = 9,
                        .cells = "1+1,2+1,3+1,4+1,5+1,6+1,7+1,8+1,9+1,", .area_row = kDemoAreaRow,
                        .screens_are_camera_zones = true});
  // Everyone stands on the roofs, whose top is at y 336: the ride's fences (y 16 to 336) hold the
  // protagonist there, the actors and the re-entry stand on it, and Grask's cover (y 560) lies
  // below it, out of the helicopter's sight.
  constexpr double kRoofTop = 336;
  add_shown_piece(room, 1, -kFloorOverhang, kRoofTop, 9 * kRoomWidth + 2 * kFloorOverhang, kFloorTop + kFloorDepth - kRoofTop,
                  demo_prop::ground);
  add_area_music(room);
  // The cars' roofs, one a screen with a gap between them.
  constexpr double kCarLength = 1180, kCarRoof = 24;
  for (int car = 0; car < 9; ++car) add_look(room, demo_prop::plank, car * kRoomWidth + 50, kRoofTop - kCarRoof, kCarLength, kCarRoof);
  room.add(zone(400, kRoofTop, 32, 32, "1"));
  room.add(door(1100, kRoofTop - kPlaceholderHalf, "FarmDoor", "12,house,30+,1,1"));
  room.add(door(9100, kRoofTop - kPlaceholderHalf, "FarmDoor", "16,vesh,1+,1,1"));
  room.add(zone(9040, kRoofTop - 48, 32, 32, "13,vesh_talk_demo"));
  room.add(zone(9300, kRoofTop - 48, 96, 96, "5,0,0,0,Sarrick,10,1"));
  room.add(zone(9400, kRoofTop - 48, 96, 96, "5,0,0,0,Ibbet,11,1"));
  room.add(zone(9600, kRoofTop - 48, 96, 96, "5,0,0,0,Chrome,12,-1"));
  return room;
}

}  // namespace demo_rooms
