// The mountain's cave boss on the game binary, from a saved slot in its room "mountain" "19+",
// continued from the title. The boss is built only once the battery of room 21 is in place (the
// story flag "9+battery+mountain+21+", which the demo's room "5+" sets as the protagonist walks
// past x 300 on the way to the cave's door): the slot holds it, as a player's game does after
// that walk (cave_boss_slot). The pictures of the stops stay in the build folder (demo-route/) and none is a
// single flat colour.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/slot_runs.h"

namespace cave_boss_battery_test {

using namespace demo_route;

class DemoRouteMountain : public SlotRoute {};

// The health of the first NPC of a kind in a report's "npcs" list ("kind:health@x:y,...").
double npc_health(const Report& r, const std::string& kind) {
  const std::string list = "," + r.field("npcs");
  const size_t at = list.find("," + kind + ":");
  return at == std::string::npos ? -1 : std::atof(list.c_str() + at + kind.size() + 2);
}

// Entering with the battery in place, the room's scene walks the protagonist to x 2240 and the
// fight starts: the boss bar shows, the silver creature (its hit box of kind -696, 1300 health)
// stands on the floor under the eye, and a wrench swing at it takes its health down.
TEST_F(DemoRouteMountain, TheBatteryLetsTheCaveBossRiseAndTheWrenchHurtsItsSilverCreature) {
  const std::string slot = cave_boss_slot();
  RouteScript r;
  r.wait(kContinuedPlayFrom - 1).stop("cave_entrance");
  r.until(600).stop("cave_fight");
  // Left toward the creature, then swings at it.
  r.hold(kLeft, 25);
  for (int swing = 0; swing < 6; ++swing) r.tap(kWrench).wait(7);
  r.stop("cave_hit");
  const std::string out = play(slot, r);
  const std::map<long, Report> at = reports(out);
  const Report entrance = at_stop(at, r, "cave_entrance");
  ASSERT_EQ(entrance.room(), "mountain 19+") << entrance.line() << "\n" << out;
  EXPECT_EQ(entrance.field("boss_bar"), "none") << entrance.line();
  const Report fight = at_stop(at, r, "cave_fight");
  EXPECT_NE(fight.field("boss_bar"), "none") << fight.line();
  EXPECT_EQ(npc_health(fight, "-696"), 1300) << fight.line();
  EXPECT_EQ(fight.y(), 560) << "on the cave's floor: " << fight.line();
  const Report hit = at_stop(at, r, "cave_hit");
  EXPECT_LT(npc_health(hit, "-696"), 1300) << hit.line();
  EXPECT_GT(std::atof(hit.field("health").c_str()), 0) << hit.line();
  EXPECT_EQ(room_loads(out), std::vector<std::string>{"mountain 19+"}) << "the room loaded again";
}

}  // namespace
