// The mountain's cave boss on the game binary, from start point 29 (its room "mountain" "19+",
// at the normal difficulty). The boss is built only once the battery of room 21 is in place (the
// story flag "9+battery+mountain+21+", which the demo's room "5+" sets as the protagonist walks
// past x 300): without it the cave stays empty, so the run walks out to "5+" past x 300 and back
// in, as a player does (walk_to_cave_boss). The pictures of the stops stay in the build folder
// (demo-route/) and none is a single flat colour.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/slot_runs.h"

namespace cave_boss_battery_test {

using namespace demo_route;

class DemoRouteMountain : public SlotRoute {};

// From the point the cave is empty, no bar up; the walk through "5+" puts the battery in place
// without a hit taken. Entering again, the room's scene walks the protagonist to x 2240 and the
// fight starts: the boss bar shows, the silver creature (its hit box of kind -696, 1300 health)
// stands on the floor under the eye, and a wrench swing at it takes its health down.
TEST_F(DemoRouteMountain, TheBatteryLetsTheCaveBossRiseAndTheWrenchHurtsItsSilverCreature) {
  RouteScript r;
  const long seed = walk_to_cave_boss(r);
  r.until(seed - 2).state().stop("cave_entrance");
  r.until(seed + 280).stop("cave_fight");
  // Left toward the creature, then swings at it.
  r.hold(kLeft, 25);
  for (int swing = 0; swing < 6; ++swing) r.tap(kWrench).wait(7);
  r.stop("cave_hit");
  const std::string out = play(r, "");
  const std::map<long, Report> at = reports(out);
  const Report empty = at_stop(at, r, "cave_start");
  ASSERT_EQ(empty.room(), "mountain 19+") << empty.line() << "\n" << out;
  EXPECT_EQ(empty.field("boss_bar"), "none") << empty.line();
  EXPECT_EQ(empty.field("npcs"), "-") << "no boss without the battery: " << empty.line();
  EXPECT_EQ(at_stop(at, r, "battery_room").room(), "mountain 5+");
  const Report entrance = at_stop(at, r, "cave_entrance");
  ASSERT_EQ(entrance.room(), "mountain 19+") << entrance.line();
  EXPECT_EQ(entrance.field("boss_bar"), "none") << entrance.line();
  EXPECT_EQ(entrance.field("health"), "100") << "no hit taken in 5+: " << entrance.line();
  EXPECT_EQ(dumped_value(out, out.rfind("Game state, story flags:"), "story flags", "9+battery+mountain+21+"), "1");
  const Report fight = at_stop(at, r, "cave_fight");
  EXPECT_NE(fight.field("boss_bar"), "none") << fight.line();
  EXPECT_EQ(npc_health(fight, -696), 1300) << fight.line();
  EXPECT_EQ(fight.y(), 560) << "on the cave's floor: " << fight.line();
  const Report hit = at_stop(at, r, "cave_hit");
  EXPECT_LT(npc_health(hit, -696), 1300) << hit.line();
  EXPECT_GT(std::atof(hit.field("health").c_str()), 0) << hit.line();
  EXPECT_EQ(room_loads(out), (std::vector<std::string>{"mountain 19+", "mountain 5+", "mountain 19+"}))
      << "a room loaded again";
}

}  // namespace cave_boss_battery_test
