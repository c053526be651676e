// The mountain's cave boss ("mountain" "19+") won on the game binary with a player's keys, at the
// normal difficulty, from start point 29: the walk out to "5+" past the battery's place and back
// in (walk_to_cave_boss) lets the boss rise, and the arm gun's standard shot, which the point's
// game has chosen, does the rest. The cave is dark, with one light on its floor in the middle of
// the fight. The reports of the stops show the boss's hit boxes ("npcs": kind, health and place)
// and the bar; the cave loads once after the walk; the stops' pictures stay in the build folder
// (demo-route/) and none is one flat colour.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/routes/support/slot_runs.h"

namespace cave_boss_won_test {

using namespace demo_route;

class DemoRouteCave : public SlotRoute {};

// An NPC of a report's "npcs" list ("kind:health@x:y,..."): found false when there is none.
struct Box {
  bool found = false;
  double health = 0, x = 0, y = 0;
};
Box box_of(const Report& r, int kind) {
  const std::optional<ReportedNpc> n = npc_in(r, kind);
  return n ? Box{true, n->health, n->x, n->y} : Box{};
}

// The keys, at passes counted from the one the generator is seeded (the scene walks the
// protagonist to x 2240 and hands back some 190 passes on): a step to the left, then the arm gun
// fired every 5 passes to the end. The creature's attacks take his health down to 32 by the time
// it is beaten (pass 3000 or so); he walks left then, under the eye on the ceiling, to x 1880,
// left of the light, and turns right: the eye comes down the right wall and along the floor, and
// the light stops it before it reaches him, some 260 px off.
constexpr long kFireUntil = 4480;
std::string fight_keys(long seed) {
  std::ostringstream out;
  auto hold = [&](long from, long passes, int key) {
    out << seed + from << " down " << key << "\n" << seed + from + passes << " up " << key << "\n";
  };
  hold(285, 12, kLeft);
  for (long p = 298; p < kFireUntil; p += 5) hold(p, 2, kShoot);
  hold(3130, 130, kLeft);
  hold(3270, 2, kRight);
  return out.str();
}

// The scene walks the protagonist to x 2240 and the fight starts; he turns to the silver creature
// (kind -696) and fires the arm gun all the time: the gun aims at the nearest enemy within reach
// and 45 degrees of its aim, and each standard shot that reaches the creature takes 10 of its
// 1300. At 1000 it is stunned (its health 200) and the orbit piece's hit box (kind -698, 660, the
// boss's main health) hangs over it, 100 to 250 px above the floor, for about five seconds: the
// same shots, level, wear that box down, which the wrench cannot. Once the creature has got up again the
// next shots stun it anew; with the orbit box worn to nothing the creature is beaten, and the eye
// (kind -699, 220) is left to fight alone, its 220 on the bar. It crawls round the cave's walls,
// shut in the dark; where it comes along the floor into the light it opens and stands still, and
// only then do the shots hurt it. At 0 it melts and bursts, the boss's keys go, the protagonist is
// given pickups and the game saves a checkpoint.
//
// The route table's row, at length. A wrench swing takes 30 of the creature's 1300; the bar counts
// only the orbit's 660 and the eye's 220, and while the creature is stunned only shots hurt the
// orbit box. The creature's blows cost 8.5 or 17. The eye crawls round the walls, shut in the dark;
// coming along the floor it opens and stops at the light's edge, about 260 px off, out of the
// protagonist's reach. At 0 it melts and bursts. Walked and won at the normal difficulty with 32
// health left.
TEST_F(DemoRouteCave, TheArmGunBeatsTheCaveCreatureAndThenTheEyeHeldOpenInTheLight) {
  RouteScript r;
  const long seed = walk_to_cave_boss(r);
  r.lines(fight_keys(seed));
  watch(r, 5140);
  const std::pair<long, const char*> stops[] = {{330, "cave_fight"},     {730, "creature_stunned"}, {930, "orbit_hurt"},
                                                 {3380, "eye_alone"},      {3780, "eye_in_the_light"}, {4080, "eye_hurt"},
                                                 {4430, "eye_beaten"}};
  for (const auto& [pass, name] : stops) r.until(seed + pass).stop(name);
  r.until(seed + 5130).state().stop("won");
  const std::string out = play(r, "");
  const std::map<long, Report> at = reports(out);

  const Report fight = at_stop(at, r, "cave_fight");
  ASSERT_EQ(fight.room(), "mountain 19+") << out;
  EXPECT_EQ(fight.field("boss_bar"), "880") << "the orbit's 660 and the eye's 220: " << fight.line();
  EXPECT_GT(box_of(fight, -696).health, 1000) << "of its 1300: " << fight.line();

  const Report stunned = at_stop(at, r, "creature_stunned");
  EXPECT_EQ(box_of(stunned, -696).health, 200) << "the shots took it to 1000: stunned, " << stunned.line();

  const Report hurt = at_stop(at, r, "orbit_hurt");
  const Box orbit = box_of(hurt, -698);
  EXPECT_LT(orbit.health, 660) << "the shots reach the orbit box: " << hurt.line();
  EXPECT_GT(orbit.health, 0) << hurt.line();
  EXPECT_GE(560 - orbit.y, 100) << "it hangs over the creature: " << hurt.line();
  EXPECT_LE(560 - orbit.y, 250) << hurt.line();
  EXPECT_NEAR(orbit.x, box_of(hurt, -696).x, 100) << hurt.line();

  const Report alone = at_stop(at, r, "eye_alone");
  EXPECT_FALSE(box_of(alone, -696).found) << "the creature is beaten: " << alone.line();
  EXPECT_FALSE(box_of(alone, -698).found) << alone.line();
  EXPECT_EQ(box_of(alone, -699).health, 220) << alone.line();
  EXPECT_EQ(alone.field("boss_bar"), "220") << alone.line();

  // The light stands at x 1920; the eye's box comes out of its parking place (-200) only while
  // the eye is on the floor, and the eye stands still while it is open (crawling, it covers some
  // 13 px a pass). At the light's edge it opens and shuts by turns and creeps in while shut.
  const Report lit = at_stop(at, r, "eye_in_the_light");
  const Box eye = box_of(lit, -699);
  EXPECT_NEAR(eye.x, 1920, 240) << "on the floor at the light: " << lit.line();
  EXPECT_EQ(eye.health, 220) << lit.line();
  const Report shot = at_stop(at, r, "eye_hurt");
  const Box open = box_of(shot, -699);
  EXPECT_NEAR(open.x, eye.x, 50) << "held in the light for 300 passes: " << shot.line();
  EXPECT_LT(open.health, 220) << "the shots hurt it while it is open: " << shot.line();
  EXPECT_GT(std::abs(std::atof(shot.field("at").c_str()) - open.x), 160) << "out of reach of its body: " << shot.line();

  const Report beaten = at_stop(at, r, "eye_beaten");
  EXPECT_FALSE(box_of(beaten, -699).found) << beaten.line();
  EXPECT_FALSE(box_of(beaten, -697).found) << "the boss's hit boxes go with it: " << beaten.line();

  // The death sequence runs its 600 ticks: the boss's keys are cleared, the bar is gone, and the
  // checkpoint is saved (the first save was the one before the fight).
  const Report won = at_stop(at, r, "won");
  EXPECT_EQ(won.field("boss_bar"), "none") << won.line();
  EXPECT_EQ(won.room(), "mountain 19+") << won.line();
  EXPECT_GT(std::atof(won.field("health").c_str()), 0) << "alive at the default difficulty: " << won.line();
  const size_t last_dump = out.rfind("Game state, scene variables:");
  ASSERT_NE(last_dump, std::string::npos) << out;
  EXPECT_EQ(dumped_value(out, last_dump, "scene variables", "e_active"), "") << "the boss's keys are cleared";
  const std::string checkpoint = "Save ./data\\point";
  const size_t beaten_line = out.find("Input script: pass " + std::to_string(r.pass_of("eye_beaten")) + " ");
  ASSERT_NE(beaten_line, std::string::npos) << out;
  EXPECT_NE(out.find(checkpoint, beaten_line), std::string::npos) << "the checkpoint after the win";
  EXPECT_EQ(room_loads(out), (std::vector<std::string>{"mountain 19+", "mountain 5+", "mountain 19+"}))
      << "a room loaded again";
}

}  // namespace cave_boss_won_test
