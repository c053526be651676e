// A player's walk from a new game to a fight that a start point also opens, on the game binary
// with a player's keys: the fight starts from the story the walk leaves, not from the one a
// start point writes. Each stop's picture stays in the build folder (demo-route/walks-*.png).
//
//   shock machine  the jumps room, the climbs room and the fights room (house 32+), its bombs
//           taken where he comes in, its door 20 (x 760), whose flag trigger leaves the machine's
//           fight prepared before the island's story has begun, into the hall (vesh 29+): the
//           floor tile, the bolt turned until the drum fires, the fight, won at the default
//           difficulty (no checkpoint lies on this walk, so the one run walks and wins)
//

#include <algorithm>
#include <cmath>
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
#include "game/routes/support/new_game_walks.h"
#include "game/routes/support/shaft_walk.h"
#include "game/routes/support/shock_keys.h"
#include "game/routes/support/slot_runs.h"
#include "game/routes/support/storm_beast.h"
#include "game/routes/support/storm_brawler_keys.h"
#include "runtime/scene/hashtable.h"

namespace shock_machine_walk_test {

using namespace demo_route;
namespace fs = std::filesystem;

class DemoRouteShockWalk : public SlotRoute {};

double number(const Report& r, const char* field) { return std::atof(r.field(field).c_str()); }

// The hall's door 20, and the place its opening scene walks the protagonist to from start point 9.
constexpr int kFightsRoomDoor = 760, kHallArrivalX = 360, kMachineWalkIn = 960, kBoltFrom = 1240;
// Where Down at the bombs' zone leaves him in the fights room.
constexpr int kBombsTakenAtX = 160;

// From a new game into the fights room, Down at the bombs' zone where he comes in (which takes and
// chooses them), right to its door 20 (x 760), whose flag trigger leaves the machine's fight
// prepared while the island's story has not begun, and Down there into the hall (at its door 20,
// x 360). Stops: "bombs", "hall".
RouteScript& walk_to_the_shock_machine(RouteScript& r) {
  to_fights_room(r).until(kFromFightsRoomArrival).tap(kDown).wait(250).stop("bombs");
  r.hold(kRight, passes_to_walk(kBombsTakenAtX, kFightsRoomDoor)).wait(30).tap(kDown).wait(kThroughADoor);
  return r.stop("hall");
}

// The second stage's moves from the walk, found on the walk's own draws (its drops and drifters
// come at other passes than from start point 9), from the pass the pilot box first takes harm.
constexpr Step kWalkSecondStage[] = {
    {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up},
    {ShockMove::run_right}, {ShockMove::run_left}, {ShockMove::run_right}, {ShockMove::shots_up, -9}, {ShockMove::shots_up},
    {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_left}, {ShockMove::shots_right}, {ShockMove::shots_up, -12},
    {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up, 56},
    {ShockMove::shots_up}, {ShockMove::shots_left}, {ShockMove::shots_left}, {ShockMove::shots_up}, {ShockMove::shots_left},
    {ShockMove::shots_up, 32}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up},
    {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up},
    {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up},
    {ShockMove::shots_up, -66}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_right}, {ShockMove::shots_up},
    {ShockMove::shots_up}, {ShockMove::shots_up, -15}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up},
    {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_right}, {ShockMove::shots_left}, {ShockMove::shots_up},
    {ShockMove::shots_left}, {ShockMove::shots_up, 20}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up},
    {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up, 5}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up},
    {ShockMove::shots_up}, {ShockMove::shots_right}, {ShockMove::shots_up, 83}, {ShockMove::shots_up}, {ShockMove::shots_right},
    {ShockMove::shots_left}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up},
    {ShockMove::shots_up}, {ShockMove::shots_right}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up},
    {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_right}, {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up},
    {ShockMove::shots_up}, {ShockMove::shots_up}, {ShockMove::shots_up},
};

// The protagonist's lowest health in the reports from pass `from` to `to`.
double lowest_health(const std::map<long, Report>& at, long from, long to) {
  double lowest = 100;
  for (const auto& [pass, report] : at) {
    if (pass >= from && pass <= to) lowest = std::min(lowest, number(report, "health"));
  }
  return lowest;
}

// The walk from a new game into the shock machine's hall with the fights room's bombs, the fight
// prepared by the fights room's door: a walk to x 960, where start point 9's opening scene leaves
// the protagonist, and its keys from there (shock_keys.h): a swing at the floor's tile, the bolt
// under the drum (x 1280) locked from x 1240 and turned until the drum fires at the pilot. The
// fight opens: its bar shows and the machine holds the middle (its pilot's box at x 1280). At the
// default difficulty, as from the start point: each shock's lever from its plank sends the machine
// aside, and two bombs thrown straight up under the pilot while it stands there break the first
// stage; V (the standard shot) and shots from under the pilot, followed across as the body slides,
// wear the second stage's 1000 down. The pilot falls, the closing scene refills his health, takes
// the bar away and stores the beaten machine.
TEST_F(DemoRouteShockWalk, TheFightsRoomsDoorOpensTheShockMachinesFightAndBombsThenShotsBeatIt) {
  RouteScript r;
  walk_to_the_shock_machine(r);
  r.hold(kRight, passes_to_walk(kHallArrivalX, kMachineWalkIn)).wait(30).stop("walked_in");
  r.tap(kLeft).wait(10).tap(kWrench).wait(40).stop("tile");
  r.hold(kRight, passes_to_walk(kMachineWalkIn, kBoltFrom)).wait(10).tap(kWrench).wait(30).stop("bolt");
  for (int turn = 0; turn < 8; ++turn) r.tap(kWrench).wait(30);
  r.wait(289);
  break_the_first_stage(r, true);
  r.until(r.pass_of("second_hit") + 172);
  r.tap(SDLK_v).wait(23);
  r.until(r.pass_of("second_hit") + 201).stop("second_stage");
  watch(r, 2200, 10);
  for (const Step& s : kWalkSecondStage) play_step(r, s);
  r.stop("pilot_beaten").wait(850).stop("closing_scene").wait(300).dump_state().stop("after");
  const std::string out = play(r, "walks-");
  const std::map<long, Report> at = reports(out);
  const Report bombs = at_stop(at, r, "bombs"), hall = at_stop(at, r, "hall"), fight = at_stop(at, r, "fight");
  ASSERT_EQ(hall.room(), "vesh 29+") << hall.line() << "\n" << out;
  EXPECT_EQ(bombs.field("bullets"), "1,1,0,0,") << "the bombs taken: " << bombs.line();
  EXPECT_EQ(bombs.field("bullet"), "2") << "and chosen: " << bombs.line();
  EXPECT_EQ(feet_x(hall), kHallArrivalX) << hall.line();
  EXPECT_EQ(hall.field("boss_bar"), "none") << hall.line();
  EXPECT_NE(fight.field("boss_bar"), "none") << "the fight opens: " << fight.line();
  EXPECT_EQ(pilot_box_x(fight), 1280) << fight.line();

  // Two bomb hits of 250 each: the first stage's 1500 down to the second stage's 1000.
  EXPECT_EQ(at_stop(at, r, "first_hit").field("boss_bar"), "1250") << at_stop(at, r, "first_hit").line();
  const Report stage = at_stop(at, r, "second_stage");
  EXPECT_EQ(stage.field("boss_bar"), "1000") << "the second stage's bar is the pilot box's: " << stage.line();
  EXPECT_EQ(npc_health(stage, -16), 1000) << stage.line();
  EXPECT_GT(lowest_health(at, r.pass_of("fight"), r.pass_of("pilot_beaten")), 0) << "the protagonist went down";
  const Report beaten = at_stop(at, r, "pilot_beaten");
  EXPECT_EQ(npc_health(beaten, -16), -1) << "the beaten pilot box goes: " << beaten.line();

  const Report closing = at_stop(at, r, "closing_scene"), after = at_stop(at, r, "after");
  EXPECT_EQ(closing.field("cutscene"), "1") << closing.line();
  EXPECT_EQ(closing.field("health"), "100") << closing.line();
  EXPECT_EQ(after.field("boss_bar"), "none") << after.line();
  EXPECT_NE(dumped_value(out, out.rfind("Game state, story flags:"), "story flags", "veshboss"), "") << "the beaten machine is stored";
  EXPECT_EQ(room_loads(out), (std::vector<std::string>{"house 29+", "house 30+", "house 31+", "house 32+", "vesh 29+"}));
}

// --- the sand pit ---

}  // namespace shock_machine_walk_test
