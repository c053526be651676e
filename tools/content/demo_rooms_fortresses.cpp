// The fortresses' rooms: the train's station, the first fortress ("veldrane": the blocker's arena and the
// sand pit), the second fortress ("veldraneb": the launch and control rooms, the fire fighter's room)
// and the strait's rooms.

#include "tools/content/demo_rooms.h"

#include <string>
#include <utility>

#include "game/objects/object_type_table.h"
#include "tools/content/arena_rooms.h"
#include "tools/content/demo_room_kit.h"

namespace demo_rooms {
using namespace level_record;

namespace {
constexpr double kFireFloorTop = 576, kSideMarkerCode = 80;
// The electric trap's named code, and how deep the fire fighter's trap is sunk until his fight.
constexpr double kTrapCode = 28, kSunkTrap = 176;
// The fight holds the view on x 640 to 1920: past either side, with the view standing still,
// the protagonist would count as leaving the room, which loads again without the fight. A wall
// stands against the outside of each side of it, from the room's top to the floor, with its gate
// (id 0) high inside; the wall's link 0 is the gate's id, so his death blows both away. Inside
// the view a wall would stand where his grab by the left platform holds the protagonist, whom
// it would then push out through the floor.
constexpr int kObstaclePieceCode = 12;
constexpr double kArenaFloorTop = 448;
// The gate room's doors, and its checkpoint's trigger a step past the fortress's door (out of the
// reach of its Down, which ends 26 px right of it).
constexpr double kGateRoomFortressDoor = 200, kGateRoomCheckpointX = 320, kGateRoomStartPoint = 600,
                 kGateRoomArenaDoor = 1000;
constexpr double kSandpitFloorTop = 638;
constexpr double kSandpitGateX = 400;
constexpr int kSandpitGateId = 8888;

}  // namespace

// The train's other station, in the area "veldrane": its first ride arrives here (at the start
// point); the train back leaves to the right and pulls in at the sixth room's door.
LevelFileWriter train_station_room() {
  LevelFileWriter station = floored_room(1, 1, 1);
  station.add(zone(400, kFloorTop, 32, 32, "1"));
  LevelRecord back_door = named(71, 640, kFloorTop - kGadgetHalf, "1,house,34+,1,1,1");
  back_door.width = 128;
  station.add(back_door);
  LevelRecord back_car = named(67, 512, kFloorTop - kPlaceholderHalf, "0");
  back_car.width = 128, back_car.height = 64;
  station.add(back_car);
  return station;
}

// 19. The first fortress, through door 9 of the villager's room: room "31+" with a rusher, a
//     faction shooter crawling the floor, a thrower behind its block and a hazard walker, and a
//     door on to the blocker's arena "33+", three screens wide, where the blocker is made as soon
//     as the protagonist stands on the floor, walks in and fights.
LevelFileWriter first_fortress_room() {
  LevelFileWriter fortress = floored_room(1, 2, 1);
  fortress.add(door(120, kFloorTop - kPlaceholderHalf, "FarmDoor", "9,house,40+,1,1"));
  fortress.add(enemy(32, 480, kFloorTop, -1, "0"));
  fortress.add(enemy(33, 640, kFloorTop, 1, "0,0"));
  fortress.add(enemy(34, 860, kFloorTop, -1, "0,0"));
  fortress.add(enemy(35, 1040, kFloorTop, -1, "0"));
  fortress.add(door(1180, kFloorTop - kPlaceholderHalf, "FarmDoor", "10,veldrane,32+,1,1"));
  //     The gate room "32+" past door 10 saves the checkpoint a death in the arena goes back to.
  //     A save statue past door 10, against the room's right side, clear of the door (a statue
  //     answers Down across its 56 px), also gives full health past the soldiers.
  fortress.add(named(12, 1236, kFloorTop - object_type_row(type_id::Gadget).height / 2.0, "1"));
  //     Door 11 of the first fortress leads to the sand pit "50+", three screens wide, its floor
  //     at y 638 where the section boss stands; 488 px in, its scene starts and hands over to the
  //     fight, the boss standing in for itself as the scene's actor 4 at x 1904.
  fortress.add(door(300, kFloorTop - kPlaceholderHalf, "FarmDoor", "11,veldrane,50+,1,1"));
  //     Its right side is no way on: the map cell beyond it is the arena's left end, where a walk in
  //     meets the blocker between it and the arena's gate. Door 10 is the way in.
  add_unseen_edge_wall(fortress, kRoomWidth - kEdgeWallWidth, 0, kFloorTop);
  return fortress;
}

//     The gate room "32+", between door 10 of the fortress and the arena: the arena's walk-in and
//     the blocker's entrance mark the story the moment he stands on its floor (a checkpoint saved
//     in there would bring back an empty arena), so the checkpoint is saved here, the step after
//     the door from the fortress: its flag trigger "shieldercheckp" asks the room for it once.
//     Door 12 leads on into the arena. No room lies beyond either side. Start point 41 resumes
//     here, past the trigger.
LevelFileWriter blocker_gate_room() {
  LevelFileWriter gate = floored_room(1, 2, 2);
  gate.add(zone(kGateRoomStartPoint, kFloorTop, 32, 32, "1"));
  gate.add(door(kGateRoomFortressDoor, kFloorTop - kPlaceholderHalf, "FarmDoor", "10,veldrane,31+,1,1"));
  LevelRecord checkpoint_call = piece(24, kGateRoomCheckpointX, kFloorTop - 100, 32, 200);
  // The trigger only inserts the key: once the room has answered it (2), it asks no more.
  checkpoint_call.text = "shieldercheckp,1";
  gate.add(checkpoint_call);
  gate.add(door(kGateRoomArenaDoor, kFloorTop - kPlaceholderHalf, "FarmDoor", "12,veldrane,33+,1,1"));
  for (const double left : {0.0, kRoomWidth - kEdgeWallWidth}) add_edge_wall(gate, left, 0, kFloorTop);
  return gate;
}

//     The arena's floor stands at y 448, where the blocker walks, with the pit of its trap; the
//     way in is at its right end, from where the blocker's scene walks the protagonist to the
//     arena's gate (x 1920) and shows the gate behind him (x 3232); two cogs hang over the floor
//     as the targets of its lobbed bombs.
LevelFileWriter blocker_arena_room() {
  LevelFileWriter arena({.width = 3, .height = 1, .map_x = 3, .map_y = 1, .cells = "1+1,2+1,3+1,", .area_row = kDemoAreaRow});
  arena_rooms::add_blocker_arena_floor(arena, kArenaFloorTop);
  add_area_music(arena);
  arena.add(door(3000, kArenaFloorTop - kPlaceholderHalf, "FarmDoor", "12,veldrane,32+,1,1"));
  for (double x : {760.0, 1860.0}) arena.add(named(kCogCode, x, kArenaFloorTop - 96, "0"));
  arena.add(named(kGateCode, 3232, kArenaFloorTop - kGadgetHalf, "0"));
  return arena;
}

LevelFileWriter sand_pit_room() {
  LevelFileWriter sandpit({.width = 3, .height = 1, .map_x = 4, .map_y = 1, .cells = "1+1,2+1,3+1,", .area_row = kDemoAreaRow});
  add_shown_piece(sandpit, 1, -kFloorOverhang, kSandpitFloorTop, 3 * kRoomWidth + 2 * kFloorOverhang, 720 - kSandpitFloorTop + 160,
                  demo_prop::ground);
  //     The fight's camera follows the protagonist once he strays 540 px from its slide point, so
  //     the view holds nothing in: a wall at the room's left side (no room lies beyond it) and one
  //     right of where the boss holds him (x 1918), inside the farthest the fight's view reaches
  //     (x 2032), keep him in the pit; the door is the way back.
  add_edge_wall(sandpit, 0, 0, kSandpitFloorTop);
  add_edge_wall(sandpit, 2032 - kEdgeWallWidth, 0, kSandpitFloorTop);
  //     Gate 8888 hangs between the door and where the scene starts (x 488): the introduction's
  //     "close5" drops it, so Down by the door (the crouch) cannot take him out mid-fight, and the
  //     scene after the victory lifts it ("close6"). Lowered by the room once the boss is beaten,
  //     its foot still clears his head.
  arena_rooms::add_hanging_gate(sandpit, kSandpitGateX, kSandpitFloorTop, kSandpitGateId);
  add_area_music(sandpit);
  sandpit.add(door(200, kSandpitFloorTop - kPlaceholderHalf, "FarmDoor", "11,veldrane,31+,1,1"));
  sandpit.add(zone(1904, kSandpitFloorTop, 32, 32, "5,0,0,0,Black2,4,-1"));
  return sandpit;
}

// 17. The second fortress's room "5+", through door 11 of the villager's room: three screens in one
//     camera group over a long floor, the beast's arena at its right. A flag trigger short of the
//     arena ("seltrine_demo") asks for the beast's fight as its storm scene would: the beast rises,
//     slams and shakes, then attacks while its three cores can be shot; its wall box stops the
//     protagonist at x 1856.
LevelFileWriter second_fortress_room() {
  LevelFileWriter storm_fortress({.width = 3, .height = 1, .map_x = 1, .map_y = 1, .cells = "1+1,2+1,3+1,", .area_row = kStormSkyRow});
  add_floor(storm_fortress, -kFloorOverhang, 3 * kRoomWidth + kFloorOverhang);
  //     The beast's climb takes the protagonist onto the unseen plank (demo_room_kit.h), where his
  //     fight's keys were found.
  add_beast_climb_plank(storm_fortress, 3 * kRoomWidth);
  add_area_music(storm_fortress);
  storm_fortress.add(door(200, kFloorTop - kPlaceholderHalf, "FarmDoor", "11,house,40+,1,1"));
  LevelRecord beast_call = piece(24, 1500, kFloorTop - 100, 128, 200);
  beast_call.text = "seltrine_demo,1";
  storm_fortress.add(beast_call);
  //     Door 12 at x 400 leads to the launch room "19+": walking right past x 570 plays its scene,
  //     which leads on to room "20+" (door 1), where the next scene plays on the first visit.
  storm_fortress.add(door(400, kFloorTop - kPlaceholderHalf, "FarmDoor", "12,veldraneb,19+,1,1"));
  storm_fortress.add(door(800, kFloorTop - kPlaceholderHalf, "FarmDoor", "14,veldraneb,27+,1,1"));
  storm_fortress.add(door(1000, kFloorTop - kPlaceholderHalf, "FarmDoor", "15,veldraneb,31+,1,1"));
  //     Door 16 at x 1200 leads to the fire fighter's room "17+", two screens over a floor at
  //     y 576, arriving by its door at x 704 between the arena's walls: past x 672 his arrival
  //     plays, whose cues drop him in, close the gates and start his fight between the two side
  //     platforms (side markers, named code 80) at 832 and 1728, 448 px either side of the arena's centre, where his death puts them back; he
  //     leaps onto them and they slide 320 px towards each other in his floor moves. Each carries
  //     a wall box 96 px deep: at y 352 the protagonist walks under them on the floor, whichever
  //     way the box's picture is anchored. The floor's middle between them carries a live electric
  //     trap (code 28), sunk 176 px until the fight raises it: knocked down onto it he is shocked.
  //     Dying, he blows up the gates (roadblocks with their walls) and the way out opens.
  storm_fortress.add(door(1200, kFloorTop - kPlaceholderHalf, "FarmDoor", "16,veldraneb,17+,1,1"));
  //     Door 17 at x 1320 leads to the gas boss's room "26+" (gas_challenge_room).
  storm_fortress.add(door(1320, kFloorTop - kPlaceholderHalf, "FarmDoor", "17,veldraneb,26+,1,1"));
  //     Door 13 at x 600 leads to the strait's arena "6+", three screens wide, at its right end:
  //     walking left past x 1760 plays its intro, whose scene starts the summoner boss (the
  //     summoner, actor 1, at x 1300), who walks,
  //     strikes where the protagonist stands and calls city minions. He faces right, into the
  //     arena: his walk stops only going right (x 1660, after the creature's rise 2560), and one
  //     facing left would walk off the room's left edge, the protagonist after him.
  storm_fortress.add(door(600, kFloorTop - kPlaceholderHalf, "FarmDoor", "13,strait,6+,1,1"));
  return storm_fortress;
}

LevelFileWriter storm_launch_room() {
  LevelFileWriter launch_room = floored_room(1, 4, 1);
  launch_room.add(door(200, kFloorTop - kPlaceholderHalf, "FarmDoor", "12,veldraneb,5+,1,1"));
  launch_room.add(door(1100, kFloorTop - kPlaceholderHalf, "FarmDoor", "1,veldraneb,20+,1,1"));
  return launch_room;
}

LevelFileWriter storm_control_room() {
  LevelFileWriter control_room = floored_room(1, 5, 1);
  control_room.add(door(200, kFloorTop - kPlaceholderHalf, "FarmDoor", "1,veldraneb,19+,1,1"));
  return control_room;
}

LevelFileWriter fire_fight_room() {
  LevelFileWriter fire_room({.width = 2, .height = 1, .map_x = 6, .map_y = 1, .cells = "1+1,2+1,", .area_row = kDemoAreaRow});
  add_shown_piece(fire_room, 1, -kFloorOverhang, kFireFloorTop, 2 * kRoomWidth + 2 * kFloorOverhang, 720 - kFireFloorTop,
                  demo_prop::ground);
  add_area_music(fire_room);
  fire_room.add(door(704, kFireFloorTop - kPlaceholderHalf, "FarmDoor", "16,veldraneb,5+,1,1"));
  // Each side marker's solid box hangs from its top edge, centred on its x: flush with the floor
  // where his death puts the platforms back.
  for (double x : {832.0, 1728.0}) {
    LevelRecord side_marker = named(kSideMarkerCode, x, kFireFloorTop, "0");
    side_marker.width = 256, side_marker.height = 16;
    fire_room.add(side_marker);
  }
  // By its left end: its bolts and its box reach from x 1120 to 1440, mid-floor.
  LevelRecord fire_trap = named(kTrapCode, 1120, kFireFloorTop - 24 + kSunkTrap, "3,0,0,0,0,0");
  fire_trap.width = 320, fire_trap.height = 48;
  fire_room.add(fire_trap);
  for (const double wall_left : {640.0 - kEdgeWallWidth, 1920.0}) {
    fire_room.add(named(kGateCode, wall_left + kEdgeWallWidth / 2, 200, "0"));
    fire_room.add(piece(kObstaclePieceCode, wall_left + kEdgeWallWidth / 2, kFireFloorTop / 2, kEdgeWallWidth, kFireFloorTop));
  }
  return fire_room;
}

constexpr double kStraitArenaDoor = 3600;

LevelFileWriter strait_arena_room() {
  LevelFileWriter strait6({.width = 3, .height = 1, .map_x = 6, .map_y = 1, .cells = "1+1,2+1,3+1,", .area_row = kStormSkyRow});
  add_floor(strait6, -kFloorOverhang, 3 * kRoomWidth + kFloorOverhang);
  add_area_music(strait6);
  // The arena saves no checkpoint of its own, and its intro plays once the protagonist is left of
  // x 1760 (the fight's story flag, which a checkpoint saved after it would keep, skipping the
  // fight): the door from the storm fortress brings him in at the right end, and a save statue a
  // step left of it, on the floor as the sixth room's statue stands, saves the checkpoint a death's
  // Try Again goes back to, the intro still to come.
  strait6.add(door(kStraitArenaDoor, kFloorTop - kPlaceholderHalf, "FarmDoor", "13,veldraneb,5+,1,1"));
  strait6.add(named(12, kStraitArenaDoor - 120, kFloorTop - object_type_row(type_id::Gadget).height / 2.0, "1"));
  strait6.add(zone(1300, kFloorTop, 32, 32, "5,0,0,0,Obrenn,1,1"));
  return strait6;
}

//     After the fight the closing scene moves on to "7+" (door 1), whose aftermath scene hides and
//     shows the rock at (176, 512); its door leads up through "1+" (darkness and tremors) and
//     "2+" to "3+", each clearing stray effects.
LevelFileWriter strait_aftermath_room() {
  LevelFileWriter strait7 = floored_room(1, 9, 1);
  strait7.add(door(600, kFloorTop - kPlaceholderHalf, "FarmDoor", "1,strait,1+,1,1"));
  strait7.add(prop(demo_prop::kAnimation, demo_prop::ground, 176, 512, 64, 64, "Back"));
  return strait7;
}

LevelFileWriter strait_way_room_1() {
  LevelFileWriter strait1 = floored_room(1, 1, 1);
  strait1.add(door(200, kFloorTop - kPlaceholderHalf, "FarmDoor", "1,strait,7+,1,1"));
  strait1.add(door(1000, kFloorTop - kPlaceholderHalf, "FarmDoor", "2,strait,2+,1,1"));
  return strait1;
}

LevelFileWriter strait_way_room_2() {
  LevelFileWriter strait2 = floored_room(1, 2, 1);
  strait2.add(door(200, kFloorTop - kPlaceholderHalf, "FarmDoor", "2,strait,1+,1,1"));
  strait2.add(door(1000, kFloorTop - kPlaceholderHalf, "FarmDoor", "3,strait,3+,1,1"));
  return strait2;
}

LevelFileWriter strait_way_room_3() {
  LevelFileWriter strait3 = floored_room(1, 3, 1);
  strait3.add(door(200, kFloorTop - kPlaceholderHalf, "FarmDoor", "3,strait,2+,1,1"));
  return strait3;
}

// The gas boss's room "26+", through door 17 of the storm fortress (x 1320): two screens wide and
// two high, his four floors at y 1184, 832, 640 and 448 (the middle three from x 800 to 1760 about
// the centre line at 1280), bystanders (actors 2 to 5, N_Usselt) on the floors, two blow-blocks on
// the second floor that catch him, and an electric trap on the third. His fight holds the view on
// x 640 to 1920, and past its sides the protagonist would count as leaving the room, which loads
// again without the fight: a wall from the room's top to the floor stands inside each side. Two
// planks left of the second floor lead up to it, steps right of it on to the third and fourth. The
// way in is the door at x 1850 on a ledge above the floor: walking left past x 1830 plays the
// arrival, whose scene starts the fight.
LevelFileWriter gas_challenge_room() {
  constexpr double kBottom = 1184, kFloorsLeft = 800, kFloorsRight = 1760, kLedge = 32, kHeight = 1440;
  constexpr double kViewLeft = 640, kViewRight = 1920;
  constexpr double kBlowBlockCode = 20;
  LevelFileWriter room({.width = 2, .height = 2, .map_x = 25, .map_y = 9, .cells = "1+,2+,16+,17+,", .area_row = kDemoAreaRow});
  const double width = 2 * kRoomWidth;
  add_shown_piece(room, 1, -kFloorOverhang, kBottom, width + 2 * kFloorOverhang, kFloorDepth, demo_prop::ground);
  for (double top : {832.0, 640.0, 448.0}) {
    add_shown_piece(room, 1, kFloorsLeft, top, kFloorsRight - kFloorsLeft, kLedge, demo_prop::ground);
  }
  for (double left : {kViewLeft, kViewRight - kEdgeWallWidth}) add_edge_wall(room, left, 0, kBottom);
  // A jump lifts the protagonist some 170 px: the planks rise 120 at a time, the second floor 112
  // above the upper one.
  for (double top : {1064.0, 944.0}) {
    arena_rooms::add_plank(room, kViewLeft + kEdgeWallWidth, top, kFloorsLeft - kViewLeft - kEdgeWallWidth);
  }
  const double step_left = kFloorsRight + 48, step_width = kViewRight - kEdgeWallWidth - step_left;
  for (double top : {736.0, 544.0}) add_shown_piece(room, 1, step_left, top, step_width, kLedge);
  for (double left : {-64.0, width}) add_shown_piece(room, 1, left, 0, 64, kHeight);
  add_area_music(room);
  // The way in is a ledge above the floor, so the protagonist walks off it into the arrival.
  constexpr double kEntryTop = 1100, kEntryLeft = 1776, kDoorX = 1850;
  add_shown_piece(room, 1, kEntryLeft, kEntryTop, kViewRight - kEdgeWallWidth - kEntryLeft, kLedge);
  room.add(door(kDoorX, kEntryTop - kPlaceholderHalf, "FarmDoor", "17,veldraneb,5+,1,1"));
  const std::pair<double, double> bystanders[] = {{1000, kBottom}, {1500, 832}, {1100, 640}, {1450, 448}};
  int actor = 2;
  for (const auto& [x, floor] : bystanders) {
    room.add(zone(x, floor - 48, 96, 96, "5,0,0,0,Usselt," + std::to_string(actor++) + ",1"));
  }
  // Two blow-blocks stacked on the second floor, each its picture's size (a gadget's), in one
  // group that springs back: a blast on their left sends them 400 px to the right (launched at
  // 400 px/s, braking at 200) and home again, through the boss's wait 144 px left of the centre
  // line. Only an obstacle ends the way home, so a kerb (a wall piece a quarter of a block high)
  // stands against the lower block's left side: without it they slide on to the room's wall. Being
  // no obstacle box, it leaves their push free. A bomb thrown at the blocks bounces back out of its
  // blast's reach of them; one dropped at the kerb (thrown up under the floor above) is in reach.
  constexpr double kBlockX = 1000, kKerb = 16;
  const double block = object_type_row(type_id::Gadget).height;
  for (int sub : {1, 2}) {
    room.add(named(kBlowBlockCode, kBlockX, 832 - block / 2 - block * (sub - 1), "26," + std::to_string(sub) + ",200,1,0,0,2,400,0,0"));
  }
  add_shown_piece(room, 1, kBlockX - block / 2 - kKerb, 832 - kKerb, kKerb, kKerb);
  // By its left end: from x 1464 to 1656 on the third floor.
  LevelRecord trap = named(kTrapCode, 1464, 640 - 24, "3,0,0,120,180,0");
  trap.width = 192, trap.height = 48;
  room.add(trap);
  return room;
}

// The second fortress's rooms past the storm fortress: door 14 (x 800) leads to the lunch room
// "27+", two screens high, with a fireball swinger swinging over its middle and a walker on its
// floor at the bottom (y 1280): its scene plays once the protagonist stands at x 400 or more and
// y 824 or lower, and its end hands the party over to the sword ally and sends him on to Harrik's
// path "28+", whose door 1 (x 200, where he arrives) leads on to door 1 of the sword boss's room
// "31+" (x 1500). That room is two screens wide; its arrival stands the player by the ally and its
// scene starts the fight, which the ally's sword wins. Door 15 (x 1000) of the storm fortress leads
// there too, the protagonist by the ally standing at x 1500 (who stands there only while the party
// has not come by Harrik's path).
// Apart on the area's map, so that no side or floor exit of another room leads into them.
LevelFileWriter lunch_room() {
  LevelFileWriter lunch({.width = 1, .height = 2, .map_x = 20, .map_y = 9, .cells = "1+,16+,", .area_row = kDemoAreaRow});
  constexpr double kLunchFloorTop = kFloorTop + 720;
  add_shown_piece(lunch, 1, -kFloorOverhang, kLunchFloorTop, kRoomWidth + 2 * kFloorOverhang, kFloorDepth, demo_prop::ground);
  add_area_music(lunch);
  lunch.add(door(200, kLunchFloorTop - kPlaceholderHalf, "FarmDoor", "14,veldraneb,5+,1,1"));
  lunch.add(enemy(38, 700, kLunchFloorTop - 330, 1, "0,90,0,30,96,0,150,0.5"));
  lunch.add(enemy(39, 1100, kLunchFloorTop, -1, "0"));
  return lunch;
}

LevelFileWriter harrik_path_room() {
  LevelFileWriter path = floored_room(1, 20, 13);
  path.add(door(200, kFloorTop - kPlaceholderHalf, "FarmDoor", "1,veldraneb,31+,1,1"));
  return path;
}

// The boss stands still at (2256, 576) and the ally ends the fight at y 576: the floor lies at
// their feet, so that the boss's shots, 84 px over them, pass over a crouch.
LevelFileWriter sword_boss_room() {
  LevelFileWriter sword({.width = 2, .height = 1, .map_x = 22, .map_y = 9, .cells = "1+,2+,", .area_row = kDemoAreaRow});
  constexpr double kSwordFloorTop = 576;
  add_shown_piece(sword, 1, -kFloorOverhang, kSwordFloorTop, 2 * kRoomWidth + 2 * kFloorOverhang, kFloorDepth, demo_prop::ground);
  add_area_music(sword);
  sword.add(door(1400, kSwordFloorTop - kPlaceholderHalf, "FarmDoor", "15,veldraneb,5+,1,1"));
  sword.add(door(1500, kSwordFloorTop - kPlaceholderHalf, "FarmDoor", "1,veldraneb,28+,1,1"));
  LevelRecord ally = zone(1500, kSwordFloorTop, 32, 32, "5,0,0,0,Harrik3,3,1");
  ally.condition = "-harrikpath_eastcon";
  sword.add(ally);
  return sword;
}

}  // namespace demo_rooms
