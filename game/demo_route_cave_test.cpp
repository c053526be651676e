// Boss fights of the demo route that want more than the wrench, won on the game binary with a
// player's keys, each from a saved slot at the boss's room continued from the title. The reports
// of the stops show the boss's hit boxes ("npcs": kind, health and place) and the bar; the room
// loads once; the stops' pictures stay in the build folder (demo-route/) and none is one flat
// colour.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/demo_route_slot_runs.h"

namespace {

using namespace demo_route;

class DemoRoutePits : public SlotRoute {};

// An NPC of a report's "npcs" list ("kind:health@x:y,..."): found false when there is none.
struct Box {
  bool found = false;
  double health = 0, x = 0, y = 0;
};
Box box_of(const Report& r, const std::string& kind) {
  const std::string list = "," + r.field("npcs");
  const size_t at = list.find("," + kind + ":");
  if (at == std::string::npos) return {};
  Box b{true, std::atof(list.c_str() + at + kind.size() + 2)};
  const size_t place = list.find('@', at);
  const size_t colon = place == std::string::npos ? place : list.find(':', place);
  if (place != std::string::npos) b.x = std::atof(list.c_str() + place + 1);
  if (colon != std::string::npos) b.y = std::atof(list.c_str() + colon + 1);
  return b;
}

// The cave boss ("mountain" "19+"), from the slot a player's game holds there (the battery in
// place, the arm gun chosen). The scene walks the protagonist to x 2240 and the fight starts; he
// turns to the silver creature (kind -696) and fires the arm gun all the time: the gun aims at the
// nearest enemy within reach, and each standard shot that reaches the creature takes 10 of its
// 1300. At 1000 it is stunned (its health 200) and the orbit piece's hit box (kind -698, 660, the
// boss's main health) hangs over it, 100 to 250 px above the floor, for about five seconds: the
// same shots wear that box down, which the wrench cannot. Once the creature has got up again the
// next shots stun it anew; with the orbit box worn to nothing the creature is beaten, and the eye
// (kind -699, 220) is left to fight alone, its 220 on the bar.
TEST_F(DemoRoutePits, TheArmGunStunsTheCaveCreatureAndWearsItsOrbitDownUntilTheEyeFightsAlone) {
  // The creature's attacks are random draws, and these keys were measured on the run's seed:
  // every shot keeps its pass of the measured run (a stop sits where that run had one).
  RouteScript r;
  r.until(605).hold(kLeft, 12);
  auto shot = [&](const char* stop = nullptr) {
    r.tap(kShoot);
    if (stop != nullptr) r.stop(stop).wait(3);
    if (stop == nullptr) r.wait(4);
  };
  shot("cave_fight");
  while (r.now() < 996) shot();
  shot();
  r.stop("creature_stunned");
  while (r.now() < 1200) shot();
  shot("orbit_hurt");
  while (r.now() < 3600) shot();
  shot("eye_alone");
  const std::string out = play(cave_boss_slot(), r);
  const std::map<long, Report> at = reports(out);

  const Report fight = at_stop(at, r, "cave_fight");
  ASSERT_EQ(fight.room(), "mountain 19+") << out;
  EXPECT_EQ(fight.field("boss_bar"), "880") << "the orbit's 660 and the eye's 220: " << fight.line();
  EXPECT_GT(box_of(fight, "-696").health, 1000) << "of its 1300: " << fight.line();

  const Report stunned = at_stop(at, r, "creature_stunned");
  EXPECT_EQ(box_of(stunned, "-696").health, 200) << "the shots took it to 1000: stunned, " << stunned.line();

  const Report hurt = at_stop(at, r, "orbit_hurt");
  const Box orbit = box_of(hurt, "-698");
  EXPECT_LT(orbit.health, 660) << "the shots reach the orbit box: " << hurt.line();
  EXPECT_GT(orbit.health, 0) << hurt.line();
  EXPECT_GE(560 - orbit.y, 100) << "it hangs over the creature: " << hurt.line();
  EXPECT_LE(560 - orbit.y, 250) << hurt.line();
  EXPECT_NEAR(orbit.x, box_of(hurt, "-696").x, 100) << hurt.line();

  const Report alone = at_stop(at, r, "eye_alone");
  EXPECT_FALSE(box_of(alone, "-696").found) << "the creature is beaten: " << alone.line();
  EXPECT_FALSE(box_of(alone, "-698").found) << alone.line();
  EXPECT_EQ(box_of(alone, "-699").health, 220) << alone.line();
  EXPECT_EQ(alone.field("boss_bar"), "220") << alone.line();
  EXPECT_GT(std::atof(alone.field("health").c_str()), 0) << alone.line();
  EXPECT_EQ(room_loads(out), std::vector<std::string>{"mountain 19+"}) << "the room loaded again";
}

}  // namespace
