#pragma once
// The places and phases of the island's upgrade walk (upgrade_walk.h), and the script of its start.

#include "game/routes/support/walks/door_walk.h"
#include "game/routes/support/walks/new_game_walks.h"
#include "game/routes/support/play/route_script.h"

namespace demo_route {

// The island's places: the villager's door 6 brings him in at x 120, the statue between the right
// bank's doors, the town's door 14; the pool's banks, the floor's line and the dip below the right
// bank's edge (x 640 to 720, 80 px down) that a short crossing lands in.
inline constexpr int kIsleArrivalX = 120, kIsleStatueX = 820, kIsleTownDoorX = 880, kIsleFloorY = 560;
inline constexpr int kIslePoolRight = 640, kIsleRightBank = 720, kIsleLeftBank = 220, kIsleDipY = 640;
// The walker is let walk away this far right before the swim starts.
inline constexpr int kIsleWalkerAway = 1000;
// The town's places: its door from the island (where he comes in), its door to the laboratory, a
// few steps past the quota's triggers; the laboratory's door back.
inline constexpr int kTownIslandDoorX = 200, kTownLabDoorX = 80, kTownPastTheQuotaX = 420, kLabTownDoorX = 1600;
// Where the laboratory's pedestal (its right edge at x 648) is stepped down from, under the
// wrench's sign.
inline constexpr int kLabWrenchStepX = 668;
// The way home: the island's door 6, the villager's door 2 back, the sixth room's statue.
inline constexpr int kIsleVillagerDoorX = 120, kVillagerBackDoorX = 120, kSixthRoomStatueX = 760;
// A stroke every so many passes while he swims; Down's reach at a door or statue.
inline constexpr long kIsleStrokeEvery = 20, kIsleStrokeHeld = 5;
inline constexpr double kIsleDoorReach = 12, kIsleStatueReach = 20;
// The view's width, in room pixels; how far from a beaten soldier no one else stands for its
// picture (its lying body reaches some 90 px either side of its place).
inline constexpr double kIsleViewWidth = 1280, kIsleLyingClear = 150;
// The disk the walk keeps once the sixth room's statue has written its first slot, and goes on
// from in the runs chained after it.
inline constexpr const char* kUpgradeDisk = "upgrade_walk";

// The walk's phases, in order.
enum class UpgradePhase {
  island,         // on the left bank, watching the walker
  swim_over,      // across the pool to the right bank
  to_statue,      // to the island's statue, Down once the walker is away
  saving,         // the statue's page open
  to_town,        // to door 14
  town,           // the fight
  lab,            // the ceremony, the spins, door 20
  town_again,     // out by door 14
  island_again,   // Down again at once
  back_in,        // a few steps in, past the quota's place
  back_out,       // and out again by door 14
  swim_back,      // left across the pool
  left_bank,      // to door 6
  villager,       // to door 2
  sixth_room,     // to the statue
  slot,           // the statue's page, the save page, its first slot
  done,
};

// The script of the walk's start: a new game's title, the wrench, the start room's door 1, the
// sixth room's door 2 and the villager's door 6 (Down pressed there); the player takes over
// from the pass returned, the island's arrival.
inline long to_the_islands_landing(RouteScript& r) {
  through_villagers_door(r, villagers_room_door::kIsland);
  return r.now() + kThroughADoor - 20;
}

// The passes the whole walk may take, with two tries of the town's fight.
inline constexpr long kUpgradeWalkPasses = 16000;

// Wrench swings, `count` of them, each `gap` passes after the last one's key came up; with Right
// held through them for `right_held`.
inline void swings(RouteScript& r, int count, long gap, bool right_held = false) {
  if (right_held) r.down(kRight);
  for (int i = 0; i < count; ++i) r.hold(kWrench, 3).wait(gap);
  if (right_held) r.up(kRight);
}

// The sixth room's door 2 (to the villager's room), beside the statue the walk saves at.
inline constexpr int kSixthRoomDoorX = 1170;

}  // namespace demo_route
