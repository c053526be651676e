// The bridge fight (blocky 5+) won on the game binary with a player's keys, from a new game: the
// wrench taken in the start room, the jumps room (house 30+) walked to its door 5 (x 720), and Down
// there. The fight runs on its own clock and the random generator starts again from the route's
// seed at that Down, so the craft's attacks come at the same passes in every run: the keys below
// were timed to them. The wrench is swung only where the craft's target comes down within its reach:
//   - the leap: the craft bounces across the raised floor; standing between two of its landings,
//     each landing comes down beside you;
//   - the dive: it hangs above the place you stood when its marker showed and lands there; a step
//     aside (about 95 px) before it falls, and the swings strike its landing and its bounce;
//   - from 55 % it rolls from wall to wall and rests at a wall between rolls: you stay on the
//     bridge while it rolls and swing beside it as it rests at the left wall.
// The reports show the bar falling to empty, the finale, the checkpoint it saves and the room
// entered once.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "game/routes/support/new_game_walks.h"
#include "game/routes/support/slot_runs.h"

namespace bridge_won_test {

using namespace demo_route;

struct Hold {
  long pass;
  int key;
  long passes;
};

// Walks, at the passes after Down at the door.
const Hold kMoves[] = {
    {950, kRight, 67},   // onto the bridge, between the first leap's landings (x 747 and 537)
    {1480, kLeft, 15},   // off the middle before the dive's rise
    {1702, kLeft, 12},   // the first dive's marker: step aside
    {1855, kRight, 30},  // between the second leap's landings (x 544 and 754)
    {2275, kLeft, 16},   // off the middle before the rise
    {2588, kLeft, 12},   // the second dive's marker: step aside
    {2740, kRight, 27},  // the third leap
    {3280, kLeft, 15},   // off the middle before the rise
    {3458, kLeft, 12},   // the third dive's marker: step aside
    {3615, kRight, 30},  // the fourth leap, whose hits bring it to 55 %
    {4025, kRight, 56},  // stage two: to the right half while it winds up at the left
};

// The wrench swung every 9 passes from the first pass to the last of each span.
const std::pair<long, long> kSwings[] = {
    {1265, 1292}, {1332, 1360},  // the first leap's two landings
    {1740, 1830},                // the first dive's landing and bounce
    {2156, 2176}, {2232, 2252},  // the second leap
    {2624, 2720},                // the second dive
    {3028, 3052}, {3100, 3124},  // the third leap
    {3494, 3590},                // the third dive
    {3902, 3926}, {3976, 4000},  // the fourth leap
    {4280, 5240},                // the rolls, and beside it as it rests at the left wall, until its bar is empty
};

// The passes after the door's Down by which the bar shows, the craft winds up for its rolls, the
// bar is empty and the finale has let the player go.
constexpr long kFightShown = 980, kStageTwo = 3780, kBarEmpty = 4980, kWon = 5980;

// The door's Down, after the walk there from a new game.
constexpr long kDoor = kAtDoorBeforeTheWall;

RouteScript bridge_win_route() {
  // Every key change, in pass order (a key pressed and let go, or a stop after the keys of its pass).
  enum Kind { press, release, stop };
  std::vector<std::tuple<long, int, int, std::string>> steps;  // pass, kind, key, stop name
  for (const Hold& h : kMoves) {
    steps.emplace_back(kDoor + h.pass, press, h.key, "");
    steps.emplace_back(kDoor + h.pass + h.passes, release, h.key, "");
  }
  for (auto [from, to] : kSwings) {
    for (long p = from; p <= to; p += 9) {
      steps.emplace_back(kDoor + p, press, kWrench, "");
      steps.emplace_back(kDoor + p + 2, release, kWrench, "");
    }
  }
  for (auto [pass, name] : {std::pair{kFightShown, "bridge_fight"}, std::pair{kStageTwo, "bridge_rolls"},
                            std::pair{kBarEmpty, "bridge_bar_empty"}, std::pair{kWon, "bridge_won"}}) {
    steps.emplace_back(kDoor + pass, stop, 0, name);
  }
  std::stable_sort(steps.begin(), steps.end(),
                   [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
  RouteScript r;
  to_jumps_room_door(r, jumps_room_door::kBridge);
  r.until(kDoor - 10).stop("bridge_door");
  seed_again(r.until(kDoor)).tap(kDown);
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

// The fight from the door to its end, the wrench taken and the jumps room walked from a new game: the bar shows the target's 700; at 55 % or less (385) the
// craft winds up for its rolls at x 314 (326 left of the middle); the wrench empties the bar; the
// finale ends the fight on a checkpoint, frees the player and refills his health to 100; the room
// has been entered once.
TEST_F(DemoRouteBridge, TheWrenchWinsTheTimelineFightAndItEndsOnACheckpoint) {
  const RouteScript r = bridge_win_route();
  const std::string log = play(r, "");
  const std::map<long, Report> all = reports(log);
  const Report fight = at_stop(all, r, "bridge_fight"), rolls = at_stop(all, r, "bridge_rolls");
  const Report empty = at_stop(all, r, "bridge_bar_empty"), won = at_stop(all, r, "bridge_won");
  const Report door = at_stop(all, r, "bridge_door");
  ASSERT_EQ(door.room(), "house 30+") << door.line() << "\n" << log;
  EXPECT_LT(std::abs(feet_x(door) - jumps_room_door::kBridge), 25) << door.line();
  ASSERT_EQ(fight.room(), "blocky 5+") << fight.line() << "\n" << log;
  EXPECT_EQ(fight.field("boss_bar"), "700") << fight.line();
  EXPECT_LE(std::atof(rolls.field("boss_bar").c_str()), 385) << rolls.line();
  const std::vector<ReportedNpc> rolling = npcs_in(rolls);
  EXPECT_TRUE(std::any_of(rolling.begin(), rolling.end(), [](const ReportedNpc& n) { return n.x == 314; })) << rolls.line();
  EXPECT_EQ(empty.field("boss_bar"), "0") << "the bar did not empty: " << empty.line();
  EXPECT_EQ(empty.field("cutscene"), "1") << "the finale holds the player: " << empty.line();
  EXPECT_EQ(won.room(), "blocky 5+") << won.line();
  EXPECT_EQ(won.field("boss_bar"), "none") << won.line();
  EXPECT_NE(won.field("cutscene"), "1") << "the player is still held: " << won.line();
  EXPECT_EQ(won.field("health"), "100") << won.line();
  // The checkpoint: the arena's first entry saves one, the fight's end the next.
  const size_t emptied = log.find("Input script: pass " + std::to_string(r.pass_of("bridge_bar_empty")) + " ");
  ASSERT_NE(emptied, std::string::npos);
  EXPECT_NE(log.find("Save ./data\\point", emptied), std::string::npos) << "no checkpoint after the fight";
  EXPECT_EQ(log.find("not saved"), std::string::npos);
  EXPECT_EQ(room_loads(log), (std::vector<std::string>{"house 29+", "house 30+", "blocky 5+"})) << "a room loaded again";
}

}  // namespace
