// The blade machine's arena ("wood" "37+") won on the game binary with scripted keys: the boss
// scene walls the arena, the machine runs round its track with its 1000 on the bar, the wrench
// swung all the time strikes its blades as its front comes round and, while a blade stands open,
// its weak point, until the bar is empty; the final lap and the crash follow, the floor under the
// crash gives way and the protagonist drops to the forest floor, where the ally and a fresh
// machine (1200) take over and the ally's thrown sword sticks in the machine and stuns it. The run
// continues a slot saved in the arena in the relaxed mode (the difficulty page's first row, which
// a save marked relaxed brings up): the machine's throws cost no health, so the keys need only keep
// the wrench going. The fight draws random numbers, so the run starts the generator from a fixed
// seed, and the keys were measured on it. The room loads once.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/demo_route_slot_runs.h"

namespace {

using namespace demo_route;

class DemoRouteBlade2 : public SlotRoute {};

// A game saved in the arena a little right of the walk-in, with the wrench, in the relaxed mode.
std::string relaxed_arena_slot() {
  return "folder=\"wood\nfile=\"37+\nposition=\"2100,2064\ntools=\"1,0,0,0,\ndifficulty=0\nrelaxed=1\nlastsaveslot=1\n";
}

double x_of(const Report& r) { return std::atof(r.field("at").c_str()); }
bool has_npc(const Report& r, const std::string& kind_and_health) {
  return ("," + r.field("npcs")).find("," + kind_and_health) != std::string::npos;
}

// A scene key's value in the state dump of the log ("Game state, scene variables: ... behave=-2 ...").
std::string scene_value(const std::string& out, const std::string& key) {
  const size_t line = out.find("Game state, scene variables:");
  if (line == std::string::npos) return "";
  const std::string text = out.substr(line, out.find('\n', line) - line);
  const size_t at = text.find(" " + key + "=");
  if (at == std::string::npos) return "";
  const size_t from = at + key.size() + 2;
  return text.substr(from, text.find(' ', from) - from);
}

// The whole first phase and the second phase's first stun. Walking left past x 1870 walls the
// arena and plays the boss scene; from its end the wrench swings every 9 passes while the
// machine throws the protagonist round the circle inside its track; the bar falls from 1000 and
// is empty by pass 6400. The defeat's lap, crash and breakdown drop the protagonist to the forest
// floor (y 2784) under the crash site; at the hand-over the ally's NPC (102) and a fresh machine
// NPC (1200) appear, and the sword the ally throws stuns the machine ("behave" -2).
TEST_F(DemoRouteBlade2, TheWrenchEmptiesTheMachinesBarAndTheAllysSwordStunsItOnTheForestFloor) {
  constexpr long kFightAt = 570, kSwingUntil = 6400, kEvery = 10, kStunAt = 7760;
  RouteScript r;
  r.until(340).hold(kLeft, 30);
  r.until(420).stop("walled");
  r.until(kFightAt).stop("fight");
  for (long pass = kFightAt + kEvery; pass < kSwingUntil; pass += kEvery) r.lines(std::to_string(pass) + " report\n");
  while (r.now() < kSwingUntil) r.tap(kWrench).wait(6);
  r.until(6500).stop("beaten");
  r.until(7000).stop("dropped");
  r.until(7100).stop("handed");
  r.until(kStunAt).dump_state();
  r.until(kStunAt + 10).stop("stunned");
  const std::string out = play(relaxed_arena_slot(), r);
  const std::map<long, Report> at = reports(out);
  const Report walled = at_stop(at, r, "walled"), fight = at_stop(at, r, "fight");
  ASSERT_EQ(walled.room(), "wood 37+") << out;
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
  EXPECT_FALSE(has_npc(beaten, "-500:")) << "the machine's NPC is gone: " << beaten.line();
  const Report dropped = at_stop(at, r, "dropped");
  EXPECT_EQ(dropped.room(), "wood 37+") << dropped.line();
  EXPECT_EQ(dropped.y(), 2784) << "through the floor that gives way, onto the forest floor: " << dropped.line();
  const Report handed = at_stop(at, r, "handed");
  EXPECT_TRUE(has_npc(handed, "102:")) << "the ally: " << handed.line();
  EXPECT_TRUE(has_npc(handed, "-500:1200@")) << "the second phase's machine: " << handed.line();
  EXPECT_EQ(scene_value(out, "behave"), "-2") << "the ally's sword stuns the machine";
  EXPECT_EQ(scene_value(out, "act"), "1000") << "the second phase runs";
  const Report stunned = at_stop(at, r, "stunned");
  EXPECT_EQ(stunned.room(), "wood 37+") << stunned.line();

  const std::vector<std::string> loads = room_loads(out);
  EXPECT_EQ(std::count(loads.begin(), loads.end(), "wood 37+"), 1) << out;
}

}  // namespace
