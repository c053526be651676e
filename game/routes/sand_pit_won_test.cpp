// The sand pit's section boss won on the game binary at Relaxed, from start point 43 (the
// protagonist at the pit's door, x 200) with the relaxed row picked on the difficulty page, played
// through the lockstep channel by the careful player of the Normal fight (SandPitNormalFight in
// support/fights/sand_pit_fight.h): the boss opens without its grab and grabs at no threshold, and
// its blows knock the protagonist about without costing health; the player jumps its punches'
// shocks, lets the ball's floor shots pass crouched, keeps off the walls and takes the standard
// shots (C, the arm gun aims by itself), 10 a hit, as often as the gun cools, which bring its 1500
// down for any seed (QUORVANE_ROUTE_SEED). Its defeat drops the body, starts its scene (cutscene 2)
// and hands the protagonist back, all in one load of the room. The same player at Normal (the one
// change: the difficulty picked) is where the next step starts.
//
// Tried and not won at Normal at every start (the row says so): its grabs at two thirds and one
// third leave him 10 health or end him, and its goop creatures' hearts (20 each) float where the
// creatures burst, so that one shot down over his jump's reach (some 280 px over the floor) or down
// in the sand is lost. The best player yet (SandPitNormalFight: the ball's floor shots knocked out
// by the wrench as they come, so that a punch's wind-up finds a jump clear; the fire held while a
// creature hangs that high or low, a high jump to a heart only with the boss far, a punch's wind-up
// jumped before any crouch, no jump toward a wall from near it, a wall's ledge let go of at once)
// won within three tries at 43 of seeds 1 to 16 and 41 to 70, and lost all three at 47, 63 and 69:
// each time at 10 health after a grab, by a jump (over a punch's shock, or toward a heart) into a
// goop creature, a goop creature's touch, or punches' shocks met with no jump clear and then a
// ball's shot (12.75) or the next grab's blow.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/routes/support/fights/sand_pit_fight.h"
#include "game/routes/support/play/slot_runs.h"

namespace sand_pit_won_test {

using namespace demo_route;

class DemoRouteSandPitWon : public SlotRoute {};

TEST_F(DemoRouteSandPitWon, FromItsStartPointAtRelaxedTheShotsBeatTheBossAndItsDefeatStartsItsScene) {
  struct ToTheEnd : LivePlayer {
    SandPitNormalToItsEnd pit;
    void play(const Screen& s, Hands& h) override {
      if (pit.play(s, h)) h.finish();
    }
  };
  RouteScript r;
  start_at_point(r, 43, Difficulty::relaxed);
  ToTheEnd player;
  const LiveRun::Result run = play_live(r, player, 14000, "sandpit2-");
  expect_sand_pit_won(run, player.pit, true);
  EXPECT_EQ(dumped_value(run.log, run.log.rfind("Game state, story flags:"), "story flags", "relaxed"), "1") << "the relaxed row";
  EXPECT_EQ(room_loads(run.log), std::vector<std::string>{"veldrane 50+"}) << "the room loaded again";
}

}  // namespace sand_pit_won_test
