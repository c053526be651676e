// The sand pit from a new game at Normal (the default of the new game's difficulty page), on the
// game binary, played through the lockstep channel (support/walks/fortress_play.h): the wrench, the
// doors on to the villager's room and its door 9 into the first fortress (veldrane 31+), where the
// protagonist walks on at once to its door 11 (x 300), unhurt and short of the rusher that runs at
// him, into the sand pit (veldrane 50+), at its door (x 200); then right past x 488, where the room
// saves its checkpoint and its scene walks him to x 580 and hands over to the section boss. The win
// test's careful player (SandPitNormalFight in support/fights/sand_pit_fight.h) beats it in the
// same run within three tries, a death's Try Again bringing him back at the pit's checkpoint; after
// this walk the fight meets other draws of the generator than from start point 43. Each stop's
// picture stays in the build folder (demo-route/walks-*.png). Checked at seeds 1 to 16, 41 to 60,
// 1613, 1741, 1901, 2024, 2151 and 2300 to 2310: won within three tries at every one, with at most
// one death.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/walks/fortress_play.h"
#include "game/routes/support/fights/sand_pit_fight.h"
#include "game/routes/support/play/slot_runs.h"
#include "runtime/scene/hashtable.h"

namespace sand_pit_walk_test {

using namespace demo_route;

class DemoRouteSandPitWalk : public SlotRoute {};

TEST_F(DemoRouteSandPitWalk, FromANewGameAtNormalTheFirstFortresssDoorLeadsToTheSandPitWhoseBossTheShotsBeatWithinThreeTries) {
  struct ToTheEnd : LivePlayer {
    FortressWalk walk{[] {
      std::vector<FortressWalkStep> to = steps_through_the_villagers_door(280, "villager_door");
      to.push_back({"veldrane 31+", 300, true, "fortress_door"});
      return to;
    }()};
    SandPitNormalToItsEnd pit;
    Screen arrived;
    void play(const Screen& s, Hands& h) override {
      if (!walk.play(s, h)) return;
      if (!arrived.in_play() && s.in_play() && s.room() == "veldrane 50+" && s.y() == sand_pit::kFloor) {
        arrived = s;
        h.stop("pit");
      }
      if (pit.play(s, h)) h.finish();
    }
  };
  RouteScript r;
  start_new_game(r, Difficulty::normal);
  ToTheEnd player;
  const LiveRun::Result run = play_live(r, player, 40000, "walks-");
  const std::map<long, Report> at = reports(run.log);
  const Report door = run.stops.count("fortress_door") && at.count(run.stops.at("fortress_door")) ? at.at(run.stops.at("fortress_door"))
                                                                                                  : Report();
  ASSERT_EQ(door.room(), "veldrane 31+") << door.line() << "\n" << run.log;
  EXPECT_LT(std::abs(feet_x(door) - 300), 25) << door.line();
  EXPECT_EQ(door.field("health"), "100") << "through the fortress unhurt: " << door.line();
  ASSERT_EQ(player.arrived.room(), "veldrane 50+") << player.arrived.line();
  EXPECT_EQ(player.arrived.x(), sand_pit::kDoor) << player.arrived.line();
  expect_sand_pit_won(run, player.pit);
  EXPECT_EQ(dumped_value(run.log, run.log.rfind("Game state, story flags:"), "story flags", "relaxed"), "0") << "the normal row";
  // Each Try Again loads the pit again, from its checkpoint.
  std::vector<std::string> loads{"house 29+", "house 34+", "house 40+", "veldrane 31+"};
  loads.resize(loads.size() + static_cast<size_t>(player.pit.fight().tries().deaths()) + 1, "veldrane 50+");
  EXPECT_EQ(room_loads(run.log), loads);
  // The pit's checkpoint, which a death in the fight goes back to.
  Hashtable point(0, 0, 0);
  ASSERT_TRUE(point.load((folder() / "data" / "point").string()));
  EXPECT_EQ(point.get_string("file"), "50+") << "the pit's checkpoint";
}

}  // namespace sand_pit_walk_test
