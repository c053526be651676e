// The sand pit's section boss won on the game binary at Normal, from start point 43 (the
// protagonist at the pit's door, x 200), played through the lockstep channel by what the screen
// draws (support/fights/sand_pit_fight.h), within three tries: a death's Try Again brings him back
// to the pit's checkpoint, and the fight starts again from its scene and its 1500. The fight opens
// with a grab and grabs again at two thirds and at one third of its health; none can be dodged, and
// each leaves him 10 health (a blow at 10 or less would end him). Each grab is followed by three goop
// creatures, and each drops a heart (20) when shot down while he is hurt: he shoots them first and
// takes the hearts, so that he has more than 10 when the next grab comes. Between the grabs he taps
// C as often as the gun cools down (the arm gun aims by itself), jumps each punch's shock as its
// wind-up shows, crouches as the ball's shots pass along the floor, keeps out of the thrown shots'
// bursts and the ball's, jumps the slam's waves, and walks to the middle as the boss leaps, whatever
// the seed (QUORVANE_ROUTE_SEED). Its defeat drops the body, starts its scene (cutscene 2) and hands
// the protagonist back; the pit is the one room loaded, once a try.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/routes/support/fights/sand_pit_fight.h"
#include "game/routes/support/play/slot_runs.h"

namespace sand_pit_won_test {

using namespace demo_route;

class DemoRouteSandPitWon : public SlotRoute {};

TEST_F(DemoRouteSandPitWon, FromItsStartPointAtNormalTheShotsBeatTheBossWithinThreeTriesAndItsDefeatStartsItsScene) {
  struct ToTheEnd : LivePlayer {
    SandPitNormalToItsEnd pit;
    void play(const Screen& s, Hands& h) override {
      if (pit.play(s, h) || pit.fight().tries().out_of_tries()) h.finish();
    }
  };
  RouteScript r;
  start_at_point(r, 43);
  ToTheEnd player;
  const LiveRun::Result run = play_live(r, player, 40000, "sandpit2-");
  expect_sand_pit_won(run, player.pit);
  EXPECT_EQ(dumped_value(run.log, run.log.rfind("Game state, story flags:"), "story flags", "relaxed"), "0") << "the normal row";
  const std::vector<std::string> tries(player.pit.fight().tries().deaths() + 1, "veldrane 50+");
  EXPECT_EQ(room_loads(run.log), tries) << "the pit loads once a try, and no other room";
}

}  // namespace sand_pit_won_test
