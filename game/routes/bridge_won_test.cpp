// The bridge fight (blocky 5+) won on the game binary with a player's keys, from a saved game in
// the jumps room (house 30+) at door 5. The fight runs on its own clock and the run starts from a
// fixed seed, so the craft's attacks come at the same passes in every run: the keys below were
// timed to them. The wrench is swung only where the craft's target comes down within its reach:
//   - the leap: the craft bounces across the raised floor; standing between two of its landings,
//     each landing comes down beside you;
//   - the dive: it hangs above the place you stood when its marker showed and lands there; a step
//     aside (about 95 px) before it falls, and the swings strike its landing and its bounce;
//   - from 55 % it rolls from wall to wall and rests at a wall between rolls: you wait on the
//     bridge while it rolls, and end it beside the left wall, jumping out of the dip by the wall
//     onto the floor it raises there.
// The reports show the bar falling to empty, the finale, the checkpoint it saves and the room
// entered once.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "game/routes/support/slot_runs.h"

namespace bridge_won_test {

using namespace demo_route;

// A saved game in the jumps room at door 5, with the wrench.
const char* const kJumpsRoomSlot =
    "folder=\"house\nfile=\"30+\nposition=\"720,560\ntools=\"1,0,0,0,\nbullets=\"1,0,0,0,\nlastsaveslot=1\n";

struct Hold {
  long pass;
  int key;
  long passes;
};

// Walks and jumps, at the passes of the run (the door's Down is at kContinuedPlayFrom).
const Hold kMoves[] = {
    {1270, kRight, 67},  // onto the bridge, between the first leap's landings (x 747 and 537)
    {1800, kLeft, 15},   // off the middle before the dive's rise
    {2022, kLeft, 12},   // the first dive's marker: step aside
    {2175, kRight, 30},  // between the second leap's landings (x 544 and 754)
    {2595, kLeft, 16},   // off the middle before the rise
    {2908, kLeft, 12},   // the second dive's marker: step aside
    {3060, kRight, 27},  // the third leap
    {3600, kLeft, 15},   // off the middle before the rise
    {3778, kLeft, 12},   // the third dive's marker: step aside
    {3935, kRight, 30},  // the fourth leap, whose hits bring it to 55 %
    {4345, kRight, 56},  // stage two: to the right half while it winds up at the left
    {5585, kRight, 25},  // knocked to the left end: back towards the left wall
    {5622, kJump, 14},   // out of the dip by the wall, onto the raised floor beside the craft
    {5626, kRight, 10},
};

// The wrench swung every 9 passes from the first pass to the last of each span.
const std::pair<long, long> kSwings[] = {
    {1585, 1612}, {1652, 1680},  // the first leap's two landings
    {2060, 2150},                // the first dive's landing and bounce
    {2476, 2496}, {2552, 2572},  // the second leap
    {2944, 3040},                // the second dive
    {3348, 3372}, {3420, 3444},  // the third leap
    {3814, 3910},                // the third dive
    {4222, 4246}, {4296, 4320},  // the fourth leap
    {4600, 5560},                // the rolls
    {5648, 5800},                // beside it at the left wall, until its bar is empty
};

constexpr long kFightShown = 1300, kStageTwo = 4500, kBarEmpty = 5720, kWon = 6710;

RouteScript bridge_win_route() {
  // Every key change, in pass order (a key pressed and let go, or a stop after the keys of its pass).
  enum Kind { press, release, stop };
  std::vector<std::tuple<long, int, int, std::string>> steps;  // pass, kind, key, stop name
  for (const Hold& h : kMoves) {
    steps.emplace_back(h.pass, press, h.key, "");
    steps.emplace_back(h.pass + h.passes, release, h.key, "");
  }
  for (auto [from, to] : kSwings) {
    for (long p = from; p <= to; p += 9) {
      steps.emplace_back(p, press, kWrench, "");
      steps.emplace_back(p + 2, release, kWrench, "");
    }
  }
  for (auto [pass, name] : {std::pair{kFightShown, "bridge_fight"}, std::pair{kStageTwo, "bridge_rolls"},
                            std::pair{kBarEmpty, "bridge_bar_empty"}, std::pair{kWon, "bridge_won"}}) {
    steps.emplace_back(pass, stop, 0, name);
  }
  std::stable_sort(steps.begin(), steps.end(),
                   [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
  RouteScript r;
  r.wait(kContinuedPlayFrom).tap(kDown);
  for (const auto& [pass, kind, key, name] : steps) {
    r.until(pass);
    if (kind == press) r.down(key);
    if (kind == release) r.up(key);
    if (kind == stop) r.stop(name);
  }
  r.wait(10);
  return r;
}

class DemoRouteBridge : public SlotRoute {};

// The fight from the door to its end: the bar shows the target's 700; at 55 % or less (385) the
// craft winds up for its rolls at x 314 (326 left of the middle); the wrench empties the bar; the
// finale ends the fight on a checkpoint, frees the player and refills his health to 100; the room
// has been entered once.
TEST_F(DemoRouteBridge, TheWrenchWinsTheTimelineFightAndItEndsOnACheckpoint) {
  const RouteScript r = bridge_win_route();
  const std::string log = play(kJumpsRoomSlot, r);
  const std::map<long, Report> all = reports(log);
  const Report fight = at_stop(all, r, "bridge_fight"), rolls = at_stop(all, r, "bridge_rolls");
  const Report empty = at_stop(all, r, "bridge_bar_empty"), won = at_stop(all, r, "bridge_won");
  ASSERT_EQ(fight.room(), "blocky 5+") << fight.line() << "\n" << log;
  EXPECT_EQ(fight.field("boss_bar"), "700") << fight.line();
  EXPECT_LE(std::atof(rolls.field("boss_bar").c_str()), 385) << rolls.line();
  EXPECT_NE(rolls.field("npcs").find("@314:"), std::string::npos) << rolls.line();
  EXPECT_EQ(empty.field("boss_bar"), "0") << "the bar did not empty: " << empty.line();
  EXPECT_EQ(empty.field("cutscene"), "1") << "the finale holds the player: " << empty.line();
  EXPECT_EQ(won.room(), "blocky 5+") << won.line();
  EXPECT_EQ(won.field("boss_bar"), "none") << won.line();
  EXPECT_NE(won.field("cutscene"), "1") << "the player is still held: " << won.line();
  EXPECT_EQ(won.field("health"), "100") << won.line();
  // The checkpoint: the arena's first entry saves one, the fight's end the next.
  const size_t emptied = log.find("Input script: pass " + std::to_string(kBarEmpty) + " ");
  ASSERT_NE(emptied, std::string::npos);
  EXPECT_NE(log.find("Save ./data\\point", emptied), std::string::npos) << "no checkpoint after the fight";
  EXPECT_EQ(log.find("not saved"), std::string::npos);
  EXPECT_EQ(room_loads(log), (std::vector<std::string>{"house 30+", "blocky 5+"})) << "a room loaded again";
}

}  // namespace
