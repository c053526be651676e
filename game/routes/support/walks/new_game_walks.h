#pragma once
// A player's ways from a new game to the first rooms' doors, on the game binary: the title's keys
// of a new game, the opening in the start room, the wrench's item zone, and the walks on from
// there, all with the keys of play. The game's step is fixed, so each walk takes the same passes
// whatever the machine's speed: the passes below were measured on the demo rooms.
//
//   through_door_at       a walk to a door, Down, and the passes the door takes
//   take_the_wrench       the start room's opening, then Down at the wrench's item zone (x 760)
//   to_jumps_room_door    right into the jumps room (house 30+) and on to one of its doors: over
//                         the block; for the doors right of the tall wall (x 800 to 960) also up
//                         to its ledge, a wall jump away from it, up again and over the top
//   to_fights_room        right through the jumps room and the third room (house 31+: its low
//                         roof, ladder and pool) into the fights room (house 32+)
//   to_sixth_room         the start room's door 1 (x 1000) into the sixth room (house 34+)
//   to_villagers_room     on through the sixth room's door 2 (x 1170) into the villager's room
//                         (house 40+), the hub of the other areas' doors
//   to_fights_room_workbench  on from the fights room's arrival over its spikes, the schematic
//                         taken, to its workbench
//   through_villagers_door  from the villager's door 2 to one of its other doors, and through it
//   into_the_sniper_duels_meeting  from the duel's door (house 6+) right into its meeting
//   to_tower              the villager's door 7 into the tower (tower 2+), short of the arena
//   jump_along            a run right with a jump every 41 passes, past enemies between doors
//   to_villagers_room_with_the_bombs  the fights room's bombs taken, then its door 20, the hall's
//                         door 19 and White's door 17 back into the villager's room
//   to_storm_fortress_with_the_bombs  the fights room's bombs taken, then its door 20, the hall's
//                         door 19, White's door 17 and the villager's door 11 into the storm fortress
//
// Each leaves the protagonist at the door (or in the room) it names, the script at the pass where
// its last key is let go; the pass by which he stands still there is named beside it, and a
// fight's run presses Down there from then on.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/routes/support/play/route_script.h"
#include "game/routes/support/play/title_keys.h"
#include "runtime/scene/numbers.h"

namespace demo_route {

// At a full run the protagonist covers 7.83 pixels a pass, and slides about 4 more once let go.
inline long passes_to_walk(int from, int to) { return std::max(1, trunc_i32((std::abs(to - from) - 4) / 7.83 + 0.5)); }


// Down at a door, and the passes the fade and the next room's arrival take.
inline constexpr long kThroughADoor = 120;

// A walk from x `from` to the door at x `door` (Right or Left held as long as it takes), `settle`
// passes for him to stand, Down, and the passes a door takes.
inline RouteScript& through_door_at(RouteScript& r, int from, int door, long settle = 30) {
  return r.hold(door > from ? kRight : kLeft, passes_to_walk(from, door)).wait(settle).tap(kDown).wait(kThroughADoor);
}

// The pass by which the wrench's ceremony has handed the protagonist back, at the item zone.
inline constexpr long kWrenchTaken = 940;
inline constexpr int kWrenchZoneX = 760;

// A new game (at the difficulty named on its page) to the wrench: the opening's scene and its
// dialogue end by pass 630, a short walk right to the item zone, Down there, and the ceremony.
inline RouteScript& take_the_wrench(RouteScript& r, Difficulty difficulty = Difficulty::normal) {
  start_new_game(r, difficulty);
  r.until(630).hold(kRight, 50).wait(5).tap(kDown);
  return r.until(kWrenchTaken);
}

// The jumps room's doors (house 30+), by their x.
namespace jumps_room_door {
inline constexpr int kVillage = 120, kDesert = 220, kLifts = 540, kSoldierCamp = 630, kBridge = 720;
inline constexpr int kCredits = 1000, kMassArena = 1075, kSquare = 1165;
}  // namespace jumps_room_door

// The pass by which to_jumps_room_door has him standing still at its door: one for the doors left
// of the tall wall, and one for those past it.
inline constexpr long kAtDoorBeforeTheWall = 1162, kAtDoorPastTheWall = 1582;
inline constexpr int kWallLeft = 800, kBlockLeft = 344;
inline long at_jumps_room_door(int door_x) { return door_x < kWallLeft ? kAtDoorBeforeTheWall : kAtDoorPastTheWall; }

// Running from the block's jump at pass 1100: a jump at the tall wall hangs him from its ledge, a
// jump away from it (a wall jump) and one back at it reach its top, and Up climbs it; he stands on
// it by pass 1458.
inline RouteScript& up_the_tall_wall(RouteScript& r) {
  r.until(1128).hold(kJump, 25).until(1188).up(kRight).wait(20);
  r.down(kLeft).wait(2).hold(kJump, 20).up(kLeft).wait(40);
  r.down(kRight).wait(30).hold(kJump, 25).wait(30).up(kRight).wait(10);
  return r.hold(kUp, 30).until(1458);
}

// From the wrench, right into the jumps room and on to its door at `door_x`. Right held from the
// item zone takes him into the jumps room at its left edge about pass 1030 (the two doors short of
// its block are a few steps on); a short jump at pass
// 1066 clears the block and lands him at x 545 by pass 1100, still running. The doors left of the
// wall are a few steps on. For the others the run goes on to the wall: a jump at it hangs him
// from its ledge, a jump away from it (a wall jump) and one back at it reach its top, Up climbs
// it, and twenty passes of Right carry him off its far side to land at x 991, short of the night
// trigger at x 1120; the doors past it are a walk on.
inline RouteScript& to_jumps_room_door(RouteScript& r, int door_x) {
  take_the_wrench(r);
  if (door_x < kBlockLeft) {
    // Short of the block: he comes into the room at its left edge about pass 1030, at x 12.
    return r.hold(kRight, 90 + std::max(1, trunc_i32((door_x - 12 - 17) / 7.83 + 0.5)));
  }
  r.down(kRight).until(1066).hold(kJump, 8).until(1100);
  if (door_x < kWallLeft) {
    // Still running from the jump: he slides some 17 pixels once let go.
    return r.wait(std::max(1, trunc_i32((door_x - 545 - 17) / 7.83 + 0.5))).up(kRight);
  }
  up_the_tall_wall(r);
  r.hold(kRight, 20).wait(60);
  constexpr int kLanded = 991;
  if (std::abs(door_x - kLanded) > 12) r.hold(door_x > kLanded ? kRight : kLeft, passes_to_walk(kLanded, door_x));
  return r;
}

// The pass by which to_fights_room has him in the fights room (house 32+), standing in the arm
// gun's bombs' item zone at x 183, where he comes in.
inline constexpr long kInFightsRoom = 2110;
inline constexpr int kFightsRoomArrivalX = 183;

// From the wrench over the jumps room's block and up its tall wall, then right into the third
// room (house 31+): under its low roof, up its ladder, into its pool and out of it with a jump,
// and on right into the fights room.
inline RouteScript& to_fights_room(RouteScript& r, Difficulty difficulty = Difficulty::normal) {
  take_the_wrench(r, difficulty);
  r.down(kRight).until(1066).hold(kJump, 8).until(1100);
  up_the_tall_wall(r);
  r.down(kRight).wait(151).up(kRight).hold(kRight, 80).wait(-1);
  r.down(kUp).wait(151).up(kUp).hold(kRight, 60).wait(60);
  r.down(kUp).wait(70).down(kRight).wait(5).hold(kJump, 25).up(kUp).wait(42).up(kRight);
  return r.until(kInFightsRoom);
}

// The pass by which to_sixth_room has him in the sixth room, at its door 1 (x 120).
inline constexpr long kInSixthRoom = 1080;

// From the wrench, right to the start room's door 1 (x 1000) and through it into the sixth room.
inline RouteScript& to_sixth_room(RouteScript& r) {
  take_the_wrench(r);
  r.hold(kRight, passes_to_walk(kWrenchZoneX, 1000)).wait(10).tap(kDown);
  return r.until(kInSixthRoom);
}

// The pass by which to_villagers_room has him in the villager's room, at its door 2 (x 120).
inline constexpr long kInVillagersRoom = 1420;

// On from the sixth room's door to its door 2 (x 1170) and through it into the villager's room.
inline RouteScript& to_villagers_room(RouteScript& r) {
  to_sixth_room(r);
  r.hold(kRight, passes_to_walk(120, 1170)).wait(10).tap(kDown);
  return r.until(kInVillagersRoom);
}

// The villager's doors (house 40+), by their x.
namespace villagers_room_door {
inline constexpr int kWarp = 1880, kSniper = 1560, kIsland = 40, kTower = 760, kMountain = 920, kFirstFortress = 280;
inline constexpr int kCity = 1080, kStormFortress = 1720, kForest = 1240, kNightmare = 1400, kWhite = 2040;
}  // namespace villagers_room_door

// From the villager's room's door 2 (x 120) to its door at `door_x`, and Down there: the next
// room's arrival has played by `kThroughADoor` passes later.
inline RouteScript& through_villagers_door(RouteScript& r, int door_x) {
  to_villagers_room(r);
  return r.hold(door_x > 120 ? kRight : kLeft, passes_to_walk(120, door_x)).wait(8).tap(kDown);
}

// The sniper duel's room (house 6+) entered by the villager's door 5: he arrives by its door (x 200)
// on the floor. Walked right from there, past x 1248 he saves the checkpoint a walk keeps as
// kSniperMeetingSave, and the meeting's scene takes him on to x 1374.
inline constexpr const char* kSniperMeetingSave = "sniper-duel-meeting";
inline RouteScript& into_the_sniper_duels_meeting(RouteScript& r) { return r.hold(kRight, passes_to_walk(200, 1374)).wait(20); }

// The tower's room (tower 2+) entered by the villager's door 7: he stands at its door 7 (x 200),
// short of the watchman's arena, by pass kInTower. Its doors 8, 9 and 10 (x 600, 1000, 1400) lie
// between.
inline constexpr long kInTower = 1600;
inline constexpr int kTowerArrival = 200;
inline RouteScript& to_tower(RouteScript& r) {
  through_villagers_door(r, villagers_room_door::kTower);
  return r.until(kInTower);
}

// A run right with a jump every 41 passes (X held 20), let go of `passes` after it began: the way
// past enemies that stand and walk between a room's doors.
inline RouteScript& jump_along(RouteScript& r, long passes) {
  const long from = r.now();
  r.down(kRight);
  while (r.now() < from + passes - 21) r.hold(kJump, 20).wait(20);
  return r.until(from + passes).up(kRight);
}

// On from there to the fights room's workbench (x 1180): from pass kFromFightsRoomArrival a walk to
// x 630, a run with a short jump over the spikes (x 872 to 968) that lands on the schematic
// (x 1060), whose page opens as he takes it; Escape closes it two seconds on, and a few steps more
// stand him at the bench by pass kAtWorkbench.
inline constexpr long kFromFightsRoomArrival = 2150, kAtWorkbench = 2500;
inline constexpr int kWorkbenchX = 1180;
inline RouteScript& to_fights_room_workbench(RouteScript& r) {
  to_fights_room(r).until(kFromFightsRoomArrival);
  r.hold(kRight, passes_to_walk(kFightsRoomArrivalX, 630)).wait(10);
  r.hold_with(kRight, 60, kJump, 23, 8).wait(120).tap(SDLK_ESCAPE).wait(60);
  r.hold(kRight, passes_to_walk(1050, kWorkbenchX));
  return r.until(kAtWorkbench);
}

// From a new game (at the difficulty named on its page) with the fights room's bombs to the storm
// fortress (veldraneb 5+), whose door 11 he stands at (x 200) by the script's pass: Down at the
// bombs' zone (x 183, where he comes in) takes and chooses them (stop "bombs"); the fights room's
// door 20 (x 760) into the shock machine's hall (vesh 29+, at x 360; its fight waits for the
// floor's tile and the bolt), its door 19 (x 200) into White's room (vesh 14+, at x 700; by this
// door no scene or fight holds him), its door 17 (x 200) into the villager's room (at x 2040), and
// left to its door 11 (x 1720). Stops "hall", "white", "villager" and "fortress" as he arrives in
// each; the rooms on the way: kWithTheBombsToTheStormFortress.
// The way back to the villager's room with the bombs (stops "bombs" to "villager"), where he stands
// at x kWithTheBombsAtTheVillager; the burrowing boss's walk goes on from there too.
inline constexpr int kWithTheBombsAtTheVillager = 2040;
inline RouteScript& to_villagers_room_with_the_bombs(RouteScript& r, Difficulty difficulty = Difficulty::normal) {
  constexpr int kBombsLeaveHim = 160, kFightsRoomDoor = 760, kHallArrival = 360, kHallDoor = 200;
  constexpr int kWhitesArrival = 700, kWhitesDoor = 200;
  to_fights_room(r, difficulty).until(kFromFightsRoomArrival).tap(kDown).wait(250).stop("bombs");
  through_door_at(r, kBombsLeaveHim, kFightsRoomDoor).stop("hall");
  through_door_at(r, kHallArrival, kHallDoor).stop("white");
  return through_door_at(r, kWhitesArrival, kWhitesDoor).stop("villager");
}
inline RouteScript& to_storm_fortress_with_the_bombs(RouteScript& r, Difficulty difficulty = Difficulty::normal) {
  return to_villagers_room_with_the_bombs(r, difficulty)
      .hold(kLeft, passes_to_walk(kWithTheBombsAtTheVillager, villagers_room_door::kStormFortress))
      .wait(30)
      .tap(kDown)
      .wait(kThroughADoor)
      .stop("fortress");
}
inline const std::vector<std::string> kWithTheBombsToTheStormFortress = {"house 29+", "house 30+", "house 31+", "house 32+",
                                                                          "vesh 29+",  "vesh 14+",  "house 40+"};

}  // namespace demo_route
