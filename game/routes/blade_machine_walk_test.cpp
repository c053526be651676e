// A player's walk from a new game to a fight that a start point also opens, on the game binary
// with a player's keys: the fight starts from the story the walk leaves, not from the one a
// start point writes. Each stop's picture stays in the build folder (demo-route/walks-*.png).
//
//   blade machine  the villager's door 4 into the forest, its door 6 to Lorcanzo's find (his scene
//           on the way), its door 11 (x 1600) into the machine's room (wood 37+), and left past
//           x 1870: the machine's scene and its fight, with the wrench a new game has

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/areas/area02/area02.h"
#include "game/areas/area04/blade_machine.h"
#include "game/areas/area07/area07.h"
#include "game/objects/kinds.h"
#include "game/routes/support/walks/new_game_walks.h"
#include "game/routes/support/walks/shaft_walk.h"
#include "game/routes/support/fights/shock_keys.h"
#include "game/routes/support/play/slot_runs.h"
#include "game/routes/support/fights/storm_beast.h"
#include "game/routes/support/fights/storm_brawler_keys.h"
#include "runtime/scene/hashtable.h"

namespace blade_machine_walk_test {

using namespace demo_route;
namespace fs = std::filesystem;

class DemoRouteBladeWalk : public SlotRoute {};

double health(const Report& r) { return std::atof(r.field("health").c_str()); }

double number(const Report& r, const char* field) { return std::atof(r.field(field).c_str()); }

// Lorcanzo's find: its arrival (by the forest's door 6), the place past which his scene plays and
// where it leaves the protagonist, its door 11; the machine's room's arrival; the machine's bar.
constexpr int kFindArrivalX = 3700, kFindsScene = 3300, kFindsSceneLeavesHim = 3280, kMachineDoor = 1600;
constexpr int kMachineRoomArrivalX = 3500, kMachineWalkInX = 1850;
constexpr double kMachineBar = 1000;
// What a hit costs at the default difficulty (0.85 of its damage): a throw of the machine (its
// body's blow, 10), and a touch of a creature its burst blows out of the ground (5).
constexpr double kThrowCost = 8.5, kCreatureTouchCost = 4.25;
// Reports through the fight this far apart: less than the protagonist's invincibility after a
// hit, so that two reports running differ by one hit at most.
constexpr long kHealthEvery = 10;

// From a new game through the villager's door 4 into the forest (at x 2400), its door 6 (x 1800)
// to Lorcanzo's find (x 3700), left past x 3392 for his scene, on to its door 11 (x 1600) into the
// machine's room (x 3500), and left past x 1870: the machine's scene, then its fight with its bar
// at 1000; the machine catches him and throws him round its track, 8.5 a throw, and the creatures
// its bursts blow out of the ground circle the arena, 4.25 a touch. (Its second part
// needs the upgraded wrench, which a new game does not have: blade_machine_won_test.cpp wins it
// from the town's walk, which takes the laboratory's upgrade.)
TEST_F(DemoRouteBladeWalk, TheFindsDoorOpensTheBladeMachinesFightWhoseThrowsCostHealth) {
  RouteScript r;
  to_villagers_room(r);
  through_door_at(r, 120, villagers_room_door::kForest);
  constexpr int kForestArrival = 2400, kForestsFindDoor = 1800;
  through_door_at(r, kForestArrival, kForestsFindDoor);
  r.hold(kLeft, passes_to_walk(kFindArrivalX, kFindsScene)).wait(450);
  r.hold(kLeft, passes_to_walk(kFindsSceneLeavesHim, kMachineDoor)).wait(30).stop("find_door").tap(kDown);
  r.wait(kThroughADoor).stop("machine_room");
  r.hold(kLeft, passes_to_walk(kMachineRoomArrivalX, kMachineWalkInX)).wait(10);
  r.wait(400).stop("fight").wait(1100).stop("thrown");
  for (long pass = r.pass_of("machine_room") + kHealthEvery; pass < r.pass_of("thrown"); pass += kHealthEvery) {
    r.at(pass, "report");
  }
  const std::string out = play(r, "walks-");
  const std::map<long, Report> at = reports(out);
  const Report room = at_stop(at, r, "machine_room"), fight = at_stop(at, r, "fight"), thrown = at_stop(at, r, "thrown");
  ASSERT_EQ(room.room(), "wood 37+") << room.line() << "\n" << out;
  EXPECT_EQ(feet_x(room), kMachineRoomArrivalX) << room.line();
  EXPECT_EQ(room.field("boss_bar"), "none") << room.line();
  EXPECT_EQ(number(fight, "boss_bar"), kMachineBar) << "the fight opens: " << fight.line();
  EXPECT_EQ(npc_health(fight, machine::machine_kind::hit_box), kMachineBar) << fight.line();
  // Every hit from the room's arrival on is a throw or a creature's touch, and he is thrown.
  int throws = 0;
  double was = health(room);
  for (auto it = at.upper_bound(r.pass_of("machine_room")); it != at.end() && it->first <= r.pass_of("thrown"); ++it) {
    const double now = health(it->second), lost = was - now;
    was = now;
    if (lost == 0) continue;
    EXPECT_TRUE(lost == kThrowCost || lost == kCreatureTouchCost) << "8.5 a throw, 4.25 a touch: " << it->second.line();
    throws += lost == kThrowCost ? 1 : 0;
  }
  EXPECT_GT(throws, 0) << "the machine's throws: " << thrown.line();
  EXPECT_EQ(room_loads(out), (std::vector<std::string>{"house 29+", "house 34+", "house 40+", "descent 3+", "wood 33+", "wood 37+"}));
}

// --- the train ride ---

}  // namespace blade_machine_walk_test
