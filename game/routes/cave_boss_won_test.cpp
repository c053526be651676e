// The mountain's cave boss ("mountain" "19+") won on the game binary with a player's keys, at the
// normal difficulty, from start point 29: the walk out to "5+" past the battery's place and back
// in (walk_to_cave_boss) lets the boss rise, and the arm gun's standard shot, which the point's
// game has chosen, does the rest. The cave is dark, with one light on its floor in the middle of
// the fight. The reports of the stops show the boss's hit boxes ("npcs": kind, health and place)
// and the bar; the cave loads once after the walk; the stops' pictures stay in the build folder
// (demo-route/) and none is one flat colour.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/routes/support/door_walk.h"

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

// The keys of a fight, at passes counted from `from`: a step to the left, then the arm gun fired
// every 5 passes until `fire_until`; once the creature is beaten, a walk left of `walk_left`
// passes from `walk_at` (under the eye on the ceiling, to x 1880, left of the light) and a tap
// Right to face the way the eye comes.
struct CaveKeys {
  long fire_until, walk_at, walk_left;
};
std::string fight_keys(long from, const CaveKeys& k) {
  std::ostringstream out;
  auto hold = [&](long at, long passes, int key) {
    out << from + at << " down " << key << "\n" << from + at + passes << " up " << key << "\n";
  };
  hold(285, 12, kLeft);
  for (long p = 298; p < k.fire_until; p += 5) hold(p, 2, kShoot);
  hold(k.walk_at, k.walk_left, kLeft);
  hold(k.walk_at + k.walk_left + 10, 2, kRight);
  return out.str();
}

// From start point 29, counted from the pass the generator is seeded (the scene walks the
// protagonist to x 2240 and hands back some 190 passes on): the creature's attacks take his
// health down to 32 by the time it is beaten (pass 3000 or so); he walks left then, under the eye
// on the ceiling, to x 1880, left of the light, and turns right: the eye comes down the right wall
// and along the floor, and the light stops it before it reaches him, some 260 px off.
constexpr CaveKeys kPointKeys = {4480, 3130, 130};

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
  r.lines(fight_keys(seed, kPointKeys));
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

// The checkpoint the cave's arrival saved on the walk from a new game (the villager's door 8, the
// mountain's room past the battery's place, its door 9: route_doors_test.cpp keeps it), continued
// from the title at the default difficulty, as a player who quit there, or died there, does: the
// scene walks him in from the door again and starts the fight, his health full. The generator
// starts again 236 passes after the game continues, as the scene walks him in. The fight's draws
// hang on the story the walk saved (the mountain's tremor clock among it), so these keys hold for
// the walk as route_doors_test.cpp plays it. The same keys as from the start point, on this fight's
// times: the shots' three stuns beat the creature at about pass 4000, the protagonist pushed to
// the cave's right wall (x 2896); he walks left to x 1880 under the eye and faces right, and the
// eye, come down along the floor, stops open at the light's edge and falls to the shots. Won with
// 32 health left; the checkpoint after it.
constexpr long kWalkSeededAfter = 236;
constexpr CaveKeys kWalkKeys = {5400, 4090, 130};

TEST_F(DemoRouteCave, FromTheWalksCheckpointTheArmGunBeatsTheCreatureAndTheEyeAgain) {
  if (!std::filesystem::exists(walk_save(kCaveArrivalSave))) {
    // Run alone, with no walk before it: the walk first, in this run's folder, on the passes the
    // door walk plays it.
    RouteScript walk;
    at_the_mountains_cave_door(walk).stop("at_the_door").tap(kDown).wait(300);
    play(walk, "cave-walk-");
    keep_checkpoint(kCaveArrivalSave);
  }
  RouteScript r;
  const long from = kContinuedPlayFrom;
  r.seed_at(from + kWalkSeededAfter).lines(fight_keys(from, kWalkKeys));
  r.until(from + 10).stop("walk_cave_again");
  watch(r, 5600);
  const std::pair<long, const char*> stops[] = {{330, "walk_cave_fight"}, {4060, "walk_eye_alone"}, {4950, "walk_eye_beaten"}};
  for (const auto& [pass, name] : stops) r.until(from + pass).stop(name);
  r.until(from + 5600).stop("walk_won");
  const std::string out = play_saved(walk_save(kCaveArrivalSave), r, "cave-");
  const std::map<long, Report> at = reports(out);

  const Report again = at_stop(at, r, "walk_cave_again"), fight = at_stop(at, r, "walk_cave_fight");
  ASSERT_EQ(again.room(), "mountain 19+") << out;
  EXPECT_EQ(again.field("cutscene"), "1") << "the arrival's scene again: " << again.line();
  EXPECT_EQ(fight.field("boss_bar"), "880") << "the orbit's 660 and the eye's 220: " << fight.line();
  EXPECT_EQ(again.field("health"), "100") << "his health full: " << again.line();

  // The creature stunned (its health at 200) and the orbit box worn down over it; he lives.
  bool stunned = false;
  double orbit = 660;
  for (const auto& [pass, report] : at) {
    if (pass < r.pass_of("walk_cave_fight") || pass > r.pass_of("walk_eye_beaten")) continue;
    EXPECT_GT(std::atof(report.field("health").c_str()), 0) << report.line();
    stunned = stunned || box_of(report, -696).health == 200;
    if (box_of(report, -698).found) orbit = std::min(orbit, box_of(report, -698).health);
  }
  EXPECT_TRUE(stunned);
  EXPECT_LT(orbit, 660);

  const Report alone = at_stop(at, r, "walk_eye_alone");
  EXPECT_FALSE(box_of(alone, -696).found) << "the creature is beaten: " << alone.line();
  EXPECT_EQ(alone.field("boss_bar"), "220") << alone.line();
  const Report beaten = at_stop(at, r, "walk_eye_beaten");
  EXPECT_FALSE(box_of(beaten, -699).found) << beaten.line();
  EXPECT_FALSE(box_of(beaten, -697).found) << beaten.line();
  const Report won = at_stop(at, r, "walk_won");
  EXPECT_EQ(won.field("boss_bar"), "none") << won.line();
  const size_t beaten_line = out.find("Input script: pass " + std::to_string(r.pass_of("walk_eye_beaten")) + " ");
  ASSERT_NE(beaten_line, std::string::npos) << out;
  EXPECT_NE(out.find("Save ./data\\point", beaten_line), std::string::npos) << "the checkpoint after the win";
  EXPECT_EQ(room_loads(out), std::vector<std::string>{"mountain 19+"}) << "a room loaded again";
}

}  // namespace cave_boss_won_test
