#pragma once
// The way on from the island town's laboratory, with the upgraded wrench it hands over, on the game
// binary: nothing saves between the laboratory and the fights that need that wrench (the blade
// machine's second part, the nightmare's second stage), so the town's walk goes on to the save a
// player meets first on the way: the sixth room's statue, one door back from the villager's room.
//
//   town_walk_to_the_statue  a new game's walk: the villager's door 6, across the island's pool,
//                         its door 14 into the town (vesh 5+), whose fight is won at the default
//                         difficulty; the end scene's laboratory (vesh 4+) and its upgrade, two
//                         spins there; its door back to the town, out to the island and straight
//                         back in; then on to the statue (to_the_sixth_rooms_statue)
//   to_the_sixth_rooms_statue  from the town, a few steps in from its door to the island: out by
//                         that door, left across the island's pool (the walker patrols the right
//                         bank, the biter the pool) to its door 6 on the left bank, into the
//                         villager's room (house 40+, at x 40), its door 2 back into the sixth
//                         room (house 34+, at x 1170) and left to the statue (x 760), where Down
//                         saves the checkpoint (and makes him whole) as the statue's page opens
//   from_the_statue_through_villagers_door  a game continued from that checkpoint: right to the
//                         sixth room's door 2, into the villager's room (at x 120) and through
//                         one of its doors

#include "game/routes/support/door_walk.h"
#include "game/routes/support/new_game_walks.h"
#include "game/routes/support/route_script.h"

namespace demo_route {

// The town's doors and places: its door from the island, where he comes in, the laboratory's door
// and the town's door to it.
inline constexpr int kTownDoorX = 880, kTownArrivalX = 200, kLabDoorX = 1600, kTownsLabDoorX = 80;

// Wrench swings, `count` of them, each `gap` passes after the last one's key came up; with Right
// held through them for `right_held`.
inline void swings(RouteScript& r, int count, long gap, bool right_held = false) {
  if (right_held) r.down(kRight);
  for (int i = 0; i < count; ++i) r.hold(kWrench, 3).wait(gap);
  if (right_held) r.up(kRight);
}

// Swinging on the spot, turning to the other side every three swings, until pass `until`.
inline void turning_swings(RouteScript& r, long until) {
  for (int side = 0; r.now() < until; ++side) {
    r.hold(side % 2 == 0 ? kRight : kLeft, 1);
    swings(r, 3, 9);
  }
}

// The fight's keys, as a player plays it, from the pass he stands in the town (the generator
// seeded again there, so the same soldiers meet them in every run): a few steps right, over the
// quota's triggers, and the wrench on the first soldier, which jumps at him; on right towards the
// first shield soldier, swinging as it comes; then swinging and turning on the spot while the
// second soldier jumps to and fro over him and the shield soldier closes in, their shots knocking
// him about; a walk right after the second soldier and more turning swings finish him. The third
// knockout comes by kTownWon.
inline constexpr long kTownWon = 1700;
// Where he stands once the fight is won (the laboratory keeps the place), and a few steps in from
// the door on the way back.
inline constexpr int kWonAt = 1345, kPastTheQuota = 420;
// Where two spins in the laboratory leave him: each whirl carries him a little back.
inline constexpr int kAfterTheSpins = 1262;
inline void play_town_fight(RouteScript& r) {
  const long from = r.now();
  r.hold(kRight, 30);
  swings(r, 10, 7);
  r.wait(20).hold(kRight, 100);
  swings(r, 14, 9, true);
  turning_swings(r, from + 1500);
  r.hold(kRight, 60);
  turning_swings(r, from + kTownWon);
}

// The walk's save (walk_save) that the fights after the upgrade continue.
inline constexpr const char* kUpgradeStatueSave = "town-upgrade-statue";

inline constexpr int kTownsIslandDoorX = 200, kIslandTownDoorX = 880, kIslandLeftDoorX = 120, kOnTheLeftBank = 151;
inline constexpr int kVillagersIslandDoorX = 40, kVillagersBackDoorX = 120, kSixthRoomDoorX = 1170, kStatueX = 760;

// From the town at `from_x` (right of its door to the island) to the statue; stops "left_bank", "villagers_back", "sixth_back" and "statue" (the page open, the checkpoint saved).
inline RouteScript& to_the_sixth_rooms_statue(RouteScript& r, int from_x) {
  r.hold(kLeft, passes_to_walk(from_x, kTownsIslandDoorX)).wait(30).tap(kDown).wait(kThroughADoor);
  // Left into the pool, under the surface past the biter, then Up and Left held with two strokes
  // (X) out of the water onto the left bank. (No stop before the swim: its keys pass the biter's
  // lunge on these very passes.)
  r.at(r.now(), "report").down(kLeft).wait(60).up(kLeft).wait(20).down(kUp).down(kLeft);
  for (int stroke = 0; stroke < 2; ++stroke) r.hold(kJump, 5).wait(15);
  r.wait(2).up(kUp).wait(12).up(kLeft).wait(20).stop("left_bank");
  r.hold(kLeft, passes_to_walk(kOnTheLeftBank, kIslandLeftDoorX)).wait(20).tap(kDown).wait(kThroughADoor).stop("villagers_back");
  r.hold(kRight, passes_to_walk(kVillagersIslandDoorX, kVillagersBackDoorX)).wait(20).tap(kDown).wait(kThroughADoor);
  r.stop("sixth_back");
  return r.hold(kLeft, passes_to_walk(kSixthRoomDoorX, kStatueX)).wait(20).tap(kDown).wait(60).stop("statue");
}

// From the statue of a game continued from its checkpoint to the villager's door at `door_x`, and
// Down there: the next room's arrival has played by kThroughADoor passes later.
inline RouteScript& from_the_statue_through_villagers_door(RouteScript& r, int door_x) {
  r.hold(kRight, passes_to_walk(kStatueX, kSixthRoomDoorX)).wait(20).tap(kDown).wait(kThroughADoor);
  return r.hold(kRight, passes_to_walk(kVillagersBackDoorX, door_x)).wait(8).tap(kDown);
}

// The new game's walk through the town's fight and the laboratory to the statue. Stops:
// "town_door", "town" (the generator seeded again there), "lab" (with a state dump, as after the
// spins), "lab_door", "town_again", "out_door", "island_again", "back_in" (a state dump) and the
// statue's (to_the_sixth_rooms_statue; a state dump at "statue").
inline RouteScript& town_walk_to_the_statue(RouteScript& r) {
  across_the_islands_pool(r);
  r.hold(kRight, passes_to_walk(kOnTheRightBank, kTownDoorX)).wait(30).stop("town_door").tap(kDown);
  seed_again(r.until(r.now() + kThroughADoor)).stop("town").dump_state();
  play_town_fight(r);
  // The end scenes and the laboratory's hand-over; then right to its door, back into the town.
  r.wait(60).stop("lab").state();
  // Two wrench spins there, which only the upgraded wrench turns into the arm's charge.
  r.hold(kWrench, 48).wait(4).hold(kWrench, 30);
  r.at(r.now(), "state values").wait(10);
  r.hold(kRight, passes_to_walk(kAfterTheSpins, kLabDoorX)).wait(30).stop("lab_door").tap(kDown).wait(kThroughADoor);
  r.stop("town_again");
  // Back out to the island by the door and straight in again, a few steps past the quota's place.
  r.hold(kRight, passes_to_walk(kTownsLabDoorX, kTownArrivalX)).wait(30).stop("out_door").tap(kDown).wait(kBriefLook);
  r.stop("island_again").tap(kDown).wait(kThroughADoor);
  r.hold(kRight, passes_to_walk(kTownArrivalX, kPastTheQuota)).wait(30).stop("back_in").state();
  // A moment there: the swim's keys were found with the biter's lunge that this timing meets
  // (it lunges at a swimmer in front of it), and they pass it.
  return to_the_sixth_rooms_statue(r.wait(5), kPastTheQuota).state();
}

}  // namespace demo_route
