// The sand pit's section boss won on the game binary at Normal, from start point 43 (the
// protagonist at the pit's door, x 200) within three tries, played through the lockstep channel by
// a careful player (SandPitNormalFight in support/fights/sand_pit_fight.h) that reads only what is
// drawn, for any seed (QUORVANE_ROUTE_SEED). Its defeat drops the body, starts its scene
// (cutscene 2) and hands the protagonist back, all in the load of the room its try began in.
//
// No grab can be dodged: the fight opens with one and grabs again once the bar is down to two
// thirds (990) and one third (495) of its 1500; each leaves him 10 health and ends him with 10 or
// less, so the goop creatures' hearts (20 each) that follow each grab carry the try, and between
// grabs he can afford little: a punch's shock or a slam costs 8.5, a goop creature's touch or the
// ball 12.75. The player takes the standard shots (C, 10 a hit, the arm gun aims by itself) as
// often as the gun cools, jumps the shock as a punch winds up within its reach (before any wrench
// swing or crouch, and swings no wrench while the boss's run or taunt walk nears him; with a floor
// shot in the way he waits for it as long as a jump still clears the shock in time; where the jump
// away from it is shut he jumps where he stands, and still on the floor he jumps the shock as drawn
// as it comes at him), keeps his way over a run he jumps by a wall, walks no jump into a creature
// hanging low ahead or a thrown shot's column, walks into no creature at his height, keeps clear of
// the goop drops as they sink, knocks the ball's floor shots out with the wrench or lets them pass
// crouched, takes the hearts, and leaves the boss alone a shot before a grab that would end him
// while a creature or a heart still shows. Checked at seeds 1 to 16, 41 to 70, 811, 823, 837, 849,
// 862, 877, 891, 904, 918 and 933 and at 1613, 1688, 1741, 1802, 1907, 2024, 2151, 2290, 2333,
// 2468, 2579 and 2604: won within three tries at every one.

#include <gtest/gtest.h>

#include <map>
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
      if (pit.play(s, h)) h.finish();
    }
  };
  RouteScript r;
  start_at_point(r, 43, Difficulty::normal);
  ToTheEnd player;
  const LiveRun::Result run = play_live(r, player, 36000, "sandpit2-");
  expect_sand_pit_won(run, player.pit);
  EXPECT_EQ(dumped_value(run.log, run.log.rfind("Game state, story flags:"), "story flags", "relaxed"), "0") << "the normal row";
  // Each Try Again loads the pit again; the winning try ends in the load it began in.
  const size_t tries = static_cast<size_t>(player.pit.fight().tries().deaths()) + 1;
  EXPECT_EQ(room_loads(run.log), std::vector<std::string>(tries, "veldrane 50+")) << "the room loaded again";
}

}  // namespace sand_pit_won_test
