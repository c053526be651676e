/*
 * Drives the charger through whole passes of the area's events and checks the fields of its NPC
 * box and its body. Most tests write a state straight into those fields, such as a charge clock,
 * `stompable` or `air`, and then run just enough passes to see the reaction. A normal pass is one
 * tick, so pass counts can be read as clock values; one test uses 6-tick passes instead.
 */
#include <gtest/gtest.h>

#include "game/areas/area01/area01_test_support.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/npc_setup.h"

namespace leaping_charger_test {

using area01_test::Area1;
namespace N = alt::NPC;
namespace C = alt::FirstAreaChargerBody;

// The pass in the constructor runs the set-up, which creates the body; `b` can be looked up only
// after it.
struct Charger : Area1 {
  Charger() {
    n = npc(npc_kind::first_area_charger, 400, 300);
    pass();
    b = body(type_id::FirstAreaChargerBody);
  }
  double& mode() { return value(*b, C::mode); }
  double& clock() { return value(*b, C::charge_clock); }
  Sprite* n = nullptr;
  Sprite* b = nullptr;
};

TEST(LeapingCharger, SetUpMakesItsBodyAndItsValues) {
  Charger c;
  ASSERT_NE(c.b, nullptr);
  EXPECT_EQ(c.value(*c.b, C::npc_id), 7);
  EXPECT_EQ(c.value(*c.n, N::set), as_number(NpcSetup::set_up));
  EXPECT_EQ(c.value(*c.n, N::health), 80);
  EXPECT_EQ(c.value(*c.n, N::width), 64);
  EXPECT_EQ(c.text(*c.n, N::weaknesses), "0,0,0,1,1,1,0,0,0,1,1");
  EXPECT_EQ(global_cell_value(c.f, global_cell::scratch_list2).text_or_empty(), "0,0,0,1,1,1,0,0,0,1,1");
}

TEST(LeapingCharger, TheChargeFacesHopsWaitsAndLeaps) {
  Charger c;
  c.mother->set_position(600, 300);
  // Facing away from the protagonist at first, so that the 1 below can only come from the charge
  // turning it.
  c.value(*c.n, N::direction) = -1;
  c.clock() = 35;
  c.pass();
  EXPECT_EQ(c.value(*c.n, N::direction), 1) << "it faces the protagonist";
  c.pass(4);  // the clock reaches 40: the hop
  EXPECT_EQ(c.value(*c.n, N::speed2), -500);
  EXPECT_EQ(c.clock(), 45);
  c.pass(55);  // 100: the leap
  EXPECT_EQ(c.value(*c.n, N::speed2), -600);
  EXPECT_EQ(c.value(*c.n, N::air), air_state::rising);
  c.pass(10);  // held at 105 while in the air, dashing at 500
  EXPECT_EQ(c.clock(), 105);
  EXPECT_EQ(c.value(*c.n, N::speed), 500);
  // Nothing lands by itself in this test; grounding it by hand triggers the end of the charge.
  c.value(*c.n, N::air) = air_state::grounded;
  c.pass();
  EXPECT_EQ(c.clock(), 0) << "landing ends the charge";
  EXPECT_EQ(c.value(*c.n, N::maxspeed), 150);
}

TEST(LeapingCharger, ALongFrameDoesNotSkipTheHop) {
  level_test::FixtureOptions slow;
  slow.frame_time = 6.0 / 60;  // 6 ticks a pass
  Area1 c(slow);
  Sprite* n = c.npc(npc_kind::first_area_charger, 400, 300);
  c.pass();
  Sprite* b = c.body(type_id::FirstAreaChargerBody);
  c.value(*b, C::charge_clock) = 36;  // the pass carries it from 36 to 42
  c.pass();
  EXPECT_EQ(c.value(*n, N::speed2), -500);
  EXPECT_EQ(c.value(*b, C::charge_clock), 45);
}

TEST(LeapingCharger, AParryDuringTheDashFlipsItAndOnlyItsOwner) {
  Charger c;
  Sprite* other = c.npc(npc_kind::first_area_charger, 900, 300, 8);
  c.pass();
  c.clock() = 106;
  // It has to be airborne: a grounded charger at this clock value would end its charge before the
  // parry is looked at.
  c.value(*c.n, N::air) = air_state::falling;
  c.b->set_collision_type(collision_type::box);
  Sprite* parry = c.randoms(c.b->exact_x, c.b->exact_y, attack_kind::wrench_spin, 200, 200);
  c.value(*parry, alt::Randoms::type) = random_type::hitbox;
  c.pass();
  EXPECT_EQ(c.mode(), -7 - 1) << "flipped at -7, then a tick of its count";
  EXPECT_TRUE(c.b->animation_is("Upside"));
  EXPECT_EQ(c.text(*c.n, N::weaknesses), "1,1,1,1,1,1,100,1,0,1,1");
  EXPECT_EQ(c.value(*c.n, N::hurtful), 0);
  EXPECT_EQ(c.value(*c.n, N::invincible), 30);
  EXPECT_EQ(c.effects_of(effect_kind::npc_attached_mark), 1);
  EXPECT_EQ(c.text(*other, N::weaknesses), "0,0,0,1,1,1,0,0,0,1,1") << "the other charger keeps its list";
  EXPECT_NE(c.value(*other, N::speed2), -400);
}

TEST(LeapingCharger, AFlipLastsUntilTheCountAndItRightsItself) {
  Charger c;
  c.mode() = -7;
  c.value(*c.n, N::stompable) = 1;
  c.value(*c.n, N::hurtful) = 0;
  // -7 less 192 is -199, one short of righting itself; the next pass reaches -200.
  c.pass(192);
  EXPECT_LT(c.mode(), -7);
  c.pass(1);
  EXPECT_EQ(c.mode(), 0);
  EXPECT_EQ(c.value(*c.n, N::hurtful), 1);
  EXPECT_EQ(c.text(*c.n, N::weaknesses), "0,0,0,1,1,1,0,0,0,1,1");
}

TEST(LeapingCharger, StandingOnItFreezesItAndSteppingOffFlipsIt) {
  Charger c;
  c.clock() = 50;
  c.value(*c.n, N::stompable) = 3;
  c.pass();
  EXPECT_EQ(c.mode(), -6);
  EXPECT_EQ(c.clock(), 0) << "the charge is cancelled";
  c.value(*c.n, N::stompable) = 1;
  c.pass();
  // The flip writes -7 and the same pass goes on to count, so the value is already lower.
  EXPECT_LE(c.mode(), -7);
  EXPECT_TRUE(c.b->animation_is("Upside"));
}

TEST(LeapingCharger, AKillBoxKillsItOnlyInTheAir) {
  Charger c;
  Sprite* r = c.randoms(c.n->exact_x, c.n->exact_y, attack_kind::heavy_blast, 200, 200);
  ASSERT_TRUE(c.n->overlaps(*r));
  c.pass();
  EXPECT_EQ(c.value(*c.n, N::health), 80) << "standing in it";
  // One pass is enough, because the airborne mark is set earlier in the pass than the kill box is
  // tested.
  c.value(*c.n, N::air) = air_state::falling;
  c.pass();
  EXPECT_EQ(c.value(*c.n, N::health), 0);
}

TEST(LeapingCharger, ItComesBackFromTheFramesEdges) {
  Charger c;
  c.value(*c.n, N::x) = -30;
  c.n->set_position(-30, 300);
  c.pass(2);  // its body is put there, then the box is put back
  EXPECT_EQ(c.value(*c.n, N::x), 0);
  EXPECT_EQ(c.value(*c.n, N::direction), 1);
}

TEST(LeapingCharger, TheFlipRunsOnlyInTheSection) {
  Charger c;
  // With this value at 0 the section's reactions do not run, so charger_flip returns before it
  // touches the body and the mode stays at standing.
  c.scene().set_double("sh_dunmarrow", 0);
  SelectionGuard bodies(c.f, type_id::FirstAreaChargerBody, SelectionStart::keep);
  c.call(charger_flip);
  EXPECT_EQ(c.mode(), 0);
}

}  // namespace
