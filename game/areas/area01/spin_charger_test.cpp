/*
 * Drives the spin charger through whole passes of the area and checks the numbers left on its NPC
 * and body. Most tests write a mode and a clock just short of a step and run one pass, so they
 * depend on the clock limits of the charge, the dizziness and the leap. A pass is taken to add one
 * tick.
 */
#include <gtest/gtest.h>

#include "game/areas/area01/area01_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"

namespace spin_charger_test {

using area01_test::Area1;
namespace N = alt::NPC;
namespace S = alt::SpinChargerBody;

struct Spinner : Area1 {
  // A spin charger placed in the open (enabled 1), set up and past its first pass.
  explicit Spinner(double enabled = 1) {
    n = npc(npc_kind::spin_charger, 600, 400);
    value(*n, N::enabled) = enabled;
    // The first pass sets the NPC up, the second runs `first_pass`; one in the open is already
    // roaming after that.
    pass(2);
    b = body(type_id::SpinChargerBody);
  }
  double& mode() { return value(*b, S::mode); }
  double& clock() { return value(*b, S::clock); }
  Sprite* n = nullptr;
  Sprite* b = nullptr;
};

TEST(SpinCharger, ABuriedOneBurstsOutWhenTheProtagonistComesNear) {
  Spinner s(0);
  EXPECT_EQ(s.value(*s.b, S::sink), 90);
  s.mother->set_position(1000, 400);
  s.pass();
  EXPECT_EQ(s.value(*s.n, N::set), 3) << "400 pixels away it stays buried";
  // 855 - 600 = 255, just inside the 256 of the ambush.
  s.mother->set_position(855, 400);
  s.pass();
  EXPECT_EQ(s.value(*s.b, S::sink), 0);
  EXPECT_EQ(s.value(*s.n, N::set), 4);
  EXPECT_EQ(s.value(*s.n, N::speed2), -800);
  EXPECT_EQ(s.value(*s.n, N::hurtful), 1);
  EXPECT_EQ(s.value(*s.n, N::direction), 1);
}

TEST(SpinCharger, OneInTheOpenRoamsFacingAwayAndHarmless) {
  Spinner s;
  s.mother->set_position(800, 400);
  s.pass();
  EXPECT_EQ(s.value(*s.b, S::sink), 0);
  EXPECT_EQ(s.mode(), 1);
  EXPECT_EQ(s.value(*s.n, N::hurtful), 0);
}

TEST(SpinCharger, SeenCloseByItChargesThenLeapsInTurn) {
  Spinner s;
  s.pass();
  s.value(*s.n, N::findplayer) = -2;
  s.value(*s.n, N::onscreen) = 1;
  s.mother->set_position(800, 400);
  s.pass();
  EXPECT_EQ(s.mode(), 2) << "the first attack is a charge";
  s.mode() = 1;
  // Lifts the wait of -50 that the first attack left. The alternation is kept, so the next attack
  // is the leap.
  s.value(*s.b, S::roll_timer) = 0;
  s.pass();
  EXPECT_EQ(s.mode(), 6) << "the second a leap";
}

TEST(SpinCharger, AWallDuringTheRunLeavesItDizzy) {
  Spinner s;
  s.mode() = 2;
  s.clock() = 110;
  s.value(*s.b, S::edge_hit) = 1;  // the frame's edge counts as a wall
  s.pass();
  EXPECT_EQ(s.mode(), 5);
  EXPECT_TRUE(s.b->animation_is("Dizzy"));
  EXPECT_EQ(s.text(*s.n, N::weaknesses), "1,1,1,1,1,1,60,1,1,1,1");
  EXPECT_EQ(s.value(*s.n, N::stompable), 1);
  EXPECT_EQ(s.effects_of(effect_kind::npc_attached_mark), 1);
  s.value(*s.n, N::air) = air_state::grounded;
  // The pass of the hit already counted one dizzy tick, so 199 more reach 200.
  s.pass(199);
  EXPECT_EQ(s.mode(), 1) << "it wakes after 200 ticks";
  EXPECT_EQ(s.value(*s.n, N::hurtful), 1);
  EXPECT_EQ(s.text(*s.n, N::weaknesses), "0,0,0,1,1,1,60,0,0,0,0");
}

TEST(SpinCharger, ADiveThatFindsNothingByClock400StopsAndHangsThere) {
  Spinner s;
  s.mode() = 6;
  // The pass takes the clock to 400.5, past the end of the dive, so the dive code no longer moves
  // it.
  s.clock() = 399.5;
  s.value(*s.n, N::enabled) = 0;
  s.pass();
  const double x = s.n->exact_x, y = s.n->exact_y;
  s.pass(30);
  EXPECT_EQ(s.mode(), 6) << "still leaping";
  EXPECT_EQ(s.value(*s.n, N::enabled), 0) << "gravity does not take it";
  EXPECT_EQ(s.n->exact_x, x);
  EXPECT_EQ(s.n->exact_y, y);
}

TEST(SpinCharger, ADiveAtAProtagonistStraightAboveGoesDownward) {
  Spinner s;
  s.mode() = 6;
  // One tick takes the clock past 80, where the angle is fixed.
  s.clock() = 79.5;
  s.mother->set_position(600, 100);
  s.pass();
  EXPECT_EQ(s.value(*s.b, S::dive_angle), 45);
}

TEST(SpinCharger, TheStunNeedsALivingSpinChargerAndItsGroup) {
  Spinner s;
  // The list counts from 0, so index 3 is kind 4.
  s.f.state<Area01State>().kind_on[3] = false;
  s.call(spin_charger_stun);
  EXPECT_EQ(s.mode(), 1);
  EXPECT_EQ(s.effects_of(effect_kind::npc_attached_mark), 0);
}

}  // namespace
