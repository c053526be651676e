// The sand pit from a new game at Relaxed (picked on the new game's difficulty page), on the game
// binary, played through the lockstep channel (support/walks/fortress_play.h): the wrench, the
// doors on to the villager's room and its door 9 into the first fortress (veldrane 31+), where the
// protagonist walks on at once to its door 11 (x 300), short of the rusher that runs at him, into
// the sand pit (veldrane 50+), at its door (x 200); then right past x 488, where the room saves its
// checkpoint and its scene walks him to x 580 and hands over to the section boss, which the
// standard shots beat in the same run. Each stop's picture stays in the build folder
// (demo-route/walks-*.png). The fight at Normal is the win test's, from start point 43: after this
// walk the fight meets other draws of the generator, and the careful player of that test, played
// here at Normal, lost all three tries at one start seed of 28 (42; seeds 1-16, 41-47, 1613, 1741,
// 1901, 2024 and 2151 tried), so the walk keeps the relaxed row.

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

TEST_F(DemoRouteSandPitWalk, FromANewGameAtRelaxedTheFirstFortresssDoorLeadsToTheSandPitWhoseBossTheShotsBeat) {
  struct ToTheEnd : LivePlayer {
    FortressWalk walk{[] {
      std::vector<FortressWalkStep> to = steps_through_the_villagers_door(280, "villager_door");
      to.push_back({"veldrane 31+", 300, true, "fortress_door"});
      return to;
    }()};
    SandPitToItsEnd pit;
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
  start_new_game(r, Difficulty::relaxed);
  ToTheEnd player;
  const LiveRun::Result run = play_live(r, player, 16000, "walks-");
  const std::map<long, Report> at = reports(run.log);
  const Report door = run.stops.count("fortress_door") && at.count(run.stops.at("fortress_door")) ? at.at(run.stops.at("fortress_door"))
                                                                                                  : Report();
  ASSERT_EQ(door.room(), "veldrane 31+") << door.line() << "\n" << run.log;
  EXPECT_LT(std::abs(feet_x(door) - 300), 25) << door.line();
  EXPECT_EQ(door.field("health"), "100") << "through the fortress unhurt: " << door.line();
  ASSERT_EQ(player.arrived.room(), "veldrane 50+") << player.arrived.line();
  EXPECT_EQ(player.arrived.x(), sand_pit::kDoor) << player.arrived.line();
  expect_sand_pit_won(run, player.pit, true);
  EXPECT_EQ(dumped_value(run.log, run.log.rfind("Game state, story flags:"), "story flags", "relaxed"), "1") << "the relaxed row";
  EXPECT_EQ(room_loads(run.log), (std::vector<std::string>{"house 29+", "house 34+", "house 40+", "veldrane 31+", "veldrane 50+"}));
  // The pit's checkpoint, which a death in the fight goes back to.
  Hashtable point(0, 0, 0);
  ASSERT_TRUE(point.load((folder() / "data" / "point").string()));
  EXPECT_EQ(point.get_string("file"), "50+") << "the pit's checkpoint";
}

}  // namespace sand_pit_walk_test
