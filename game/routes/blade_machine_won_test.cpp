// Starts from start point 20, chosen in the relaxed mode (the difficulty page's Relaxed row, one Up
// from Normal), in the blade machine's arena ("wood" "37+", x 3500), and wins the fight on the game
// binary with a player's keys: walking left past x 1870 walls the arena and plays the boss scene,
// the machine runs round its track with its 1000 on the bar, the wrench swung all the time strikes
// its blades as its front comes round and, while a blade stands open, its weak point, until the bar
// is empty; the final lap and the crash follow, the floor under the crash gives way and the
// protagonist drops to the forest floor, the view following him down, where the ally and a fresh
// machine (1200) take over. Each time the ally's thrown sword sticks in the machine and stuns it,
// the protagonist charges the overdrive with two wrench spins (the upgraded wrench the point gives,
// "wrenchplus" 2), jumps to a wrench point over the floor and rides its rail into the machine, which
// is shoved right; the fifth shove drives it past x 3254, the ending's scene sends the ally off,
// topples the machine, lifts it away and hands control back. In the relaxed mode the machine's
// throws and touches cost no health, so the keys need only keep the wrench going and meet the
// stuns. The fight draws random numbers, so the generator starts again from a fixed seed as the
// walk in ends, and the keys were found on it. The room loads once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/door_walk.h"

namespace blade_machine_won_test {

using namespace demo_route;

class DemoRouteBladeMachineWon : public SlotRoute {};

// Where start point 20 puts the protagonist, and the walk left past x 1870 from there.
constexpr int kPointX = 3500, kWalkIn = 1860;
// The seed the fight's keys were found with, started as the walk in ends.
constexpr int kFightSeed = 2;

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

// The passes count from the run's first (the start point's keys take 422). From the fight's start
// the wrench swings every 9 passes while the machine throws the protagonist round the circle
// inside its track; the bar falls from 1000 and is empty by pass 4800. The defeat's lap, crash and
// breakdown drop the protagonist to the forest floor (y 2784) under the crash site, with the view
// on him; at the hand-over the ally's NPC (102) and a fresh machine NPC (1200) appear, and the
// sword the ally throws stuns the machine ("behave" -2). Five shoves in five stuns drive the
// machine from x 2300 to 3382; the ending's scene runs its clock past the machine's lift-off,
// which takes its parts away.
TEST_F(DemoRouteBladeMachineWon, TheWrenchEmptiesTheMachinesBarAndFiveRailRidesShoveItOutOnTheForestFloor) {
  constexpr long kFightAt = 851, kSwingUntil = 4800, kEvery = 10, kStunAt = 6100, kOffAt = 12420, kGoneAt = 13200;
  constexpr Shove kShoves[] = {
      {5975, kRight, 8, 6158}, {7695, kRight, 16, 7878}, {8995, kRight, 22, 9178}, {10315, kRight, 11, 10498}, {12015, kRight, 11, 12198}};
  // After each shove, once the machine has slid.
  constexpr long kShoved[] = {6282, 8002, 9302, 10622, 12322};
  RouteScript r;
  start_at_point(r, 20, Difficulty::relaxed);
  r.stop("arrival").at(r.pass_of("arrival"), "state");
  r.wait(19).hold(kLeft, passes_to_walk(kPointX, kWalkIn));
  r.seed_at(r.now(), kFightSeed);
  r.wait(50).stop("walled");
  r.until(kFightAt).stop("fight");
  for (long pass = kFightAt + kEvery; pass < kSwingUntil; pass += kEvery) r.at(pass, "report");
  while (r.now() < kSwingUntil) r.tap(kWrench).wait(6);
  r.until(4900).stop("beaten");
  r.until(5400).stop("dropped");
  r.until(5520).stop("handed");
  for (long pass : kShoved) r.at(pass, "report");
  for (long pass : {kStunAt, kOffAt, kGoneAt}) r.at(pass, "report").at(pass, "state");
  for (const Shove& s : kShoves) shove(r, s);
  r.until(13300).stop("back");
  const std::string out = play(r, "blade2-");
  const std::map<long, Report> at = reports(out);

  // The point gives what the fight needs: the wrench at level 2 (the spin that charges the
  // overdrive), full health, and the relaxed mode the difficulty page chose.
  const Report arrival = at_stop(at, r, "arrival");
  ASSERT_EQ(arrival.room(), "wood 37+") << out;
  EXPECT_EQ(feet_x(arrival), kPointX) << arrival.line();
  EXPECT_EQ(arrival.field("health"), "100") << arrival.line();
  EXPECT_EQ(arrival.field("tools"), "1,0,0,0,") << "the wrench: " << arrival.line();
  EXPECT_EQ(dumped(out, r.pass_of("arrival"), "story flags", "wrenchplus"), "2") << "the upgraded wrench";
  EXPECT_EQ(dumped(out, r.pass_of("arrival"), "story flags", "relaxed"), "1") << "the relaxed mode";

  const Report walled = at_stop(at, r, "walled"), fight = at_stop(at, r, "fight");
  EXPECT_TRUE(x_of(walled) < 1870 && walled.field("cutscene") == "1") << "walled in, the boss scene plays: " << walled.line();
  EXPECT_EQ(fight.field("boss_bar"), "1000") << "the bar shows: " << fight.line();

  // The bar only falls while the wrench swings, and it falls part of the way in between.
  double last = 1000;
  bool part_way = false;
  for (auto it = at.upper_bound(kFightAt); it != at.end() && it->first < kSwingUntil; ++it) {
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
  EXPECT_EQ(dumped(out, kStunAt, "scene variables", "behave"), "-2") << "the ally's sword stuns the machine";

  // Each shove slides the machine right; the fifth takes it past x 3254, where it is set at 3382.
  double was = machine_x(handed);
  for (long pass : kShoved) {
    const Report now = at.count(pass) != 0 ? at.at(pass) : Report();
    EXPECT_GT(machine_x(now), was + 150) << "shoved: " << now.line();
    was = machine_x(now);
  }
  EXPECT_EQ(was, 3382) << "driven to the end of the floor";
  // The ending: the ally has run off and the scene's clock runs; once it is past the lift-off the
  // machine's parts are gone, and the protagonist has control again.
  EXPECT_EQ(dumped(out, kOffAt, "scene variables", "shoves"), "22") << "the ally runs off";
  EXPECT_EQ(at.count(kOffAt) != 0 ? at.at(kOffAt).field("cutscene") : "", "1") << "the ending's scene plays";
  EXPECT_NE(dumped(out, kOffAt, "instances", "69"), "") << "the machine's parts stand until the lift-off";
  EXPECT_EQ(dumped(out, kGoneAt, "instances", "69"), "") << "the lift-off takes the machine's parts away";
  const Report back = at_stop(at, r, "back");
  EXPECT_EQ(back.room(), "wood 37+") << back.line();
  EXPECT_EQ(back.field("cutscene"), "-1") << "control comes back: " << back.line();

  const std::vector<std::string> loads = room_loads(out);
  EXPECT_EQ(std::count(loads.begin(), loads.end(), "wood 37+"), 1) << out;
}

}  // namespace blade_machine_won_test
