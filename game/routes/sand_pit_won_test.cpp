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
// Tried and not won at Normal at every start (the row says so). No grab can be dodged: the fight
// opens with one and grabs again once the bar is down to two thirds (990) and one third (495);
// each leaves him 10 health and ends him with 10 or less, so the goop creatures' hearts (20 each)
// after each carry the try, and one floating over his jump's reach (some 280 px over the floor)
// or down in the sand is lost. The best player yet (SandPitNormalFight: the ball's floor shots
// knocked out by the wrench as they come, so that a punch's wind-up finds a jump clear; the fire
// held while a creature hangs that high or low, but a creature near shot at once while its touch,
// 12.75, would end him; the boss left alone with 10 health or less a shot before a grab while a
// creature or a heart still shows; a high jump to a heart only with the boss far, a punch's
// wind-up jumped before any crouch, no jump toward a wall from near it, a wall's ledge let go of
// at once) won within three tries at every one of seeds 1 to 16 and 41 to 70 but 14, and at 8 of
// 811, 823, 837, 849, 862, 877, 891, 904, 918 and 933 (not 811, 877): some three tries in five win. A try is lost by the punches' shocks (8.5 each)
// near a wall or as the boss's run slides it onto him, a goop creature met in a jump with 10
// health, or a grab that comes with the hearts gone and 10 health or less.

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
