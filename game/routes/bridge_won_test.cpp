// The bridge fight (blocky 5+) won on the game binary as a player wins it, from a new game: the
// wrench taken in the start room, the jumps room (house 30+) walked to its door 5 (x 720), and Down
// there. The craft's attacks and their sides come from the random generator, so the fight is played
// through the lockstep channel by the bridge's player (support/fights/bridge_fight.h), who watches the
// craft and answers: in the bridge's middle for its leaps, off the middle as it winds up for a dive
// and a step aside once it hangs over him, beside it where it rests at a wall between its rolls
// (from 55 %) and a jump as a roll comes at him; the wrench whenever it is within reach. It holds
// for any start seed within three tries. The reports show the bar falling to empty, the finale,
// the checkpoint it saves and the room entered once (again only after a death's Try Again, which
// the arena's first entry's checkpoint brings back to the bridge).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/fights/bridge_fight.h"
#include "game/routes/support/walks/first_region_play.h"
#include "game/routes/support/walks/new_game_walks.h"
#include "game/routes/support/play/slot_runs.h"

namespace bridge_won_test {

using namespace demo_route;

class DemoRouteBridge : public SlotRoute {};

// The fight from the door to its end, the wrench taken and the jumps room walked from a new game: the bar shows the target's 700; at 55 % or less (385) the
// craft winds up for its rolls at x 314 (326 left of the middle); the wrench empties the bar; the
// finale ends the fight on a checkpoint, frees the player and refills his health to 100; the room
// has been entered once.
TEST_F(DemoRouteBridge, TheWrenchWinsTheTimelineFightAndItEndsOnACheckpoint) {
  constexpr long kDoor = kAtDoorBeforeTheWall;
  RouteScript r;
  to_jumps_room_door(r, jumps_room_door::kBridge);
  r.until(kDoor - 10).stop("bridge_door");
  r.until(kDoor).tap(kDown);
  BridgeFightPlayer player(kDoor + 10);
  const LiveRun::Result run = play_live(r, player, kDoor + 15000);
  const std::string& log = run.log;
  const std::map<long, Report> all = reports(log);
  const auto stop = [&](const char* name) { return live_stop(run, all, name); };
  const Report door = at_stop(all, r, "bridge_door"), fight = stop("bridge_fight"), rolls = stop("bridge_rolls");
  const Report empty = stop("bridge_bar_empty"), won = stop("bridge_won");
  ASSERT_EQ(door.room(), "house 30+") << door.line() << "\n" << log;
  EXPECT_LT(std::abs(feet_x(door) - jumps_room_door::kBridge), 25) << door.line();
  ASSERT_EQ(fight.room(), "blocky 5+") << fight.line() << "\n" << log;
  EXPECT_EQ(fight.field("boss_bar"), "700") << fight.line();
  ASSERT_TRUE(rolls.found()) << "the bar never came down to 55 %";
  EXPECT_LE(std::atof(rolls.field("boss_bar").c_str()), bridge_fight::kRollsFrom) << rolls.line();
  ASSERT_TRUE(empty.found()) << "the bar never emptied, deaths " << player.tries().deaths();
  EXPECT_EQ(empty.field("boss_bar"), "0") << empty.line();
  ASSERT_TRUE(won.found()) << "the finale never let him go";
  EXPECT_EQ(won.room(), "blocky 5+") << won.line();
  EXPECT_EQ(won.field("boss_bar"), "none") << won.line();
  EXPECT_NE(won.field("cutscene"), "1") << "the player is still held: " << won.line();
  EXPECT_EQ(won.field("health"), "100") << won.line();
  EXPECT_LT(player.tries().deaths(), Tries::kTries);
  // The checkpoint: the arena's first entry saves one, the fight's end the next.
  const size_t emptied = log.find("Input script: pass " + std::to_string(run.stops.at("bridge_bar_empty")) + " ");
  EXPECT_NE(log.find("Save ./data\\point", emptied == std::string::npos ? 0 : emptied), std::string::npos)
      << "no checkpoint after the fight";
  EXPECT_EQ(log.find("not saved"), std::string::npos);
  // The room entered once, and again after each death's Try Again.
  std::vector<std::string> rooms = {"house 29+", "house 30+", "blocky 5+"};
  for (int death = 0; death < player.tries().deaths(); ++death) rooms.push_back("blocky 5+");
  EXPECT_EQ(room_loads(log), rooms) << "a room loaded again";
}

}  // namespace
