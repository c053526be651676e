// A player's walk from a new game to a fight that a start point also opens, on the game binary
// with a player's keys: the fight starts from the story the walk leaves, not from the one a
// start point writes. Each stop's picture stays in the build folder (demo-route/walks-*.png).
//
//   sand pit  the villager's door 9 into the first fortress (veldrane 31+), at once a few steps right
//           to its door 11 (x 300), before its rusher comes, into the sand pit (veldrane 50+), and
//           right past x 488: the checkpoint (kept as walk_save("sand-pit-intro"), from which
//           sand_pit_won_test.cpp wins the fight), the scene, the section boss's fight and its
//           opening grab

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

namespace sand_pit_walk_test {

using namespace demo_route;
namespace fs = std::filesystem;

class DemoRouteSandPitWalk : public SlotRoute {};

double number(const Report& r, const char* field) { return std::atof(r.field(field).c_str()); }

// The pit's door and the floor's height; the place its scene walks the protagonist to; the
// section boss's bar.
constexpr int kSandPitArrivalX = 200, kSandPitFloor = 638, kSandPitWalkIn = 580;
constexpr double kSectionBossBar = 1500;
// At the default difficulty the fight opens with a grab whose five slams leave him this.
constexpr double kAfterTheGrab = 10;

double health(const Report& r) { return number(r, "health"); }

// From a new game through the villager's door 9 into the first fortress, where the protagonist
// walks on at once to its door 11 (x 300), short of the rusher that runs at him, and into the sand
// pit, at its door (x 200); then right for two seconds, as start point 43's runs walk in
// (sand_pit_test.cpp), past x 488, where the room saves its checkpoint and the scene walks him to
// x 580 and hands over to the fight, whose grab soon follows. The checkpoint names the pit and
// holds no story of its scene, so a game continued from it plays the scene and the fight again:
// it is kept for the run chained after this one (sand_pit_won_test.cpp).
TEST_F(DemoRouteSandPitWalk, TheFirstFortresssDoorOpensTheSandPitsFightAtTheDefaultDifficulty) {
  RouteScript r;
  to_the_sand_pit(r);
  into_the_sand_pits_fight(r);
  r.wait(320).stop("grabbed");
  const std::string out = play(r, "walks-");
  const std::map<long, Report> at = reports(out);
  const Report fortress = at_stop(at, r, "fortress"), door = at_stop(at, r, "fortress_door"), pit = at_stop(at, r, "pit");
  const Report walked_in = at_stop(at, r, "walked_in"), grabbed = at_stop(at, r, "grabbed");
  ASSERT_EQ(fortress.room(), "veldrane 31+") << fortress.line() << "\n" << out;
  EXPECT_EQ(feet_x(fortress), first_fortress_door::kArrival) << fortress.line();
  EXPECT_LT(std::abs(feet_x(door) - first_fortress_door::kSandPit), 25) << door.line();
  EXPECT_EQ(health(door), 100) << "through the fortress unhurt: " << door.line();
  ASSERT_EQ(pit.room(), "veldrane 50+") << pit.line();
  EXPECT_EQ(feet_x(pit), kSandPitArrivalX) << pit.line();
  EXPECT_EQ(pit.y(), kSandPitFloor) << pit.line();
  EXPECT_EQ(feet_x(walked_in), kSandPitWalkIn) << "the scene's walk: " << walked_in.line();
  EXPECT_EQ(number(walked_in, "boss_bar"), kSectionBossBar) << walked_in.line();
  EXPECT_EQ(npc_health(walked_in, fortress_box::section_boss), kSectionBossBar) << walked_in.line();
  EXPECT_EQ(health(grabbed), kAfterTheGrab) << "the grab's five slams: " << grabbed.line();
  EXPECT_EQ(room_loads(out), (std::vector<std::string>{"house 29+", "house 34+", "house 40+", "veldrane 31+", "veldrane 50+"}));
  Hashtable point(0, 0, 0);
  ASSERT_TRUE(point.load((folder() / "data" / "point").string()));
  EXPECT_EQ(point.get_string("file"), "50+") << "the pit's checkpoint";
  EXPECT_FALSE(point.has("-sandpit")) << "the checkpoint holds the pit's scene as played";
  keep_checkpoint(kSandPitIntroSave);
}

// --- the forest's arena ---

}  // namespace sand_pit_walk_test
