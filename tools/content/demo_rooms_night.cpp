// The first area's night ("blocky": the bridge, the village square and the craft ride), the jetty of the
// house area and the desert's wake-up room that the night leads to.

#include "tools/content/demo_rooms.h"

#include "tools/content/demo_room_kit.h"

namespace demo_rooms {
using namespace level_record;

namespace {
// The door's ledge reaches the first pillar column's solid (x 256): a gap between them would be a
// pit 60 px deep where a step off the ledge, as a pillar sways up, stands him below the column's
// side.
constexpr double kBridgeFloorTop = 700, kBridgeLedgeTop = 640, kBridgeLedgeRight = 256;
//      The square's ground lies at y 352: from x 448 on it is the lift floor that the room
//      makes on every load (an 896-wide box on the boss's back, which the boss flings and the
//      defeat lands back at 352), so the level's ground ends there, over the pit the boss
//      sleeps in. The spear comes up through the lift floor with its bolt at chest height.
//      The square is two screens wide: after the fight the companion's scene walls the way
//      back off (x 384) and the night goes on to the right, where walking past x 1696 starts
//      the ride out to "13+". The fight holds the view on x 256 to 1536, and past its right
//      side the protagonist would count as leaving the room, which loads again without the
//      fight: right of the lift floor (x 1344) the ground is a high ledge, its top at y 160,
//      where the bottom of the arena's right wall (x 1344 to 1408, from above the ceiling down to
//      y 160) comes, so the walled fight keeps him out. Two steps from x 1248 (where the
//      one-screen square had its edge wall, 64 px a step) lead up to it from the lift floor;
//      the companion's scene takes the arena wall right of him away, and he climbs on. Each
//      screen is a camera zone of its own: on the first the view stands as on a one-screen
//      square until the fight holds it.
//      The bridge's wall stands beyond the square's left side and no room lies right of it:
//      walls close both sides (the door is the way back).
constexpr double kSquareGroundTop = 352, kLiftFloorLeft = 448, kSquarePitTop = 700, kSquareWidth = 2 * kRoomWidth;
constexpr double kLiftDeckDepth = 32;
constexpr double kSquareStepsLeft = 1248, kSquareStep = 48, kSquareStepRise = 64, kSquareLedgeLeft = 1344, kSquareLedgeTop = 160;

}  // namespace

// 19. The first area's bridge ("blocky" "5+"), through door 5 of the jumps room: its first entry
//     builds the pillar floor and the bridge scene drops the flying craft onto it, handing the
//     timeline fight over at 905. A ledge on the left holds the door back; a floor below the
//     pillars catches the wreck and the protagonist at the fight's end.
LevelFileWriter bridge_room() {
  LevelFileWriter bridge({.width = 1, .height = 1, .map_x = 1, .map_y = 1, .cells = "1+,", .area_row = kDemoAreaRow});
  //     No room lies left of the bridge: a wall closes that side. The fight holds the view on
  //     the room, and only the view: walking off its right side would leave for the square in
  //     the middle of the fight, so a wall closes that side too (the door is the way back).
  add_shown_piece(bridge, 1, 0, kBridgeFloorTop, kRoomWidth, 20, demo_prop::ground);
  add_shown_piece(bridge, 1, 0, kBridgeLedgeTop, kBridgeLedgeRight, kBridgeFloorTop - kBridgeLedgeTop);
  add_edge_wall(bridge, 0, 0, kBridgeLedgeTop);
  add_edge_wall(bridge, kRoomWidth - kEdgeWallWidth, 0, kBridgeFloorTop);
  add_area_music(bridge);
  bridge.add(door(120, kBridgeLedgeTop - kPlaceholderHalf, "FarmDoor", "5,house,30+,1,1"));
  return bridge;
}

LevelFileWriter village_square_room() {
  LevelFileWriter square({.width = 2, .height = 1, .map_x = 2, .map_y = 1, .cells = "1+,2+,", .area_row = kDemoAreaRow,
                          .screens_are_camera_zones = true});
  add_shown_piece(square, 1, 0, kSquareGroundTop, kLiftFloorLeft, kRoomHeight - kSquareGroundTop, demo_prop::ground);
  add_shown_piece(square, 1, kLiftFloorLeft, kSquarePitTop, kSquareStepsLeft - kLiftFloorLeft, kRoomHeight - kSquarePitTop,
                  demo_prop::ground);
  for (int step = 1; step <= 2; ++step) {
    const double top = kSquareGroundTop - step * kSquareStepRise;
    add_shown_piece(square, 1, kSquareStepsLeft + (step - 1) * kSquareStep, top, kSquareStep, kRoomHeight - top);
  }
  add_shown_piece(square, 1, kSquareLedgeLeft, kSquareLedgeTop, kSquareWidth - kSquareLedgeLeft, kRoomHeight - kSquareLedgeTop,
                  demo_prop::ground);
  //      The lift floor's deck: the room's code makes the floor as an unseen box; the deck hangs
  //      from the same corner at the same size, and the boss's modes move it with the box. It
  //      stands in front of the boss's pieces, whose back it is, below the riders' feet.
  square.add(prop(demo_prop::kAnimation, demo_prop::lift_deck, kLiftFloorLeft, kSquareGroundTop, kSquareLedgeLeft - kLiftFloorLeft,
                  kLiftDeckDepth, "Front"));
  add_edge_wall(square, 0, 0, kSquareGroundTop);
  add_edge_wall(square, kSquareWidth - kEdgeWallWidth, 0, kSquareLedgeTop);
  //      The boss flings the lift floor high with the protagonist on it, and a jump from it goes
  //      past the screen's top: a view-top ceiling along the top keeps him in the room (no room
  //      lies above, and an exit there would only load the square again, without its fight).
  square.add(piece(9, 0, -32, 2 * kSquareWidth, 128));
  add_area_music(square);
  square.add(door(120, kSquareGroundTop - kPlaceholderHalf, "FarmDoor", "13,house,30+,1,1"));
  return square;
}

//      The night's way on, each room played by its own scenes: the ride's end hands over to
//      "13+", whose craft ride goes on to the house's "3+"; the jetty's scene there leads back
//      to "13+", where the protagonist drops into the water, and the desert's "2+" wakes him up.
//      From there door 13 leads back to the jumps room.
LevelFileWriter craft_ride_room() {
  LevelFileWriter craft_room = floored_room(2, 5, 1);
  return craft_room;
}

LevelFileWriter jetty_room() {
  LevelFileWriter jetty = floored_room(2, 1, 13);
  return jetty;
}

LevelFileWriter desert_wake_room() {
  LevelFileWriter wake_room = floored_room(2, 1, 3);
  wake_room.add(door(400, kFloorTop - kPlaceholderHalf, "FarmDoor", "13,house,30+,1,1"));
  //      The drop leaves the protagonist at the room's left end (x 16), and the wake-up plays
  //      there; start point 2 starts there too, rather than at the door.
  wake_room.add(zone(16, kFloorTop, 32, 32, "1"));
  return wake_room;
}

}  // namespace demo_rooms
