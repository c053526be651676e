// The section boss: its behaviour timers (the opening grab, the chase, the special attacks and
// the grabs by health), its leap along the curve, its chase ending in a punch, its body and the
// camera, and its defeat and fall.

#include <gtest/gtest.h>

#include <cmath>

#include "game/areas/area07/fortress_test_support.h"
#include "game/areas/area07/section_boss.h"
#include "game/areas/area07/section_boss_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace section_boss_test {

using fortress_test::Fortress;
using section_boss_test::Hall;
namespace N = alt::NPC;

// The intro counts 40 ticks; then the fight opens with a grab, except in the hardest challenge, the
// relaxed mode and the boss rush, where the boss is free and starts its chase at once.
TEST(SectionBoss, TheFightOpensWithAGrabOutsideChallengesAndTheRush) {
  struct Case {
    double challenge_level, challenge_flag;
    bool rush;
    double mode;
  } cases[] = {{0, 0, false, 6}, {1, 0, false, 6}, {2, 0, false, 2}, {0, 1, false, 2}, {0, 0, true, 2}};
  for (const Case& c : cases) {
    Hall s;
    s.global(global_value::challenge_level) = c.challenge_level;
    s.global(global_value::challenge_flag) = c.challenge_flag;
    if (c.rush) s.story().set_double_if_absent("bossrush", 1);
    s.pass(39);
    EXPECT_EQ(s.key("black_stage"), 0) << c.challenge_level;
    EXPECT_FALSE(s.scene().has("black_behave"));
    s.pass(2);
    EXPECT_EQ(s.key("black_stage"), 1) << c.challenge_level;
    EXPECT_EQ(s.key("black_mode"), c.mode) << c.challenge_level << " " << c.challenge_flag << " " << c.rush;
  }
}

// After 120 free ticks one of the three special attacks is drawn: pick 0 the leap and throw (5),
// 1 the anger slam (7), 2 the shot (8). The draw is the shared generator's.
TEST(SectionBoss, TheSpecialAttackIsDrawnAfter120FreeTicks) {
  static constexpr double kModes[] = {5, 7, 8};
  bool seen[3] = {false, false, false};
  for (uint32_t seed = 1; seed < 4000000000u; seed += 250000007u) {
    Hall s;
    s.fighting(0);
    s.keys({{"black_behave", 0}, {"black_behave2", 120}, {"black_dontbehave", 0}, {"black_count", 9}});
    random_seed() = seed;
    uint32_t copy = seed;
    const int pick = random_int(copy, 3);
    s.pass();
    EXPECT_EQ(s.key("black_behave"), 1) << seed;
    EXPECT_EQ(s.key("black_behave2"), 0) << seed;
    EXPECT_EQ(s.key("black_behave3"), pick) << seed;
    EXPECT_EQ(s.key("black_mode"), kModes[pick]) << seed;
    EXPECT_GE(s.key("black_count"), 1) << "the attack's first step ran: " << seed;
    seen[pick] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

// The grabs by health: at two thirds and at one third, one at a time, never in the hardest
// challenge; below 100 free ticks nothing is tested and the boss starts its chase.
TEST(SectionBoss, GrabsComeAtTwoThirdsAndOneThirdOfItsHealth) {
  struct Case {
    double health, grabs, behave2, challenge_level;
    double mode, grabs_after;
  } cases[] = {
      {1000, 0, 100, 0, 6, 1},  // 1000 <= 990? no: 1500 x 0.66 = 990
      {990, 0, 100, 0, 6, 1},   {400, 0, 100, 0, 6, 1},  // both thresholds crossed: one grab
      {600, 1, 100, 0, 2, 1},   {495, 1, 100, 0, 6, 2},  {400, 2, 100, 0, 2, 2},
      {400, 0, 99, 0, 2, 0},    {400, 0, 100, 2, 2, 0},
  };
  cases[0].mode = 2;
  cases[0].grabs_after = 0;
  for (const Case& c : cases) {
    Hall s;
    s.global(global_value::challenge_level) = c.challenge_level;
    s.fighting(0);
    s.keys({{"black_behave", 0}, {"black_behave2", c.behave2}, {"black_grabs", c.grabs}});
    s.value(*s.box(), N::health) = c.health;
    s.pass();
    EXPECT_EQ(s.key("black_mode"), c.mode) << c.health << " " << c.grabs;
    EXPECT_EQ(s.key("black_grabs"), c.grabs_after) << c.health << " " << c.grabs;
    if (c.mode == 6) {
      EXPECT_EQ(s.key("black_behave"), 1);
      EXPECT_EQ(s.key("black_behave2"), 0);
    }
  }
}

// The leap follows the quadratic curve from its start over (halfway, y 400) to its goal at
// "black_gos" per second; the landing puts the box on the goal, enabled, sliding on at 400 px/s in
// the leap's direction and turned to the protagonist. A rate of 0 leaps at one a second.
TEST(SectionBoss, TheLeapFollowsTheCurveAndLandsOnItsGoal) {
  for (double gos : {1.0, 2.0, 0.0}) {
    Hall s;
    s.fighting();
    const double x0 = 1000, y0 = 638, x2 = 1712, y2 = 600;
    s.keys({{"black_wasx", x0}, {"black_wasy", y0}, {"black_gox", x2}, {"black_goy", y2}, {"black_gos", gos}, {"black_lerp", 0},
            {"black_go", 1}});
    const double rate = gos == 0 ? 1 : gos;
    double t = 0;
    int passes = 0;
    while (true) {
      t += rate * (1.0 / 60);
      ++passes;
      s.pass();
      if (t >= 1) break;
      ASSERT_EQ(s.key("black_go"), 2) << gos;
      const double u = 1 - t, x1 = (x0 + x2) * 0.5, y1 = 400;
      EXPECT_NEAR(s.value(*s.box(), N::x), u * u * x0 + 2 * u * t * x1 + t * t * x2, 1e-6) << gos << " " << passes;
      EXPECT_NEAR(s.value(*s.box(), N::y), u * u * y0 + 2 * u * t * y1 + t * t * y2, 1e-6) << gos << " " << passes;
      EXPECT_EQ(s.value(*s.box(), N::enabled), 0);
      EXPECT_EQ(s.box()->exact_x, std::floor(s.value(*s.box(), N::x) + 0.5));
      ASSERT_LT(passes, 200);
    }
    EXPECT_NEAR(passes, 60 / rate, 1) << gos;
    EXPECT_EQ(s.key("black_go"), 0) << gos;
    EXPECT_EQ(s.key("black_lerp"), 0) << gos;
    FrameObject& box = *s.box();
    EXPECT_EQ(s.value(box, N::x), x2);
    EXPECT_EQ(s.value(box, N::y), y2);
    EXPECT_EQ(s.value(box, N::enabled), 1);
    EXPECT_EQ(s.value(box, N::speed), 400);
    EXPECT_EQ(s.value(box, N::direction), -1);
    EXPECT_EQ(s.value(box, N::usurper), 1);
    EXPECT_TRUE(s.character->animation_is("Land"));
    EXPECT_EQ(s.character->exact_x, x2);
  }
}

// The chase runs at the protagonist at 620 px/s and ends in a punch within 128 px.
TEST(SectionBoss, TheChaseEndsInAPunchNearTheProtagonist) {
  Hall s;
  s.fighting(2);
  s.keys({{"black_runthing", 1}, {"black_count", 7}});
  s.pass();
  FrameObject& box = *s.box();
  EXPECT_EQ(s.key("black_mode"), 2);
  EXPECT_EQ(s.value(box, N::direction), -1);
  EXPECT_EQ(s.value(box, N::speed), -620);
  EXPECT_EQ(s.value(box, N::moving), 1);
  EXPECT_TRUE(s.character->animation_is("Leap Run"));
  s.mother->set_position(1000 - 128, 638);
  s.pass();
  EXPECT_EQ(s.key("black_mode"), 3);
  EXPECT_EQ(s.key("black_count"), 1) << "the punch starts in the same pass";
  EXPECT_TRUE(s.character->animation_is("Punch"));
  EXPECT_EQ(s.value(box, N::moving), 0);
}

// The character sits on its box at twice its image width, mirrored to the box's facing; a hurt box
// shakes it in red (not a dying one); the camera's slide point lies between the two, clamped.
TEST(SectionBoss, TheCharacterFollowsItsBoxAndTheCameraFrames) {
  for (double vulnerable : {1.0, -15.0, -30.0}) {
    Hall s;
    s.fighting();
    FrameObject& box = *s.box();
    s.value(box, N::x) = 1200.4;
    s.value(box, N::y) = 600.6;
    s.value(box, N::direction) = -1;
    s.value(box, N::vulnerable) = vulnerable;
    s.pass();
    const bool shaken = vulnerable == -15;
    EXPECT_EQ(s.character->get_width(), -2.0 * s.character->image_width());
    EXPECT_LE(std::abs(s.character->exact_x - 1200), shaken ? 3 : 0) << vulnerable;
    EXPECT_LE(std::abs(s.character->exact_y - 601), shaken ? 3 : 0) << vulnerable;
    EXPECT_EQ(s.character->color.g, shaken ? 0 : 255) << vulnerable;
    const FrameObject& scroll = *s.all(type_id::Scroll).front();
    EXPECT_GE(s.value(const_cast<FrameObject&>(scroll), alt::Scroll::slidex), 1168);
    EXPECT_LE(s.value(const_cast<FrameObject&>(scroll), alt::Scroll::slidey), 664);
  }
}

// The defeat comes once: a freeze, the scene keys cleared, "black_death" 0; the body then falls
// onto the floor, where the landing starts cutscene 2, refills the protagonist's health and makes
// one defeat actor. Without a floor the body stops at the floor line and says so.
TEST(SectionBoss, TheDefeatComesOnceAndTheBodyLands) {
  for (bool floor : {true, false}) {
    Hall s(floor);
    s.fighting();
    s.set_flag(level_flag::world, true);
    s.value(*s.all(type_id::ViewAnchor).front(), alt::ViewAnchor::health) = 20;
    s.value(*s.box(), N::health) = 0;
    s.pass();
    EXPECT_EQ(s.global(global_value::hit_stop_timer), 40);
    EXPECT_FALSE(s.scene().has("black_start"));
    EXPECT_TRUE(s.scene().has("black_death"));
    EXPECT_EQ(s.key("black_death"), 0) << floor;
    int passes = 0;
    while (s.key("black_death") == 0 && passes < 120) {
      s.pass();
      ++passes;
    }
    ASSERT_EQ(s.key("black_death"), 1) << floor;
    EXPECT_GT(passes, 0) << floor;
    EXPECT_GT(s.character->exact_y, 638) << floor;
    EXPECT_LE(s.character->exact_y, 848) << floor;
    EXPECT_EQ(s.value(*s.all(type_id::ViewAnchor).front(), alt::ViewAnchor::health), 100);
    EXPECT_EQ(s.value(*s.mother, alt::Mother::direction), 1);
    s.pass(10);
    EXPECT_EQ(s.all(type_id::Demo).size(), 1u) << floor;
    EXPECT_EQ(s.log().find("no floor under") != std::string::npos, !floor);
  }
}

// In the boss rush the keys stay and the root keeps running beside the death group, but the
// defeat comes once; the sand pit ends the bout once the death scene's clock reaches 45.
TEST(SectionBoss, TheBossRushDefeatsOnceAndTheSandPitEndsTheBout) {
  Hall s;
  s.fighting();
  s.story().set_double_if_absent("bossrush", 1);
  s.value(*s.box(), N::health) = 0;
  s.pass();
  EXPECT_EQ(s.global(global_value::hit_stop_timer), 40);
  EXPECT_TRUE(s.scene().has("black_start"));
  EXPECT_TRUE(s.scene().has("black_death"));
  s.global(global_value::hit_stop_timer) = 0;
  s.pass(3);
  EXPECT_EQ(s.global(global_value::hit_stop_timer), 0);
  EXPECT_TRUE(section7_boss_on(s.f));
  run_fortress_room_50(s.f);
  EXPECT_TRUE(section7_boss_on(s.f)) << "the death scene has not reached 45";
  s.scene().set_double_if_absent("cutscene", 45);
  run_fortress_room_50(s.f);
  EXPECT_FALSE(section7_boss_on(s.f));
  EXPECT_EQ(s.story().get_number("bossrush"), 2);
  EXPECT_FALSE(s.scene().has("cutscene"));
  EXPECT_EQ(s.global(global_value::hit_stop_timer), 100);
}

// The sand pit starts the fight when its scene asks ("startboss", removed), taking the decoy
// actor away; with no decoy the fight starts all the same. The arena's camera limit is set.
TEST(SectionBoss, TheSandPitStartsTheFightOnStartboss) {
  for (bool decoy : {true, false}) {
    Fortress s;
    if (s.all(type_id::Scroll).empty()) s.place(type_id::Scroll, 640, 360);
    if (decoy) s.value(*s.place(type_id::Demo, 1900, 540), alt::Demo::id) = 4;
    run_fortress_room_50(s.f);
    EXPECT_FALSE(section7_boss_on(s.f));
    s.scene().set_double_if_absent("startboss", 0);
    run_fortress_room_50(s.f);
    s.commit();
    EXPECT_TRUE(section7_boss_on(s.f)) << decoy;
    EXPECT_FALSE(s.scene().has("startboss"));
    int decoys = 0;
    for (FrameObject* d : s.all(type_id::Demo)) decoys += d->is_destroyed() ? 0 : 1;
    EXPECT_EQ(decoys, 0) << decoy;
    EXPECT_EQ(s.value(*s.all(type_id::Scroll).front(), alt::Scroll::bottom), 664);
  }
}

// Room "51+" marks the boss beaten once, and only while the world runs (so the once-flag never
// comes without its scene); "quad" is handled on every visit.
TEST(SectionBoss, TheRoomAfterTheVictoryMarksTheBossBeatenOnce) {
  Fortress s;
  s.story().set_string_if_absent("party", "1");
  s.story().set_double_if_absent("objective", 1);
  s.set_flag(level_flag::world, false);
  run_fortress_room_51(s.f);
  EXPECT_FALSE(s.story().has("-black1beat"));
  s.set_flag(level_flag::world, true);
  run_fortress_room_51(s.f);
  EXPECT_EQ(s.story().get_number("-black1beat"), 1);
  EXPECT_EQ(s.story().get_string("party"), "3,2");
  EXPECT_EQ(s.story().get_number("objective"), 2558);
  EXPECT_FALSE(s.story().has("tremors_wait")) << "an absent key stays absent";
  s.story().set_double("objective", 7);
  s.scene().set_double_if_absent("quad", 1);
  run_fortress_room_51(s.f);
  EXPECT_EQ(s.story().get_number("objective"), 7) << "once per save";
  EXPECT_FALSE(s.scene().has("quad"));
}

}  // namespace
