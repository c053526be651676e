/*
 * Checks how an egg bomb's fields decide its end: hatching, bouncing and then blasting, or being
 * sent back and perhaps leaving a heart. thrown_egg builds an egg already at the wanted point of
 * its life, and h.dispatch() runs a pass and returns the sprites made. `variable` counts up to the
 * bursting landing at 2 while `variable2` picks the kind of burst, so a case can start one
 * dispatch away from its end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/effects/hazard_test_level.h"
#include "game/objects/kinds.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace egg_bomb_test {

namespace E = alt::Effects;
using hazard_test::HazardLevel;

// An egg already thrown (set up), at (x, y), that hatches at its first landing or not.
Sprite* thrown_egg(HazardLevel& h, double x, double y, double hatches, double burst = 0) {
  Sprite* egg = h.effect(effect_kind::hatching_egg_bomb, x, y);
  // A nonzero `variable3` skips the setup, which would draw `variable` at random over the value
  // set below.
  h.level.value(*egg, E::variable3) = 1;
  h.level.value(*egg, E::variable) = hatches;
  h.level.value(*egg, E::variable2) = burst;
  h.level.value(*egg, E::gravity) = 1000;
  h.level.value(*egg, E::variable8) = -100;  // no smoke, to count what the landing makes
  return egg;
}

// A burst also makes explosion and smoke effects, so the type alone can't tell goop; rfind at
// position 0 accepts only names that start with "Goop ".
size_t goop_count(const std::vector<Sprite*>& made) {
  size_t n = 0;
  for (Sprite* s : HazardLevel::of_type(made, type_id::Effects)) {
    n += s->get_animation_name().rfind("Goop ", 0) == 0 ? 1 : 0;
  }
  return n;
}

TEST(EggBomb, AHatchingEggMakesAWalkerOnTheGroundLineAndNoBlast) {
  HazardLevel h;
  h.level.scene().set_double_if_absent("me-ground", 540);
  h.mother().set_position(400, 560);
  // Below the floor line at 566 the egg lands in this pass: `variable` goes from 1 to 2, which
  // bursts it, and `variable2` stays 0, so it hatches.
  Sprite* egg = thrown_egg(h, 400, 580, 1);
  const std::vector<Sprite*> made = h.dispatch();
  EXPECT_TRUE(egg->is_destroyed());
  EXPECT_EQ(egg->exact_y, 566) << "clamped to the floor line";
  const std::vector<Sprite*> walkers = HazardLevel::of_type(made, type_id::NPC);
  ASSERT_EQ(walkers.size(), 1u);
  EXPECT_EQ(h.level.value(*walkers[0], alt::NPC::type), npc_kind::walker_enemy);
  EXPECT_EQ(walkers[0]->exact_y, 540) << "on the ground line, not at the egg";
  EXPECT_TRUE(HazardLevel::hurt_boxes(made).empty());
  EXPECT_EQ(goop_count(made), 5u);
  EXPECT_EQ(h.level.value(h.level.first(type_id::Scroll), alt::Scroll::shake), 8);
}

TEST(EggBomb, AnEggThatDoesNotHatchBouncesThenBlastsAtItsSecondLanding) {
  HazardLevel h;
  h.mother().set_position(400, 600);
  Sprite* egg = thrown_egg(h, 400, 580, 0);
  const std::vector<Sprite*> bounce = h.dispatch();
  ASSERT_FALSE(egg->is_destroyed());
  EXPECT_EQ(egg->exact_y, 566);
  EXPECT_EQ(h.level.value(*egg, E::gravity), -650);
  EXPECT_EQ(h.level.value(*egg, E::variable2), 1);
  ASSERT_FALSE(h.level.sounds().empty());
  EXPECT_EQ(h.level.sounds().back().sound, sound_id::thump);
  EXPECT_TRUE(HazardLevel::of_type(bounce, type_id::NPC).empty());

  // Under the floor line again for the second landing: `variable` goes from 1 to 2, and
  // `variable2`, now 1, selects the blast.
  egg->set_position(400, 570);
  const std::vector<Sprite*> blast = h.dispatch();
  EXPECT_TRUE(egg->is_destroyed());
  EXPECT_TRUE(HazardLevel::of_type(blast, type_id::NPC).empty());
  EXPECT_EQ(HazardLevel::hurt_boxes(blast), std::vector<double>{12});
  EXPECT_EQ(goop_count(blast), 5u);
  EXPECT_EQ(h.level.value(h.level.first(type_id::Scroll), alt::Scroll::shakevel), 25);
  ASSERT_FALSE(h.level.sounds().empty());
  EXPECT_EQ(h.level.sounds().back().sound, sound_id::big_explosion);
}

// The blast hurts within 128 pixels of a point 30 pixels under the egg.
TEST(EggBomb, TheBlastReachesOnly128Pixels) {
  for (double distance : {100.0, 140.0}) {
    HazardLevel h;
    h.mother().set_position(900, 900);
    Sprite* egg = thrown_egg(h, 400, 570, 1, 1);
    // Measured from 566, not 570, because the landing clamps the egg before it blasts. Only the
    // sideways distance varies: 100 is inside the reach, 140 outside.
    h.mother().set_position(400 + distance, 566 + 30 + h.mother().get_height() / 2);
    EXPECT_EQ(HazardLevel::hurt_boxes(h.dispatch()).size(), distance <= 128 ? 1u : 0u) << distance;
    (void)egg;
  }
}

TEST(EggBomb, ThreeWalkersStopEveryEggFromHatching) {
  for (int walkers : {2, 3}) {
    HazardLevel h;
    for (int i = 0; i < walkers; ++i) {
      Sprite* npc = h.level.place(type_id::NPC, 100 + 50 * i, -500);
      h.level.value(*npc, alt::NPC::type) = npc_kind::walker_enemy;
    }
    std::vector<Sprite*> eggs;
    // These eggs are not set up yet, so the dispatch draws their `variable`; at y 100 no landing
    // can raise it afterwards.
    for (int i = 0; i < 20; ++i) eggs.push_back(h.effect(effect_kind::hatching_egg_bomb, 100 + 10 * i, 100));
    h.dispatch();
    int hatching = 0;
    for (Sprite* egg : eggs) {
      EXPECT_EQ(h.level.value(*egg, E::movespeed), -1200);
      EXPECT_TRUE(egg->animation_is("Default3"));
      hatching += h.level.value(*egg, E::variable) == 1 ? 1 : 0;
    }
    if (walkers < 3) {
      // With two walkers each egg still draws 0 or 1; twenty equal draws have a chance of about
      // one in 500,000.
      EXPECT_GT(hatching, 0);
      EXPECT_LT(hatching, 20);
    } else {
      EXPECT_EQ(hatching, 0);
    }
  }
}

TEST(EggBomb, TheWrenchSendsItBackOnce) {
  HazardLevel h;
  h.mother().set_position(900, 300);
  Sprite* egg = thrown_egg(h, 400, 300, 0);
  h.level.value(*egg, E::movedir) = 30;
  h.level.value(*egg, E::gravity) = 500;
  Sprite* wrench = h.hit_box(400, 300, 0, 102);
  h.dispatch();
  EXPECT_EQ(h.level.value(*egg, E::variable9), 1);
  EXPECT_EQ(h.level.value(*egg, E::variable2), 2);
  EXPECT_EQ(h.level.value(*egg, E::gravity), -150);
  EXPECT_EQ(h.level.value(*egg, E::angle), 5000);
  EXPECT_EQ(h.level.value(*egg, E::movedir), -30);
  // `variable9` is 1 by now and blocks the deflection, which would turn `movedir` back to 30.
  h.dispatch();
  EXPECT_EQ(h.level.value(*egg, E::movedir), -30) << "no second deflection";
  (void)wrench;
}

// Bursting after the wrench: a heart on one draw in three while the protagonist is hurt; an egg
// that bounced after it (3) bursts with goop only.
TEST(EggBomb, ADeflectedEggMayLeaveAHeart) {
  struct Case {
    double burst, health;
    bool hearts;
  };
  for (const Case& c : {Case{2, 50, true}, Case{2, 100, false}, Case{3, 50, false}}) {
    HazardLevel h;
    h.level.value(h.level.first(type_id::ViewAnchor), alt::ViewAnchor::health) = c.health;
    h.mother().set_position(2000, 300);
    int hearts = 0;
    for (int i = 0; i < 30; ++i) {
      h.level.f.flush_destroyed();  // each round a pass of its own: the last round's egg has gone
      // Starting `variable` at 1 makes the landing burst the egg and leave `variable2` alone; from
      // 0 it would bounce, and a 2 would become 3.
      thrown_egg(h, 100 + 30 * i, 570, 1, c.burst);
      const std::vector<Sprite*> made = h.dispatch();
      EXPECT_TRUE(HazardLevel::hurt_boxes(made).empty());
      hearts += static_cast<int>(HazardLevel::of_type(made, type_id::Gadget).size());
    }
    if (c.hearts) {
      // Thirty draws at one in three average 10 hearts, so the bounds are loose on purpose.
      EXPECT_GT(hearts, 3);
      EXPECT_LT(hearts, 20);
    } else {
      EXPECT_EQ(hearts, 0) << c.burst << " " << c.health;
    }
  }
}

}  // namespace
