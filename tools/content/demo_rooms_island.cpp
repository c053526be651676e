// The island's rooms ("vesh"): the island town, its square, its laboratory, White's room, the shock
// machine's room, and the station's meeting room ("midway" 7+) through the island's left bank.

#include "tools/content/demo_rooms.h"

#include <string>
#include <utility>

#include "game/objects/object_type_table.h"
#include "tools/content/arena_rooms.h"
#include "tools/content/demo_room_kit.h"

namespace demo_rooms {
using namespace level_record;

namespace {
constexpr double kIslePoolLeft = 220, kIslePoolWidth = 420, kIslePoolBottom = 712;
// The island's story puts the protagonist on the bed at (656, 640) when he first arrives and when
// he comes back at night: a nook by the pool, 80 pixels below the right bank, holds that place, so
// that the scenes begin on open ground and not inside the bank.
constexpr double kIsleBedLeft = kIslePoolLeft + kIslePoolWidth, kIsleBedRight = 720, kIsleBedTop = 640;
constexpr double kIsleGround = kFloorTop + kFloorDepth / 2, kIsleShelfTop = 320, kIsleShelfDepth = 40;
constexpr double kWhiteFloorTop = 1376;
constexpr double kTownLabDoorX = 80, kLabDoorX = 1600;
// The laboratory's pedestal: the end scene stands him at (640, its top), his box half over its right
// edge, so that stepped down to the right and against it his feet stand inside the pickup's reach
// (the hand-over zone is 78 by 104, its point in its middle; placeholder_scenes.cpp's "veshfight2").
constexpr double kLabHandOverX = 640, kLabPedestalRight = kLabHandOverX + 8, kLabPedestalWidth = 64;
constexpr double kLabPedestalTop = kFloorTop - 52;
constexpr double kMachinePlankTop = 392, kMachinePlankWidth = 160, kPlankDepth = 8;
constexpr double kIsleStatueX = 820, kMachineStatueX = 280;

}  // namespace

// 11. The island town's room "vesh" 1+, through a door in the villager's room: a pool with a
//     biter lurking under the surface (it lunges at a swimmer in front of it), a walker with its
//     rider patrolling the floor, two spitters (one on a shelf, one of the second variant clinging
//     under it) and an empty shooter shell.
LevelFileWriter island_town_room() {
  LevelFileWriter isle({.width = 1, .height = 1, .map_x = 1, .map_y = 1, .cells = "1+,", .area_row = kDemoAreaRow});
  add_floor(isle, -kFloorOverhang, kIslePoolLeft);
  add_shown_piece(isle, 1, kIsleBedLeft, kIsleBedTop, kIsleBedRight - kIsleBedLeft, kFloorTop + kFloorDepth - kIsleBedTop,
                  demo_prop::ground);
  add_floor(isle, kIsleBedRight, kRoomWidth + kFloorOverhang);
  add_shown_piece(isle, 1, kIslePoolLeft, kIslePoolBottom, kIslePoolWidth, 40);
  isle.add(piece(10, kIslePoolLeft + kIslePoolWidth / 2, kFloorTop + 20, kIslePoolWidth, kWaterHeight));
  add_look(isle, demo_prop::water, kIslePoolLeft, kFloorTop + 20, kIslePoolWidth, kIslePoolBottom - kFloorTop - 20,
           "Front");
  add_area_music(isle);
  isle.add(door(120, kFloorTop - kPlaceholderHalf, "FarmDoor", "6,house,40+,1,1"));
  // The pool's bottom reaches on under the right bank's start; the creatures stand where the
  // loaded pieces' boxes are (a piece's box starts at its record's place).
  add_shown_piece(isle, 1, 745, kIslePoolBottom, 210, 40);
  isle.add(enemy(12, 600, 680, 1, "0"));
  add_shown_piece(isle, 1, 900, kIsleShelfTop - kIsleShelfDepth / 2, 240, kIsleShelfDepth);
  // A spitter's box is 32 pixels square standing on its place (its feet): it clings to what it
  // touches, the one on the shelf's top, the other under it, its box's top on the shelf's
  // underside. Each crawls its side of the shelf and turns at its ends, above the right bank's
  // doors (a spitter on the bank's floor would run into the protagonist there).
  constexpr double kSpitterSize = 32, kShelfUpperside = kIsleShelfTop - kIsleShelfDepth / 2,
                   kShelfUnderside = kIsleShelfTop + kIsleShelfDepth / 2;
  isle.add(enemy(14, 1040, kShelfUpperside, 1, "0,0"));
  isle.add(enemy(14, 1100, kShelfUnderside + kSpitterSize, -1, "0,1"));
  isle.add(enemy(13, 1150, kIsleGround, -1, "0"));
  isle.add(enemy(15, 1240, kIsleGround, -1, "0"));
  // 20. The helicopter ride to the island town: door 16 on the left bank (x 190, just short of the
  //     pool) leads to the village's room "5+" (its flag trigger marks the train ride as taken),
  //     where the ride plays on the re-entry and hands over to this room; here the town's
  //     conversation plays (Dunmo is actor 1, a sitting townsman beside), then the summon, each
  //     handing over to the town's room "3+" (train_ride_room, island_ally_room).
  isle.add(door(190, kFloorTop - kPlaceholderHalf, "FarmDoor", "16,house,5+,1,1"));
  LevelRecord ride_taken = piece(24, 190, kFloorTop - 100, 64, 200);
  ride_taken.text = "train,0";
  isle.add(ride_taken);
  isle.add(zone(440, kFloorTop - 48, 32, 32, "13,vesh_line_demo"));
  isle.add(zone(480, kFloorTop - 48, 32, 32, "13,vesh_line_demo2"));
  isle.add(zone(960, kFloorTop - 48, 96, 96, "5,0,0,0,Dunmo,1,-1"));
  isle.add(zone(1020, kFloorTop - 48, 96, 96, "5,0,0,0,Pimbrel,5,1"));
  isle.add(door(880, kFloorTop - kPlaceholderHalf, "FarmDoor", "14,vesh,5+,1,1"));
  // Where he stands for door 14 (its Down reaches 854 to 906), a flag trigger marks the soldiers'
  // fight as come to ("fightsoldiers"), as the story does before the town: the town's first entry
  // then plays the fight's opening, which saves the checkpoint at its door.
  LevelRecord fight_ahead = piece(24, 848, kFloorTop - 100, 64, 200);
  fight_ahead.text = "fightsoldiers,1";
  isle.add(fight_ahead);
  // A save statue on the right bank between its doors 10 and 14 (the final battle's and the
  // town's), where the pool's crossing lands: nothing on the way from the start room saves, so a
  // checkpoint here keeps the crossing behind a player whom the town's soldiers or the final
  // battle beat (Try Again starts him here). It stands on the floor, as the statue answers Down
  // from the line of its bottom edge, within its picture's width of its middle: 784 to 856, clear
  // of the doors' reach (up to 786 and from 854 on) but for their last two pixels.
  isle.add(named(12, kIsleStatueX, kFloorTop - object_type_row(type_id::Gadget).height / 2.0, "1"));
  // 18. The final battle's room "descent" 10+, through door 10 on the island's right bank: two
  //     screens wide and two high, its floor at y 1328. The first entry plays the opening scene,
  //     saves a checkpoint and builds the final boss, which rises in its first opening and, once
  //     the scene has handed the fight over, idles, plants its enemies and deals its attacks.
  isle.add(door(760, kFloorTop - kPlaceholderHalf, "FarmDoor", "10,descent,10+,1,1"));
  isle.add(door(40, kFloorTop - kPlaceholderHalf, "FarmDoor", "18,midway,7+,1,1"));
  return isle;
}

// 19. The island town's room "vesh" 5+, through door 14 on the island's right bank (over dry
//     ground: the pool spans x 220 to 640): two screens of town floor with two soldiers and two
//     shield soldiers (one of each remembered once beaten), and two flag triggers past the door
//     that start the town fight's kill quota as its scene would: beating three of them ends it.
//     The first soldier runs at whoever comes in at once, so the triggers lie the first step off
//     the door (out of the reach of its Down, x 174 to 226): the counter is up before any soldier
//     can be beaten. The fight's opening scene (which the island's door 14 asks for) runs once
//     (its "postlab" key): it saves the checkpoint at the door, before the triggers, so a Try
//     Again walks over them again, and starts the quota itself a second in. The story marks the
//     soldiers' fight as reached ("-fightsoldiers", which start point 12 gives): a third trigger,
//     the step after the
//     counter's, marks it, and none of them is laid once it is, so after the win (whose end
//     removes the quota's keys) the way back in to the two soldiers left starts no count that
//     could never end.
LevelFileWriter island_square_room() {
  LevelFileWriter town({.width = 2, .height = 1, .map_x = 2, .map_y = 1, .cells = "1+1,2+1,", .area_row = kDemoAreaRow});
  // The floor under both screens, centred on its record as the game lays every piece.
  add_floor(town, -kFloorOverhang, 2 * kRoomWidth + kFloorOverhang);
  // Walls at both ends keep the fight in the town: past its far end no room lies, and its near
  // end opens onto the island's right bank, from where the way back in starts the room again,
  // its beaten soldiers standing once more (a shield soldier's push-back carried him off there).
  // Door 14 is the way to the island; a walk off the island's right bank still comes in, beside
  // the near wall.
  for (const double left : {0.0, 2 * kRoomWidth - kEdgeWallWidth}) add_edge_wall(town, left, 0, kFloorTop);
  add_area_music(town);
  town.add(door(200, kFloorTop - kPlaceholderHalf, "FarmDoor", "14,vesh,1+,1,1"));
  // Door 20, by the way in, to the laboratory (vesh 4+), which the fight's end scene takes him to.
  town.add(door(kTownLabDoorX, kFloorTop - kPlaceholderHalf, "FarmDoor", "20,vesh,4+,1,1"));
  // The count first: the kill-rate notice that the second key brings up would make it at 0. With
  // it the laboratory's first step ("postlab" 0, which the opening's set-up inserts): without it
  // the laboratory would read its absence as that step on every pass and start its scene after
  // the hand-over again and again, never handing the protagonist back.
  for (const auto& [x, key] : {std::pair{232.0, "murderrate,3"}, std::pair{248.0, "postlab,0"},
                               std::pair{264.0, "murderrate2,1"}, std::pair{296.0, "-fightsoldiers,1"}}) {
    LevelRecord quota = piece(24, x, kFloorTop - 100, 32, 200);
    quota.text = key;
    quota.condition = "-fightsoldiers";
    town.add(quota);
  }
  town.add(enemy(16, 900, kIsleGround, -1, "9"));
  town.add(enemy(17, 1300, kIsleGround, -1, "9"));
  town.add(enemy(16, 1700, kIsleGround, -1, "0"));
  town.add(enemy(17, 2100, kIsleGround, -1, "0"));
  return town;
}

// 19b. The town's laboratory "vesh" 4+: two screens of floor, where the fight's end scene brings
//      the protagonist and stands him on a low pedestal (its "place" cue). There the scene hands
//      over the upgraded wrench (its "galvawrench" cue: the room's code leaves the pickup where he
//      stands and raises "wrenchplus" to 2, then plays the scene after the laboratory). An item is
//      taken at the foot of its zone, and this one reaches half a zone's height below the place it
//      is left at: the pedestal is that high, the wrench's sign stands over its right foot, and a
//      step down off it takes the upgrade. Door 20 leads back to the town beside its door to the
//      island.
LevelFileWriter island_lab_room() {
  LevelFileWriter lab = floored_room(2, 12, 1);
  add_shown_piece(lab, 1, kLabPedestalRight - kLabPedestalWidth, kLabPedestalTop, kLabPedestalWidth, kFloorTop - kLabPedestalTop);
  add_look(lab, demo_prop::wrench, kLabPedestalRight, kFloorTop - 200, 64, 64);
  lab.add(door(kLabDoorX, kFloorTop - kPlaceholderHalf, "FarmDoor", "20,vesh,5+,1,1"));
  return lab;
}

// 21. The island's room "vesh" 14+, through door 17 at the villager's room's right end: its flag
//     trigger starts the island's story at the white scene ("vesh" 24; a visit to the island
//     first has already set it to 2, and then the room only plays its entry). Three screens wide
//     and two high, the floor where the scene places the protagonist (x 3838, y 1344): the
//     white scene (white_scene()) walks him into the middle screen, whose gates pen White's
//     fight inside the reach from which the room sends him on (arena_rooms::add_white_gates).
LevelFileWriter white_fight_room() {
  LevelFileWriter white_room(
      {.width = 3, .height = 2, .map_x = 1, .map_y = 3, .cells = "1+,2+,3+,16+,17+,18+,", .area_row = kDemoAreaRow});
  add_shown_piece(white_room, 1, -kFloorOverhang, kWhiteFloorTop, 3 * kRoomWidth + 2 * kFloorOverhang, kFloorDepth,
                  demo_prop::ground);
  add_area_music(white_room);
  white_room.add(door(200, kWhiteFloorTop - kPlaceholderHalf, "FarmDoor", "17,house,40+,1,1"));
  arena_rooms::add_white_gates(white_room, kWhiteFloorTop);
  white_room.add(door(700, kWhiteFloorTop - kPlaceholderHalf, "FarmDoor", "19,vesh,29+,1,1"));
  return white_room;
}

// 21b. The boss room "vesh" 29+, through door 19 in room 14+: two screens of floor under the
//      shock machine, which the room builds at every entry and hangs from its rail. The fight's
//      camera holds on the machine (x 1280): a floor beyond the view it holds would be walked off
//      as an edge exit, loading the room again over its machine.
LevelFileWriter shock_machine_room() {
  constexpr int kMachineScreens = 2;
  LevelFileWriter machine_room = floored_room(kMachineScreens, 6, 1);
  machine_room.add(door(200, kFloorTop - kPlaceholderHalf, "FarmDoor", "19,vesh,14+,1,1"));
  //      Door 20 there leads back to "32+", whose door 20 brings the protagonist here with the
  //      fight prepared. Two flash tiles on the floor light under a wrench swing and power the
  //      drum, and the drum's bolt (id 2) at chest height under it charges it, a strike a turn.
  machine_room.add(door(360, kFloorTop - kPlaceholderHalf, "FarmDoor", "20,house,32+,1,1"));
  //      A save statue between the two doors (its Down reaches 244 to 316, theirs end at 226 and
  //      begin at 334): the way in by the fights room's door, which prepares the fight before the
  //      island's story, passes no checkpoint from the start room on, and a player the machine
  //      beats tries again here.
  machine_room.add(named(12, kMachineStatueX, kFloorTop - object_type_row(type_id::Gadget).height / 2.0, "1"));
  for (const double x : {900.0, 1660.0}) machine_room.add(prop("5", 1, x, kFloorTop - kPlaceholderHalf, 64, 64, "Sprites"));
  //      The machine's two levers hang at (758, 224) and (1802, 224), out of reach of any swing
  //      from the floor (a full jump's feet stop at y 373): a plank under each, jumped onto from
  //      the floor, brings a standing swing up to its lever.
  for (const double x : {758.0, 1802.0}) {
    machine_room.add(piece(6, x, kMachinePlankTop + kPlankDepth / 2, kMachinePlankWidth, kPlankDepth));
    add_look(machine_room, demo_prop::plank, x - kMachinePlankWidth / 2, kMachinePlankTop, kMachinePlankWidth, kPlankDepth,
             "Sprites");
  }
  machine_room.add(named(2, 1280, kFloorTop - kPlaceholderHalf, "2"));
  // No room lies beyond either side on the map: walking off an edge would load the room again
  // over the machine the room builds at its entry.
  for (const double left : {0.0, kMachineScreens * kRoomWidth - kEdgeWallWidth}) add_edge_wall(machine_room, left, 0, kFloorTop);
  return machine_room;
}

// 21. The station's meeting room "midway" 7+, through door 18 at the left bank's end, beside the
//     door from the villager's room (on the right bank the walker, which patrols it, shoves a
//     protagonist waiting at a door into the pool): three screens wide; the first entry plays
//     the meeting, in which the worm rises out of its hole, swims past, whines and cracks the
//     moon, and the station starts to lose its air. Each screen is a camera zone of its own, so
//     the view follows him into the third (with one zone for the room it kept the first two, and
//     walking on past x 2560 loaded the room again).
//     The worm rises where its Parts put it (its body settles about x 1860 near the top, its hand
//     reaches down to x 940 on the floor) and its lunge cracks the moon in the window whose debris
//     bursts from x 960 to 1088: the meeting's scene slides the view over them. Pimbrel (scene
//     actor 1), whose line the meeting ends with, stands on the floor beside the door.
LevelFileWriter station_meeting_room() {
  constexpr double kMoonX = 1024, kMoonY = 420, kMoonSize = 200;
  constexpr int kMoonFrame = 86;
  LevelFileWriter meeting = floored_room(3, 5, 1, true);
  meeting.add(door(200, kFloorTop - kPlaceholderHalf, "FarmDoor", "18,vesh,1+,1,1"));
  meeting.add(prop("10", kMoonFrame, kMoonX, kMoonY, kMoonSize, kMoonSize, "Back"));
  meeting.add(zone(360, kFloorTop, 96, 96, "5,0,0,0,Pimbrel,1,1"));
  return meeting;
}

// The island's room "3+", where the town's scenes of room "1+" hand over: a floor, the ally (actor
// 3) who speaks its line on each of the demo's two arrivals, the door (number 16) back to "1+",
// and the story flag that asks for the summon there.
// Two screens wide: the island's story wakes the protagonist at x 1700 and walks him on past
// x 2268, beyond the first screen.
LevelFileWriter island_ally_room() {
  LevelFileWriter room = floored_room(2, 10, 1);
  room.add(door(300, kFloorTop - kPlaceholderHalf, "FarmDoor", "16,vesh,1+,1,1"));
  room.add(zone(600, kFloorTop - 48, 32, 32, "13,vesh_summon_demo"));
  room.add(zone(760, kFloorTop - 48, 96, 96, "5,0,0,0,Pimbrel,3,-1"));
  return room;
}

}  // namespace demo_rooms
