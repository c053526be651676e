// The first area's bridge fight of the demo route on the game binary, from a new game: the wrench
// taken in the start room and the jumps room (house 30+) walked to the bridge's door (blocky 5+,
// door 5). The reports show what a player sees: the room entered once, the fight's bar, the
// boss's health under the wrench, and the fight kept when the protagonist walks to the room's
// side. (The village square's walk from a new game is village_square_won_test.cpp's.)

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/new_game_walks.h"
#include "game/routes/support/slot_runs.h"

namespace bridge_and_square_test {

using namespace demo_route;

class DemoRouteBlocky : public SlotRoute {
 protected:
  Report at(const RouteScript& route, const std::string& stop) const {
    const auto found = reports_.find(route.pass_of(stop));
    return found == reports_.end() ? Report() : found->second;
  }
  std::string run(const RouteScript& route) {
    const std::string log = play(route, "");
    reports_ = reports(log);
    return log;
  }

 private:
  std::map<long, Report> reports_;
};

double number(const Report& r, const std::string& field) { return std::atof(r.field(field).c_str()); }
double x_of(const Report& r) { return std::atof(r.field("at").c_str()); }

// Door 5 to the bridge: the scene drops the flying craft and hands the fight over, with its bar.
// The fight holds the view on the one-screen room, and walking right meets the wall at its side
// instead of leaving for the square. Wrench swings reach the boss again and again as it lands
// (not once only), and its health falls on the bar.
TEST_F(DemoRouteBlocky, TheBridgeFightKeepsTheProtagonistOnTheBridgeAndTakesWrenchHits) {
  constexpr long kDoor = kAtDoorBeforeTheWall;
  RouteScript r;
  to_jumps_room_door(r, jumps_room_door::kBridge);
  r.until(kDoor - 10).stop("bridge_door");
  seed_again(r.until(kDoor)).tap(kDown).until(kDoor + 980).stop("bridge_fight");
  r.hold(kRight, 200).stop("bridge_right_side");
  while (r.now() < kDoor + 3200) r.tap(kWrench).wait(9);
  r.stop("bridge_hits");
  const std::string log = run(r);
  const Report fight = at(r, "bridge_fight"), side = at(r, "bridge_right_side"), hits = at(r, "bridge_hits");
  const Report door = at(r, "bridge_door");
  ASSERT_EQ(door.room(), "house 30+") << door.line() << "\n" << log;
  EXPECT_LT(std::abs(feet_x(door) - jumps_room_door::kBridge), 25) << door.line();
  ASSERT_EQ(fight.room(), "blocky 5+") << fight.line() << "\n" << log;
  EXPECT_EQ(fight.field("boss_bar"), "700") << fight.line();
  EXPECT_EQ(side.room(), "blocky 5+") << "walked off the bridge: " << side.line();
  EXPECT_GT(x_of(side), 1100) << "did not walk to the bridge's right side: " << side.line();
  EXPECT_LE(x_of(side), 1248) << side.line();
  EXPECT_EQ(side.field("boss_bar"), "700") << side.line();
  // Each wrench hit takes 30; two or more have landed.
  EXPECT_LE(number(hits, "boss_bar"), 640) << hits.line();
  EXPECT_GT(number(hits, "boss_bar"), 0) << hits.line();
  EXPECT_EQ(hits.room(), "blocky 5+") << hits.line();
  EXPECT_EQ(room_loads(log), (std::vector<std::string>{"house 29+", "house 30+", "blocky 5+"})) << "a room loaded again";
}

}  // namespace
