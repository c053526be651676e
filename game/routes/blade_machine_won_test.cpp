// The blade machine (wood 37+) won on the game binary from a new game's walk, with the upgraded
// wrench its second part needs: the town's walk (town_won_test.cpp) wins the island town, takes
// the laboratory's upgrade and saves at the sixth room's statue; this run continues that save with
// Relaxed taken on the loaded game's difficulty page (at the default difficulty the machine's
// throws, 8.5 each, wear him down first) and walks on: the villager's door 4 into the forest, its
// door 6 to Lorcanzo's find (his scene on the way), its door 11 into the machine's room, and left
// past x 1870, which walls the arena and plays the boss scene. The machine runs round its track
// with its 1000 on the bar; the wrench swung all the time strikes its blades as its front comes
// round and, while a blade stands open, its weak point, until the bar is empty; the final lap and
// the crash follow, the floor under the crash gives way and the protagonist drops to the forest
// floor, the view following him down, where the ally and a fresh machine (1200) take over. Each
// time the ally's thrown sword sticks in the machine and stuns it, the protagonist charges the
// overdrive with two wrench spins (the laboratory's wrench, "wrenchplus" 2), jumps to a wrench
// point over the floor and rides its rail into the machine, which is shoved right; the fifth
// shove drives it past x 3254, the ending's scene sends the ally off, topples the machine, lifts
// it away and hands control back. The fight draws random numbers, so the generator starts again
// from a fixed seed as the walk in ends, and the keys were found on it. The room loads once.
// (Start point 20 enters the same fight: blade_machine_track_test.cpp, same_keys_test.cpp.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/door_walk.h"
#include "game/routes/support/upgrade_walk.h"

namespace blade_machine_won_test {

using namespace demo_route;

class DemoRouteBladeMachineWon : public SlotRoute {};

// The walk's doors: the villager's to the forest, the forest's to Lorcanzo's find, the find's to
// the machine's room; where each room is entered, the find's scene and where it leaves him.
constexpr int kForestArrivalX = 2400, kForestsFindDoorX = 1800, kFindArrivalX = 3700, kFindsScene = 3300;
constexpr int kFindsSceneLeavesHim = 3280, kMachineDoorX = 1600;
// Where the machine's room puts him, and the walk left past x 1870 from there.
constexpr int kArrivalX = 3500, kWalkIn = 1860;
// The seed the fight's keys were found with, started as the walk in ends.
constexpr int kFightSeed = 7;

double x_of(const Report& r) { return std::atof(r.field("at").c_str()); }
bool has_npc(const Report& r, int kind) { return npc_in(r, kind).has_value(); }

// The machine NPC's x in a report ("npcs 102:1@2424:2784,-500:1200@3213:2814"); -1 without it.
double machine_x(const Report& r) {
  const std::optional<ReportedNpc> n = npc_in(r, -500);
  return n ? n->x : -1;
}

// A value in the state dump taken right after the report of `pass` ("Game state, <part>: ...
// key=value ..."); empty when the dump or the key is missing.
std::string dumped(const std::string& out, long pass, const std::string& part, const std::string& key) {
  return dumped_value(out, out.find("Input script: pass " + std::to_string(pass) + " "), part, key);
}

// One shove, begun as a stun starts: walk, two spins of the wrench (the overdrive is full by the
// second), face right and jump; the wrench swung at the top of the jump hooks the point, the ride
// runs along the rail into the machine.
struct Shove {
  long from;
  int walk_key;
  long walk;
  long jump_at;
};
void shove(RouteScript& r, const Shove& s) {
  r.until(s.from).hold(s.walk_key, s.walk);
  r.wait(3).hold(kWrench, 48).wait(4).hold(kWrench, 30);
  r.until(s.jump_at).hold(kRight, 2).wait(2).down(kJump);
  const long jump = r.now();
  r.wait(6).tap(kWrench).until(jump + 16).up(kJump);
}

// The passes count from the continued game's first (kContinuedPlayFrom). From the fight's start
// the wrench swings every 7 passes while the machine throws the protagonist round the circle
// inside its track; the bar falls from 1000 and is empty by pass 6600. The defeat's lap, crash and
// breakdown drop the protagonist to the forest floor (y 2784) under the crash site, with the view
// on him; at the hand-over the ally's NPC (102) and a fresh machine NPC (1200) appear, and the
// sword the ally throws stuns the machine ("behave" -2). Five shoves in five stuns drive the
// machine from x 2300 to 3382; the ending's scene runs its clock past the machine's lift-off,
// which takes its parts away.
TEST_F(DemoRouteBladeMachineWon, FromTheTownsUpgradeTheWrenchEmptiesTheMachinesBarAndFiveRailRidesShoveItOut) {
  if (!std::filesystem::exists(walk_save(kUpgradeStatueSave))) {
    // Run alone, with no walk before it: the walk first, in this run's folder.
    RouteScript walk;
    town_walk_to_the_statue(walk);
    play(walk, "blade2-walk-");
    keep_checkpoint(kUpgradeStatueSave);
  }
  // The passes below count from the walk in (the generator's new seed).
  constexpr long kFightFrom = 201, kSwingUntil = 4479, kEvery = 10, kDropped = 4979, kHanded = 5099, kStunAt = 5629;
  constexpr long kOffAt = 13110, kGoneAt = 13890, kBack = 14048;
  constexpr Shove kShoves[] = {
      {5575, kRight, 6, 5758}, {6905, kRight, 29, 7088}, {8265, kRight, 39, 8448}, {10475, kRight, 49, 10658}, {12705, kRight, 19, 12888}};
  // After each shove, once the machine has slid.
  constexpr long kShoved[] = {5882, 7212, 8572, 10782, 13012};
  RouteScript r;
  r.until(kContinuedPlayFrom).stop("continued");
  from_the_statue_through_villagers_door(r, villagers_room_door::kForest).wait(kThroughADoor);
  r.hold(kLeft, passes_to_walk(kForestArrivalX, kForestsFindDoorX)).wait(30).tap(kDown).wait(kThroughADoor);
  r.hold(kLeft, passes_to_walk(kFindArrivalX, kFindsScene)).wait(450);
  r.hold(kLeft, passes_to_walk(kFindsSceneLeavesHim, kMachineDoorX)).wait(30).tap(kDown).wait(kThroughADoor);
  r.at(r.now(), "report").at(r.now(), "state");
  const long arrival = r.now();
  r.wait(19).hold(kLeft, passes_to_walk(kArrivalX, kWalkIn));
  const long walked_in = r.now();
  r.seed_at(walked_in, kFightSeed);
  r.wait(50).stop("walled");
  const long fight_at = walked_in + kFightFrom;
  r.until(fight_at - 1).stop("fight");
  for (long pass = fight_at + kEvery; pass < walked_in + kSwingUntil; pass += kEvery) r.at(pass, "report");
  while (r.now() < walked_in + kSwingUntil) r.tap(kWrench).wait(6);
  r.stop("beaten");
  r.until(walked_in + kDropped).stop("dropped");
  r.until(walked_in + kHanded).stop("handed");
  for (long pass : kShoved) r.at(walked_in + pass, "report");
  for (long pass : {kStunAt, kOffAt, kGoneAt}) r.at(walked_in + pass, "report").at(walked_in + pass, "state");
  for (const Shove& s : kShoves) shove(r, {walked_in + s.from, s.walk_key, s.walk, walked_in + s.jump_at});
  r.until(walked_in + kBack).stop("back");
  const std::string out = play_saved(walk_save(kUpgradeStatueSave), r, "blade2-", LoadedRow::above);
  const std::map<long, Report> at = reports(out);

  // The walk's save gives what the fight needs: the laboratory's wrench (the spin that charges the
  // overdrive) and, taken on the loaded game's page, the relaxed mode.
  const Report continued = at_stop(at, r, "continued");
  ASSERT_EQ(continued.room(), "house 34+") << continued.line() << "\n" << out;
  const Report in_room = at.count(arrival) != 0 ? at.at(arrival) : Report();
  ASSERT_EQ(in_room.room(), "wood 37+") << in_room.line() << "\n" << out;
  EXPECT_EQ(feet_x(in_room), kArrivalX) << in_room.line();
  EXPECT_EQ(in_room.field("tools"), "1,0,0,0,") << "the wrench: " << in_room.line();
  EXPECT_EQ(dumped(out, arrival, "story flags", "wrenchplus"), "2") << "the upgraded wrench";
  EXPECT_EQ(dumped_value(out, out.rfind("Game state, story flags:"), "story flags", "relaxed"), "1") << "the relaxed mode";

  const Report walled = at_stop(at, r, "walled"), fight = at_stop(at, r, "fight");
  EXPECT_TRUE(x_of(walled) < 1870 && walled.field("cutscene") == "1") << "walled in, the boss scene plays: " << walled.line();
  EXPECT_EQ(fight.field("boss_bar"), "1000") << "the bar shows: " << fight.line();

  // The bar only falls while the wrench swings, and it falls part of the way in between.
  double last = 1000;
  bool part_way = false;
  for (auto it = at.upper_bound(fight_at); it != at.end() && it->first < walked_in + kSwingUntil; ++it) {
    const Report& now = it->second;
    if (!now.found() || now.field("boss_bar") == "none") continue;
    const double bar = std::atof(now.field("boss_bar").c_str());
    EXPECT_LE(bar, last) << now.line();
    part_way = part_way || (bar > 0 && bar < 1000);
    last = bar;
    EXPECT_EQ(now.field("health"), "100") << "the relaxed mode's throws cost nothing: " << now.line();
  }
  EXPECT_TRUE(part_way) << "the wrench hurts the machine";
  EXPECT_LE(last, 0) << "the bar is empty";

  const Report beaten = at_stop(at, r, "beaten");
  EXPECT_EQ(beaten.field("boss_bar"), "none") << beaten.line();
  EXPECT_EQ(machine_x(beaten), -1) << "the machine's NPC is gone: " << beaten.line();
  // Through the floor that gives way, onto the forest floor, and the view has come down with him:
  // his feet stand inside it, clear of its bottom edge, past which the room would load again.
  const Report dropped = at_stop(at, r, "dropped");
  EXPECT_EQ(dropped.room(), "wood 37+") << dropped.line();
  EXPECT_EQ(dropped.y(), 2784) << dropped.line();
  EXPECT_TRUE(dropped.view_y() > 0 && dropped.view_y() < 720) << "the view follows the drop: " << dropped.line();
  const Report handed = at_stop(at, r, "handed");
  EXPECT_TRUE(has_npc(handed, 102)) << "the ally: " << handed.line();
  EXPECT_EQ(npc_health(handed, -500), 1200) << "the second phase's machine: " << handed.line();
  EXPECT_EQ(machine_x(handed), 2300) << handed.line();
  EXPECT_TRUE(handed.view_y() > 0 && handed.view_y() < 720) << "still in view as play comes back: " << handed.line();
  EXPECT_EQ(dumped(out, walked_in + kStunAt, "scene variables", "behave"), "-2") << "the ally's sword stuns the machine";

  // Each shove slides the machine right; the fifth takes it past x 3254, where it is set at 3382.
  double was = machine_x(handed);
  for (long pass : kShoved) {
    const Report now = at.count(walked_in + pass) != 0 ? at.at(walked_in + pass) : Report();
    EXPECT_GT(machine_x(now), was + 150) << "shoved: " << now.line();
    was = machine_x(now);
  }
  EXPECT_EQ(was, 3382) << "driven to the end of the floor";
  // The ending: the ally has run off and the scene's clock runs; once it is past the lift-off the
  // machine's parts are gone, and the protagonist has control again.
  EXPECT_EQ(dumped(out, walked_in + kOffAt, "scene variables", "shoves"), "22") << "the ally runs off";
  EXPECT_EQ(at.count(walked_in + kOffAt) != 0 ? at.at(walked_in + kOffAt).field("cutscene") : "", "1") << "the ending's scene plays";
  EXPECT_NE(dumped(out, walked_in + kOffAt, "instances", "69"), "") << "the machine's parts stand until the lift-off";
  EXPECT_EQ(dumped(out, walked_in + kGoneAt, "instances", "69"), "") << "the lift-off takes the machine's parts away";
  const Report back = at_stop(at, r, "back");
  EXPECT_EQ(back.room(), "wood 37+") << back.line();
  EXPECT_EQ(back.field("cutscene"), "-1") << "control comes back: " << back.line();

  const std::vector<std::string> loads = room_loads(out);
  EXPECT_EQ(std::count(loads.begin(), loads.end(), "wood 37+"), 1) << out;
}

}  // namespace blade_machine_won_test
