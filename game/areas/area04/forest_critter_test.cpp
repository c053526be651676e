/*
 * Drives the forest critter through whole passes of its events and checks the fields, bodies and
 * hitboxes that result. The Critter fixture makes a room, an arm, a critter and its body; each
 * test then sets a few values by hand, runs one or more passes and reads the outcome. The damage
 * test differs in that it runs the shared hit code directly after set-up. Most timing checks count
 * passes as ticks, so they depend on a pass of the fixture lasting one tick.
 */
#include <gtest/gtest.h>

#include "game/areas/area04/area04_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/world/enemies.h"

namespace forest_critter_test {

using area04_test::Forest;
namespace N = alt::NPC;
namespace C = alt::ForestCritterBody;
namespace Item = alt::Gadget::Item;

// The critter's own state enum is private to its source file, so these numbers repeat it and must
// change with it.
constexpr double kStunned = 2, kUpset = 1;

// A critter set up in a one-screen room with the view at its corner, its body made.
struct Critter : Forest {
  // With the view at the corner, targets are held to x 64 to 1216 and y 64 to 656, which the
  // flight test relies on. The body is fetched last because set-up, run by a pass, is what creates
  // it.
  explicit Critter(double x = 400, double y = 300) {
    Sprite* location = place(type_id::LocationObject, 0, 0, level_layer::non_layout);
    value(*location, alt::LocationObject::room_width_screens) = 1;
    value(*location, alt::LocationObject::room_height_screens) = 1;
    place(type_id::ViewAnchor, 0, 0);
    arm = place(type_id::PlayerArm, 5000, 5000);
    n = npc(npc_kind::forest_critter, x, y);
    pass(2);
    b = body(type_id::ForestCritterBody);
  }
  double state() { return value(*b, C::state); }
  Sprite* arm = nullptr;
  Sprite* n = nullptr;
  Sprite* b = nullptr;
};

TEST(ForestCritter, SetsUpItsBoxAndBodyAndTakesAShieldWithin32Pixels) {
  Forest t;
  Sprite* n = t.npc(npc_kind::forest_critter, 400, 300);
  Sprite* near = t.gadget(gadget_kind::enemy_controller, 432, 300);
  Sprite* far = t.gadget(gadget_kind::enemy_controller, 400, 332.01);
  Sprite* taken = t.gadget(gadget_kind::enemy_controller, 400, 300);
  // Already held by another id, so the critter must leave it alone even though it lies right on
  // the critter's position.
  t.value(*taken, Item::holder_id) = 99;
  t.pass();
  ASSERT_EQ(t.all(type_id::ForestCritterBody).size(), 1u);
  EXPECT_EQ(t.value(*t.body(type_id::ForestCritterBody), C::npc_id), 7);
  EXPECT_EQ(t.value(*n, N::health), 50);
  EXPECT_EQ(t.value(*n, N::maxspeed), 800);
  EXPECT_EQ(t.value(*near, Item::holder_id), 7) << "exactly 32 pixels away";
  EXPECT_EQ(t.value(*far, Item::holder_id), 0) << "32.01 pixels away";
  EXPECT_EQ(t.value(*taken, Item::holder_id), 99);
  EXPECT_EQ(t.value(*n, N::drop), 5);
  t.pass();
  // Read after a second pass: the state events write the plain list and the shield step then
  // replaces it.
  EXPECT_EQ(t.text(*n, N::weaknesses), "0,0,0,0,0,0,-1,0,0,0,0") << "shielded";
  t.value(*near, Item::knocked_loose) = 1;
  t.pass();
  EXPECT_EQ(t.text(*n, N::weaknesses), "0,-1,-1,0,0,0,0,0,0,1,1");
  EXPECT_EQ(t.value(*near, Item::holder_id), 0);
}

TEST(ForestCritter, WhatStunsIt) {
  struct Case {
    const char* name;
    double attack, damage_type;
    bool electrifying;
    double overdrive;
    bool stuns;
  };
  // 999.9 and 1000 stand on either side of the overdrive limit, which matters only while
  // electrifying; the plain swing stuns even at 5000.
  const Case cases[] = {
      {"a wrench swing", attack_kind::wrench_swing, damage_type::wrench, false, 5000, true},
      {"a wrench spin, electrifying, arm below 1000", attack_kind::wrench_spin, damage_type::wrench, true, 999.9, true},
      {"a wrench spin, electrifying, arm at 1000", attack_kind::wrench_spin, damage_type::wrench, true, 1000, false},
      {"a charged shot", attack_kind::bomb, damage_type::charged, false, 0, true},
      {"a plain shot", attack_kind::bomb, damage_type::standard, false, 0, false},
  };
  for (const Case& k : cases) {
    // A new critter for each case, so no stun or cool-down carries over to the next.
    Critter c;
    if (k.electrifying) c.story().set_double_if_absent("electrifying", 1);
    c.value(*c.arm, alt::PlayerArm::overdrive) = k.overdrive;
    Sprite* hit = c.randoms(400, 300);
    c.value(*hit, alt::Randoms::HitBox::attack) = k.attack;
    c.value(*hit, alt::Randoms::damagetype) = k.damage_type;
    c.pass();
    EXPECT_EQ(c.state() == kStunned, k.stuns) << k.name;
  }
}

// What hurts it, through the shared hit code reading its own lists by the hit's damage type
// (tokens counted from 1): a scaled explosion's burst (type 10: an electrified bomb's, a missile's,
// an electrified swing's shock), doubled by its multiplier list, and the usurper's ray (11); a
// bomb's blast (4, the heavy one 5), a grenade struck back (9) and the standard shot glance off.
TEST(ForestCritter, OnlyAScaledBurstAndTheUsurpersRayHurtIt) {
  struct Case {
    const char* name;
    double damage_type, health_after;
  };
  // Each hit deals 10 to a health of 50. Type 10 has a 1 in both lists and is doubled, leaving 30;
  // type 11 has a 1 in the weakness list alone and leaves 40; the other types read 0 there and
  // leave 50.
  const Case cases[] = {
      {"a scaled explosion's burst", damage_type::shock_escape, 30},
      {"the usurper's ray", damage_type::usurper, 40},
      {"a bomb's blast", damage_type::shotgun_blast, 50},
      {"a heavy bomb's blast", damage_type::missile, 50},
      {"a struck-back grenade", damage_type::deflected, 50},
      {"a standard shot", damage_type::standard, 50},
  };
  for (const Case& k : cases) {
    Critter c;
    Sprite* hit = c.randoms(400, 300);
    c.value(*hit, alt::Randoms::HitBox::damage) = 10;
    c.value(*hit, alt::Randoms::HitBox::target) = hit_target::enemies;
    c.value(*hit, alt::Randoms::damagetype) = k.damage_type;
    // Runs the hit code alone, so the critter neither moves nor changes state before its health is
    // read.
    c.call(run_npc_hit_group);
    EXPECT_EQ(c.value(*c.n, N::health), k.health_after) << k.name;
  }
}

TEST(ForestCritter, AHitRegistersAgainOnlyAfterItsThirtyTickCoolDown) {
  Critter c;
  Sprite* hit = c.randoms(640, 360, 1280, 720);  // wherever it flees
  c.value(*hit, alt::Randoms::HitBox::attack) = attack_kind::wrench_swing;
  c.pass();
  ASSERT_EQ(c.state(), kStunned);
  EXPECT_EQ(c.value(*c.b, C::hit_cooldown), 29) << "set to 30, and lowered in the same update";
  // The cool-down is tested before it is lowered, so on the last of these passes it still reads 1
  // and the hit is not tested. The stun timer has reached 30 by then.
  c.pass(29);
  EXPECT_EQ(c.value(*c.b, C::hit_cooldown), 0);
  EXPECT_GT(c.value(*c.b, C::state_timer), 28) << "the stun was not restarted";
  c.pass();
  EXPECT_EQ(c.value(*c.b, C::hit_cooldown), 29) << "the lasting hit counts again 30 updates after the first";
  EXPECT_EQ(c.value(*c.b, C::state_timer), 1) << "and restarts the stun";
}

TEST(ForestCritter, ItFleesAwayFromTheProtagonistToAPointInsideTheView) {
  Critter c(100, 300);
  // His aim point is 48 above this, at y 300 and level with the critter, so the flight is straight
  // left: 100 - 160 = -60, clamped to 64.
  c.mother->set_position(300, 348);
  Sprite* hit = c.randoms(100, 300);
  c.value(*hit, alt::Randoms::HitBox::attack) = attack_kind::wrench_swing;
  c.pass();
  EXPECT_EQ(c.value(*c.b, C::target_x), 64) << "160 pixels to the left, pulled into the view";
  EXPECT_NEAR(c.value(*c.b, C::target_y), 300, 1);
  EXPECT_TRUE(c.b->animation_is("Small"));
  c.pass(10);
  EXPECT_LT(c.value(*c.n, N::x), 100) << "it runs off";
  EXPECT_GE(c.value(*c.n, N::x), 64);
}

TEST(ForestCritter, TheArmFiringUpsetsItOnScreenOrAnywhereWithVariable6) {
  struct Case {
    double onscreen, variable;
    bool upset;
  };
  for (const Case& k : {Case{1, 0, true}, Case{0, 0, false}, Case{0, 6, true}}) {
    Critter c;
    // Set after the fixture's passes and just before the one that reads it.
    c.value(*c.n, N::onscreen) = k.onscreen;
    c.value(*c.n, N::variable) = k.variable;
    c.value(*c.arm, alt::PlayerArm::fire_now) = 1;
    c.pass();
    EXPECT_EQ(c.state() == kUpset, k.upset) << k.onscreen << " " << k.variable;
  }
}

TEST(ForestCritter, AnOffScreenCritterNeverWanders) {
  Critter c;
  c.pass(120);
  // A timer still at 0 shows that the idle step stopped before counting, so this does not hang on
  // unlucky rolls.
  EXPECT_EQ(c.value(*c.b, C::state_timer), 0);
  EXPECT_EQ(c.value(*c.n, N::x), 400);
}

TEST(ForestCritter, TouchHurtsWhileItIsNotStunned) {
  Critter c;
  // Set-up does not turn this on, and without it a touch makes no box.
  c.value(*c.n, N::hurtful) = 1;
  c.mother->set_position(420, 330);
  c.pass();
  EXPECT_EQ(c.contact_boxes(), 1);
  // Written straight to the field, so the count below tests the state alone; it stays 1 because
  // the first pass's box is still there.
  c.value(*c.b, C::state) = kStunned;
  c.pass();
  EXPECT_EQ(c.contact_boxes(), 1) << "a stunned critter makes none";
}

TEST(ForestCritter, ItsBodyShakesWhileDyingAndGoesWithIt) {
  Critter c;
  c.value(*c.n, N::health) = 0;
  // Between the dying and dead limits: the body shakes but is kept. Green at 255 tells white from
  // the hurt tint, which sets it to 0.
  c.value(*c.n, N::vulnerable) = -105;
  c.pass();
  EXPECT_EQ(c.b->color.g, 255) << "white while dying";
  c.value(*c.n, N::vulnerable) = -110;
  c.pass();
  EXPECT_TRUE(c.b->is_destroyed());
  // Clears the destroyed body away, so the next pass finds none to match the critter's id.
  c.f.flush_destroyed();
  c.value(*c.n, N::x) = 600;
  c.pass();
  EXPECT_EQ(c.n->exact_x, 400) << "without its body the box is no longer placed";
}

}  // namespace
