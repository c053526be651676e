/*
 * Drives a spinning orbiter through its fall, landing, circling and touch. Each test builds an
 * Orbiter, moves it on with pass() or land(), then reads the NPC n and its body b. The
 * constructor's variable picks the orbit: 1 circles the arena's middle, 0 a centre above the
 * landing point.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/areas/area04/area04_test_support.h"

namespace spinning_orbiter_test {

using area04_test::Forest;
namespace N = alt::NPC;
namespace A = alt::ForestEnemyBodyA;

// An orbiter set up in the air at (x, y), its body made.
struct Orbiter : Forest {
  Orbiter(double x, double y, double direction, double variable, const char* data = "") {
    n = npc(npc_kind::spinning_orbiter, x, y, 7, direction);
    value(*n, N::variable) = variable;
    text(*n, N::data) = data;
    value(*n, N::air) = air_state::falling;
    pass();
    b = body(type_id::ForestEnemyBodyA);
  }
  // The air state is set by hand, so the test needs no real fall; the pass lets the orbiter act on
  // it.
  void land() {
    value(*n, N::air) = air_state::grounded;
    pass();
  }
  Sprite* n = nullptr;
  Sprite* b = nullptr;
};

TEST(SpinningOrbiter, GrowsAndSpinsUntilItLands) {
  Orbiter o(1920, 500, 1, 1, "80");
  o.pass(10);
  EXPECT_EQ(o.value(*o.b, A::phase), 0);
  // Ten passes are a sixth of a second: 300 / 6 = 50 and 150 / 6 = 25. The token's 80 is stored
  // but does not turn the body yet, or the angle would be near 13.
  EXPECT_NEAR(o.b->get_width(), 50, 1) << "300 pixels a second from nothing";
  EXPECT_NEAR(o.b->get_angle(), 25, 0.01) << "150 degrees a second";
  EXPECT_EQ(o.value(*o.b, A::spin_rate), 80);
}

TEST(SpinningOrbiter, OnTheArenaOrbitItCirclesTheMiddleAtItsFacingsRadius) {
  struct Case {
    double direction, radius;
  };
  for (const Case& k : {Case{1, 664}, Case{-1, 968}}) {
    // 100 to the right of the middle the bearing is 0, so the circle is met at y 1088.
    Orbiter o(1920 + 100, 1088, k.direction, 1);
    o.land();
    EXPECT_EQ(o.value(*o.b, A::orbit_radius), k.radius);
    EXPECT_EQ(o.value(*o.b, A::spin_rate), 50) << "no data token: 50";
    EXPECT_EQ(o.value(*o.n, N::enabled), 0);
    EXPECT_NEAR(std::hypot(o.value(*o.n, N::x) - 1920, o.value(*o.n, N::y) - 1088), k.radius, 1e-6)
        << "onto the circle at its bearing from the middle";
    EXPECT_NEAR(o.value(*o.n, N::y), 1088, 2) << "its first slow step already taken";
  }
}

// Without the arena's centre the orbit keeps to the landing point instead of circling the room's
// corner at no radius.
TEST(SpinningOrbiter, ElsewhereItCirclesOverWhereItLanded) {
  Orbiter o(700, 400, 1, 0);
  o.land();
  EXPECT_NEAR(o.value(*o.n, N::x), 700, 1);
  EXPECT_NEAR(o.value(*o.n, N::y), 400, 1) << "it starts where it landed";
  o.pass(200);
  // The landing point is the bottom of the circle, so its centre is at y 400 - 160 = 240.
  EXPECT_NEAR(std::hypot(o.value(*o.n, N::x) - 700, o.value(*o.n, N::y) - 240), 160, 1e-6);
  EXPECT_GE(o.value(*o.b, A::phase), 100);
}

TEST(SpinningOrbiter, TouchHurtsByFiveOrFifteenOnTheChallengeLevels) {
  for (double challenge : {0.0, 1.0}) {
    Orbiter o(700, 400, 1, 0);
    o.global(global_value::challenge_level) = challenge;
    o.mother->set_position(700, 420);
    o.pass();
    double damage = 0;
    // Without a hit box the damage stays 0 and both cases fail.
    for (FrameObject* r : o.all(type_id::Randoms)) damage = o.value(*r, alt::Randoms::HitBox::damage);
    EXPECT_EQ(damage, challenge > 0 ? 15 : 5);
  }
}

}  // namespace
