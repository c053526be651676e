// A player's walk from a new game to a fight that a start point also opens, on the game binary
// with a player's keys: the fight starts from the story the walk leaves, not from the one a
// start point writes. Each stop's picture stays in the build folder (demo-route/walks-*.png).
//
//   forest's arena  the villager's door 4 into the forest (descent 3+), left past x 1280: the arena
//           holds him, its roller comes and falls to the wrench, its pods hatch two critters; a
//           charged shot and the wrench take the pounder, shots from under the shelf its crawler,
//           and the third death opens the walls for good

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

namespace forest_arena_test {

using namespace demo_route;
namespace fs = std::filesystem;

class DemoRouteForestArena : public SlotRoute {};

double health(const Report& r) { return std::atof(r.field("health").c_str()); }

// The forest (descent 3+) from a new game: the villager's door 4 puts him at x 2400; walking left
// past x 1280 closes its arena and holds him while the view slides over; then its first wave: a
// roller bursting out of the floor at x 864 (250 health), which the wrench wears down, and two
// critters that hatch from the pods at x 1000. The walls want three dead, and every enemy of the
// room that dies while the fight is on counts. A critter takes only the usurper's ray and the burst
// of a missile or of an electrified bomb or swing, none of which this walk carries: the shots and a
// bomb's blast glance off it and the wrench only stuns it. So the roller, the pounder and the
// shelf's crawler are the three.
constexpr int kForestArrival = 2400, kForestArenaLine = 1280, kRollerX = 864;
constexpr double kRollerHealth = 250, kCritterHealth = 50;
// The arena's key (a story flag) once its walls have opened for good.
constexpr const char* kForestArenaKey = "descent_3+_fight";
constexpr const char* kArenaDone = "400";

// The keys after the roller: a wait while the critters drift off his way; C held as he walks left
// (the charge) and let go in front of the pounder, which the charged shot knocks back and stuns;
// the wrench at the critters that the shot has set on him; a run and a jump at the pounder, whose
// front he lands against, a tap of Right, and the wrench, whose swing reaches past its middle to
// its back (30: it falls); then right under the shelf, the standard shot up (Up held as C is
// pressed) with a swing after each, at the crawler on it (25: three shots).
void beat_the_forests_pounder_and_crawler(RouteScript& r) {
  r.wait(90).down(kShoot).hold(kLeft, 110).wait(2).up(kShoot).wait(8).stop("charged");
  for (int i = 0; i < 3; ++i) r.tap(kWrench).wait(9);
  r.down(kLeft).wait(10).hold(kJump, 20).wait(15).up(kLeft).wait(12).tap(kRight).wait(3);
  for (int i = 0; i < 3; ++i) r.tap(kWrench).wait(9);
  r.stop("pounded");
  r.hold(kRight, passes_to_walk(765, 1242)).wait(5).stop("under_shelf");
  for (int i = 0; i < 8; ++i) r.down(kUp).wait(3).tap(kShoot).wait(3).up(kUp).wait(10).tap(kWrench).wait(12);
}

TEST_F(DemoRouteForestArena, TheForestsArenaOpensForGoodOnceItsRollerThePounderAndTheCrawlerHaveFallen) {
  RouteScript r;
  through_villagers_door(r, villagers_room_door::kForest);
  r.wait(kThroughADoor).stop("forest");
  const long in = r.now();
  watch(r, 2200, 10);
  r.hold(kLeft, passes_to_walk(kForestArrival, kForestArenaLine - 8)).until(in + 200).stop("held");
  r.until(in + 346).stop("roller");
  // Z every nine passes as the roller comes at him.
  for (int i = 0; i < 50; ++i) r.hold(kWrench, 3).wait(6);
  r.stop("swung");
  beat_the_forests_pounder_and_crawler(r);
  r.wait(400).stop("open").state();
  const std::string out = play(r, "walks-");
  const std::map<long, Report> at = reports(out);
  const Report forest = at_stop(at, r, "forest"), held = at_stop(at, r, "held"), roller = at_stop(at, r, "roller");
  const Report swung = at_stop(at, r, "swung"), pounded = at_stop(at, r, "pounded"), open = at_stop(at, r, "open");
  ASSERT_EQ(forest.room(), "descent 3+") << forest.line() << "\n" << out;
  EXPECT_EQ(feet_x(forest), kForestArrival) << forest.line();
  EXPECT_LT(feet_x(held), kForestArenaLine) << held.line();
  EXPECT_EQ(held.field("cutscene"), "1") << "the arena holds him: " << held.line();
  const std::optional<ReportedNpc> came = npc_in(roller, npc_kind::enemy_controller);
  ASSERT_TRUE(came.has_value()) << "the roller bursts out of the floor: " << roller.line();
  EXPECT_EQ(came->health, kRollerHealth) << roller.line();
  EXPECT_EQ(came->x, kRollerX) << roller.line();
  EXPECT_EQ(roller.field("cutscene"), "-1") << "he walks again: " << roller.line();
  EXPECT_FALSE(npc_in(swung, npc_kind::enemy_controller).has_value()) << "the wrench wore it down: " << swung.line();
  EXPECT_FALSE(npc_in(pounded, npc_kind::blocking_pounder).has_value()) << pounded.line();
  EXPECT_FALSE(npc_in(open, npc_kind::forest_crawler).has_value()) << open.line();
  // The pods' two critters and the room's own: none of them hurt, none of them counted.
  long most_critters = 0, held_after_the_fight = 0;
  for (const auto& [pass, report] : at) {
    if (pass < in) continue;
    const std::vector<ReportedNpc> all = npcs_in(report);
    most_critters = std::max<long>(most_critters, std::count_if(all.begin(), all.end(), [](const ReportedNpc& n) {
                                     return n.kind == npc_kind::forest_critter;
                                   }));
    for (const ReportedNpc& n : all) {
      if (n.kind == npc_kind::forest_critter) {
        EXPECT_EQ(n.health, kCritterHealth) << report.line();
      }
    }
    if (pass > r.pass_of("pounded") && report.field("cutscene") == "1") ++held_after_the_fight;
  }
  EXPECT_EQ(most_critters, 3) << "the room's critter and the two the pods hatched";
  EXPECT_GT(held_after_the_fight, 0) << "the third death ends the fight, and the walls' opening holds him a moment";
  EXPECT_EQ(open.field("cutscene"), "-1") << open.line();
  EXPECT_EQ(dumped_value(out, out.rfind("Game state, story flags:"), "story flags", kForestArenaKey), kArenaDone)
      << "the walls open for good";
  EXPECT_EQ(room_loads(out), (std::vector<std::string>{"house 29+", "house 34+", "house 40+", "descent 3+"}));
}

// --- the blade machine ---

}  // namespace forest_arena_test
