// The tutorial rooms of the house area, "29+" to "36+" and "56+": the start room, the jumps room (the hub of the
// first area's doors), climbing, fighting, puzzles, boxes and blocks, resting and lifts.

#include "tools/content/demo_rooms.h"

#include <string>

#include "game/objects/object_type_table.h"
#include "tools/content/demo_room_kit.h"
#include "tools/content/dialogue_file_writer.h"

namespace demo_rooms {
using namespace level_record;

namespace {
constexpr double kPoolLeft = 960, kPoolWidth = 240, kPoolBottom = 700;
constexpr double kHighWallLeft = 640, kHighWallTop = kFloorTop - 240;
// Two of the first area's enemies on a shelf over the room's far end, out of the route's way: a
// leaping charger wandering along it (it turns at the shelf's lip and at the room's edge) and a
// crawler creeping on it. The arm gun's shots reach them from the floor. The shelf ends at the
// room's right edge, where the view stops: the crawler turns only at its surface's end, and on a
// shelf running on past the edge it crept out of sight and out of the shots' reach.
constexpr double kShelfLeft = 1000, kShelfTop = kFloorTop - 260, kLipHeight = 32;
// The start room's cellar floor, and its door well away from where a New Game+ begins.
constexpr double kCellarFloorTop = 1312, kCellarDoorX = 320;

}  // namespace

// 1. The start room, where the opening scene plays and a new game begins: a wall whose top is a
//    ledge behind the start, a platform above the floor, and the wrench's item zone ahead. Under it
//    a cellar, a screen of its own for the camera (cell 16, group 2), whose floor holds the place a
//    New Game+ begins at (x 1216, his feet at y 1312).
LevelFileWriter tutorial_start_room() {
  LevelFileWriter start({.width = 1, .height = 2, .map_x = 1, .map_y = 1, .cells = "1+,16+2,", .area_row = kDemoAreaRow});
  add_floor(start, -kFloorOverhang, kRoomWidth + kFloorOverhang);
  add_shown_piece(start, 1, 96, kFloorTop - 160, 128, 160);
  start.add(piece(6, 420, kFloorTop - 120, 192, 8));
  add_look(start, demo_prop::plank, 324, kFloorTop - 124, 192, 8, "Sprites");
  start.add(zone(300, kFloorTop, 32, 32, "1"));
  // The room's sound loop: the wind placeholder of the pack, 4 dB, at its own speed.
  start.add(zone(64, 64, 32, 32, "10,music03,8,1,0,0"));
  add_area_music(start);
  add_item_zone(start, 760, kWrenchItem, kWrenchCaption, demo_prop::wrench);
  add_look(start, demo_prop::arrow, 1150, kFloorTop - 96, 64, 96);

  // A door back from the sixth room stands at the start room's far side.
  start.add(door(1000, kFloorTop - kPlaceholderHalf, "FarmDoor", "1,house,34+,1,1"));

  // The cellar: walled in beyond both sides of its screen, and its way out a door to the village
  // street, as the jumps room's door 2 is (the street's door 2 leads on to the jumps room).
  add_shown_piece(start, 1, -kFloorOverhang, kCellarFloorTop, kRoomWidth + 2 * kFloorOverhang, kRoomHeight * 2 - kCellarFloorTop,
                  demo_prop::ground);
  add_edge_wall(start, -kEdgeWallWidth, kRoomHeight, kCellarFloorTop);
  add_edge_wall(start, kRoomWidth, kRoomHeight, kCellarFloorTop);
  start.add(door(kCellarDoorX, kCellarFloorTop - kPlaceholderHalf, "FarmDoor", "2,house,2+,1,1"));
  return start;
}

// 2. Running and jumping: a block to jump over, then a tall wall with a ledge to hang from,
//    leap away from (a wall jump) and climb, and a drop on its far side.
LevelFileWriter tutorial_jumps_room() {
  LevelFileWriter jumps = demo_room(2);
  add_floor(jumps, -kFloorOverhang, kRoomWidth + kFloorOverhang);
  add_area_music(jumps);
  add_shown_piece(jumps, 1, 360, kFloorTop - 48, 96, 48);
  add_shown_piece(jumps, 1, jumps_room::kWallLeft, kFloorTop - jumps_room::kWallHeight, jumps_room::kWallRight - jumps_room::kWallLeft,
                  jumps_room::kWallHeight);
  add_look(jumps, demo_prop::arrow, kRoomWidth - 64, kFloorTop - 96, 64, 96);
  jumps.add(door(jumps_room::kLifts, kFloorTop - kPlaceholderHalf, "FarmDoor", "1,house,36+,1,1"));
  jumps.add(door(jumps_room::kDesert25, kFloorTop - kPlaceholderHalf, "FarmDoor", "12,desert,25+,1,1"));
  jumps.add(door(jumps_room::kSoldierCamp, kFloorTop - kPlaceholderHalf, "FarmDoor", "14,desert,18+,1,1"));
  jumps.add(door(jumps_room::kCredits, kFloorTop - kPlaceholderHalf, "FarmDoor", "25,house,25+,1,1"));
  jumps.add(door(jumps_room::kMassArena, kFloorTop - kPlaceholderHalf, "FarmDoor", "27,house,27+,1,1"));

  jumps.add(door(jumps_room::kBridge, kFloorTop - kPlaceholderHalf, "FarmDoor", "5,blocky,5+,1,1"));

  // 19b. The first area's village square ("blocky" "12+") at night, through door 13 of the jumps
  //      room: a flag trigger at the door puts "village17" at 11, so the square turns blue and
  //      builds the arena boss, dormant and greyed, and switches its fight on; walking across the
  //      square starts the boss's introduction, whose end wakes the boss for the fight. A trigger
  //      fires while the protagonist's feet are inside it (its box tested 48 pixels lower); this one
  //      lies where his feet stand as he takes the door, so that every way into the square passes
  //      through it: walked in on the floor, or come down by the door from a leap off the tall wall
  //      (a strip short of the door once let that leap pass over it in the air, and the square had
  //      no night and no fight). The way on east over the wall, which comes down past the door's
  //      reach, sets nothing: the night belongs to the square's door.
  LevelRecord night = piece(24, jumps_room::kSquare - jumps_room::kNightHalfWidth, jumps_room::kNightFeetFrom - 48,
                            2 * jumps_room::kNightHalfWidth, kFloorTop + 40 - jumps_room::kNightFeetFrom);
  night.text = "village17,11";
  jumps.add(night);
  jumps.add(door(jumps_room::kSquare, kFloorTop - kPlaceholderHalf, "FarmDoor", "13,blocky,12+,1,1"));
  // A save statue on the tall wall's top, where the climb leaves him: the fights past the wall (the
  // square's and the fighters' arena's) save nothing before them, and Down here keeps a checkpoint
  // a few steps from their doors for a death's Try Again.
  jumps.add(named(12, jumps_room::kWallStatue, kFloorTop - jumps_room::kWallHeight - object_type_row(type_id::Gadget).height / 2.0, "1"));

  jumps.add(door(jumps_room::kVillage, kFloorTop - kPlaceholderHalf, "FarmDoor", "2,house,2+,1,1"));
  return jumps;
}

// 3. A low roof to crawl under, a ladder up a high wall, and a pool beyond it to swim in.
LevelFileWriter tutorial_climbs_room() {
  LevelFileWriter climbs = demo_room(3);
  add_floor(climbs, -kFloorOverhang, kPoolLeft);
  add_floor(climbs, kPoolLeft + kPoolWidth, kRoomWidth + kFloorOverhang);
  add_shown_piece(climbs, 1, kPoolLeft, kPoolBottom, kPoolWidth, 40);
  add_area_music(climbs);
  add_shown_piece(climbs, 1, 260, kFloorTop - 190, 200, 140, demo_prop::roof);
  add_shown_piece(climbs, 1, kHighWallLeft, kHighWallTop, 200, 240);
  // The ladder stands against the wall's left face, and a plank at its top takes the protagonist
  // over onto the wall. Other pieces are centred on their position; the ladder's marker hangs from
  // its top-left corner, as the climb reads it (its centre line 32 pixels right of its x, its top
  // at its y), so it lies over the ladder drawn there.
  climbs.add(piece(22, kHighWallLeft - 64, kHighWallTop, 64, 240, "Back"));
  add_look(climbs, demo_prop::ladder, kHighWallLeft - 64, kHighWallTop, 64, 240);
  climbs.add(piece(6, kHighWallLeft - 48, kHighWallTop + 4, 96, 8));
  add_look(climbs, demo_prop::plank, kHighWallLeft - 96, kHighWallTop, 96, 8, "Sprites");
  // A water body's y is its surface line.
  climbs.add(piece(10, kPoolLeft + kPoolWidth / 2, kFloorTop + 20, kPoolWidth, kWaterHeight));
  add_look(climbs, demo_prop::water, kPoolLeft, kFloorTop + 20, kPoolWidth, kPoolBottom - kFloorTop - 20, "Front");
  return climbs;
}

// 4. The arm gun's bombs, boxes to hit, two enemies on a shelf, spikes that hurt, a workbench
//    and a schematic to collect.
LevelFileWriter tutorial_fights_room() {
  LevelFileWriter fights = demo_room(4);
  add_floor(fights, -kFloorOverhang, kRoomWidth + kFloorOverhang);
  add_area_music(fights);
  // The bombs' zone reaches from the room's left side, where he comes in from the climbs room
  // (its pool's jump lands him some 70 px in), to 320: Down takes them wherever the arrow shows
  // over him there, and the ceremony stands him under their sign (x 160).
  add_item_zone(fights, 160, kBombItem, kBombCaption, demo_prop::arm_gun, kFloorTop, 2 * 160);
  for (double x : {380.0, 440.0}) fights.add(named(3, x, kFloorTop - 32, "0"));
  add_shown_piece(fights, 1, kShelfLeft, kShelfTop, kRoomWidth - kShelfLeft, 40);
  add_shown_piece(fights, 1, kShelfLeft, kShelfTop - kLipHeight, 16, kLipHeight);
  fights.add(enemy(2, 1180, kShelfTop, -1, "0"));
  fights.add(enemy(3, 1080, kShelfTop, -1, "0"));
  // The hazard the protagonist's hurt test looks for is a piece of code 8 (a hidden prop showing
  // frame 7 of "a"); a code-11 piece is an effect that nothing tests.
  fights.add(piece(8, 920, kFloorTop - 12, 96, 24));
  add_look(fights, demo_prop::spikes, 872, kFloorTop - 24, 96, 24, "Sprites");
  // The schematic makes the quick grip's recipe (craft row 7) known, so the bench lists three
  // recipes of three names: the spring coil and the iron plate it offers from the start, and this.
  LevelRecord schematic = named(96, 1060, kFloorTop - 40, std::to_string(kSchematicName) + ",7");
  fights.add(schematic);
  // The protagonist stands at the bench when his feet are on its bottom edge: the bench stands on
  // the floor like the chests.
  LevelRecord bench = named(90, 1180, kFloorTop - kGadgetHalf, "0");
  bench.width = 128;
  fights.add(bench);
  // A prop that shows only once the story flag "demo_flag" is set.
  LevelRecord flagged = prop(demo_prop::kAnimation, demo_prop::crate, 640, 300, 64, 64);
  flagged.condition = "demo_flag";
  fights.add(flagged);
  // 21c. Door 20 of "32+" (x 760) leads to the boss room too; its flag trigger leaves the fight
  //      prepared ("vesh" 15, as the three keys would) while the island's story has not begun.
  fights.add(door(760, kFloorTop - kPlaceholderHalf, "FarmDoor", "20,vesh,29+,1,1"));
  // The trigger's box starts at its record's place: it spans the door's whole reach, so that
  // wherever he stands at the door he is inside it.
  LevelRecord prepared = piece(24, 760 - kPlaceholderHalf, kFloorTop - 100, 2 * kPlaceholderHalf, 200);
  prepared.text = "vesh,15";
  fights.add(prepared);
  return fights;
}

// 5. A chest to open, a gate that a cog opens with a wrench spin and that closes again, and two
//    hard rocks that the arm gun's bombs break (and that stay broken).
LevelFileWriter tutorial_puzzles_room() {
  LevelFileWriter puzzles = demo_room(5);
  add_floor(puzzles, -kFloorOverhang, kRoomWidth + kFloorOverhang);
  add_area_music(puzzles);
  LevelRecord chest = named(kChestCode, 220, kFloorTop - kGadgetHalf, "1", "Back");
  chest.width = 1;
  puzzles.add(chest);
  puzzles.add(named(kCogCode, 480, kFloorTop - 96, "1"));
  puzzles.add(named(kGateCode, 600, kFloorTop - kGadgetHalf, "1,400,270,0,120,0,0,0"));
  for (double x : {860.0, 924.0}) {
    LevelRecord rock = named(kBoulderBCode, x, kFloorTop - 32, "0");
    rock.width = rock.height = 64;
    puzzles.add(rock);
  }
  // Ambient gadgets: a gas cloud the protagonist walks through, a perching bird a stomp or an
  // attack startles, a spring-mounted target to knock about, and a guide fly.
  // Its colour number packs 0xBBGGRR: 0x60D080, a pale green.
  LevelRecord gas = named(kGasCloudCode, 360, kFloorTop - 80, "6344832");
  gas.width = gas.height = 160;
  puzzles.add(gas);
  LevelRecord bird = named(kBirdCode, 760, kFloorTop - 16, "0");
  bird.width = bird.height = 32;
  puzzles.add(bird);
  puzzles.add(named(kSpringTargetCode, 700, kFloorTop - 200, "0,0,0,0,0,0,0"));
  puzzles.add(named(kGuideFlyCode, 300, kFloorTop - 160, "0"));
  // A help zone at the room's entrance: picture 1 of "Help 0" over the protagonist's head, with a
  // tapped and a held button.
  LevelRecord help = named(kHelpBubbleCode, 0, kFloorTop - 300, "0,1,0,0,1+0+1,2+48+2");
  help.width = 180, help.height = 300;
  puzzles.add(help);

  // A door at the puzzle room's far side leads to the boxes and blocks room.
  puzzles.add(door(1100, kFloorTop - kPlaceholderHalf, "FarmDoor", "1,house,56+,1,1"));
  return puzzles;
}

// 56+, the boxes and blocks room (numbered apart from the sequence above, which other rooms
// continue): a key box beside a locked chest, a breakable and a heavy box, a cog that spins a
// wheel with two cars until it locks for good, a chain of red blocks, a hatch, and a blow-block
// door that the arm gun's blasts shove along to the wall.
LevelFileWriter tutorial_boxes_room() {
  LevelFileWriter boxes = demo_room(7);
  add_floor(boxes, -kFloorOverhang, kRoomWidth + kFloorOverhang);
  add_area_music(boxes);
  boxes.add(door(100, kFloorTop - kPlaceholderHalf, "FarmDoor", "1,house,33+,1,1"));
  boxes.add(named(kKeyBoxCode, 200, kFloorTop - kPlaceholderHalf));
  LevelRecord locked_chest = named(kLockedChestCode, 300, kFloorTop - kGadgetHalf, "2", "Back");
  locked_chest.width = 1;
  boxes.add(locked_chest);
  boxes.add(named(kBreakableBoxCode, 380, kFloorTop - kPlaceholderHalf));
  boxes.add(named(kHeavyBoxCode, 450, kFloorTop - kPlaceholderHalf));
  boxes.add(named(kCogCode, 540, kFloorTop - 96, "56"));
  boxes.add(named(kWheelCode, 640, kFloorTop - 200, "56,90,45,2,60,1,1,0,0,0+180"));
  for (double y : {kFloorTop - 32, kFloorTop - 96}) {
    boxes.add(named(kRedBlockCode, 760, y, "0,1"));
  }
  boxes.add(named(kHatchCode, 860, kFloorTop - 32, "56"));
  for (int sub : {1, 2}) {
    boxes.add(named(kSlidingBlockCode, 960, kFloorTop - 32 - 64 * (sub - 1), "56," + std::to_string(sub) + ",200,0,0,0,2,400,0,1"));
  }
  add_shown_piece(boxes, 1, 1200, kFloorTop - 240, 80, 240);
  return boxes;
}

// 6. Places to use: a sign, a bed, a key and a padlock, a save statue, a door back to the start
//    room, a train (its first ride goes to "veldrane" 43+, whose train comes back here) and, at
//    the far end, a place gadget that fades back to the start room.
LevelFileWriter tutorial_rests_room() {
  LevelFileWriter rests = demo_room(6);
  add_floor(rests, -kFloorOverhang, kRoomWidth + kFloorOverhang);
  add_area_music(rests);
  rests.add(door(120, kFloorTop - kPlaceholderHalf, "FarmDoor", "1,house,29+,1,1"));
  rests.add(zone(260, kFloorTop - 32, 64, 64, "5," + std::to_string(kDemoSignText) + ",-200,-200"));
  add_look(rests, demo_prop::arrow, 228, kFloorTop - 96, 64, 64);
  rests.add(zone(400, kFloorTop - 40, 128, 80, "3,0"));
  add_look(rests, demo_prop::crate, 336, kFloorTop - 40, 128, 40);
  rests.add(named(10, 520, kFloorTop - 40));
  rests.add(named(11, 620, kFloorTop - 48));
  // The statue answers Down while the protagonist's feet are on the line of its bottom edge: it
  // stands on the floor (a gadget's picture is its type's size, its hot spot in the middle).
  rests.add(named(12, 760, kFloorTop - object_type_row(type_id::Gadget).height / 2.0, "1"));
  // The train leaves to the left: its door and cars are mirrored (their widths negative). A train
  // door is boarded standing on the line of its bottom edge, so it stands on the floor as the
  // statue does.
  LevelRecord train_door = named(71, 940, kFloorTop - kGadgetHalf, "1,veldrane,43+,1,1,-1");
  train_door.width = -128;
  rests.add(train_door);
  LevelRecord car = named(67, 1068, kFloorTop - kPlaceholderHalf, "0");
  car.width = -128, car.height = 64;
  rests.add(car);
  LevelRecord place = piece(15, 1240, kFloorTop - 60, 64, 120);
  place.text = "house,29+,1,0";
  rests.add(place);

  rests.add(door(1170, kFloorTop - kPlaceholderHalf, "FarmDoor", "2,house,40+,1,1"));
  return rests;
}

// 8. Pulleys and lifts room ("36+"; the boxes' and wheels' room is "56+"): a track
//    pulley and a rope pulley to hang from with the wrench, a polarity bar with its switch, a
//    tesla coil that powers a lift while the charged protagonist stands near it, an electric
//    trap that the cog switches off for good, and an elevator with a door, its stop markers and
//    a call marker. A door in the second room leads here, and one here leads back.
LevelFileWriter tutorial_lifts_room() {
  LevelFileWriter lifts = demo_room(8);
  add_floor(lifts, -kFloorOverhang, kRoomWidth + kFloorOverhang);
  add_area_music(lifts);
  lifts.add(door(80, kFloorTop - kPlaceholderHalf, "FarmDoor", "1,house,30+,1,1"));
  lifts.add(door(300, kFloorTop - kPlaceholderHalf, "FarmDoor", "17,house,18+,1,1"));
  // Pulleys are wrench points (code 2) whose text gives the form: a track 240 long at 0 degrees,
  // 120 px/s; a rope 160 deep, sinking 80 px/s, rising at 120, recorded under 1.
  lifts.add(named(kBoltCode, 200, 260, "0,0,120,240"));
  lifts.add(named(kBoltCode, 560, 200, "0,120,80,160,0,1,1"));
  LevelRecord bar = named(kRailCode, 640, 420, "0");
  bar.width = 128;
  lifts.add(bar);
  lifts.add(named(33, 760, kFloorTop, "0"));
  // The coil powers channel 1 within 384 pixels; the lift on channel 1 rises 160 pixels.
  lifts.add(named(34, 880, kFloorTop - 64, "1,0,0"));
  LevelRecord lift = named(35, 960, kFloorTop - 16, "1,0,200,270,160,120,240");
  lift.width = 96, lift.height = 16;
  lifts.add(lift);
  // The trap lies along the floor from x 944 to 1136, put by its left end as its bolts are laid;
  // the cog names it (its trigger text is "2,roadblock").
  LevelRecord trap = named(28, 944, kFloorTop - 24, "2,0,0,120,180,0");
  trap.width = 192, trap.height = 48;
  lifts.add(trap);
  lifts.add(named(kCogCode, 1100, kFloorTop - 160, "2"));
  // The elevator 5, its door, its two stops and a call marker at the floor.
  // The cabin's floor is 192 below its top, and it rests 128 above a stop's middle.
  lifts.add(named(42, 1160, kFloorTop - 192, "5,0", "Back"));
  lifts.add(named(43, 1120, kFloorTop - 176, "5"));
  for (double y : {kFloorTop - 64, kFloorTop - 364}) lifts.add(piece(21, 1224, y, 128, 32));
  LevelRecord call = piece(25, 1000, kFloorTop - 32, 64, 64);
  call.text = "5";
  lifts.add(call);
  return lifts;
}

}  // namespace demo_rooms
