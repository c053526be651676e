/*
 * Places turrets in a test world, runs passes over them and checks what becomes of the laser, the
 * body and the box. A turret begins as a registered NPC, and the first pass makes its laser and
 * body, so the tests run a pass before they look for either. Each case builds a fresh world, so no
 * timer or clock carries over.
 */
#include <gtest/gtest.h>

#include "game/areas/area05/area05_test_support.h"
#include "game/objects/alterable_names/interface.h"

namespace laser_turret_test {

using area05_test::Tower;
namespace N = alt::NPC;
namespace B = alt::TowerEnemyBodyA;
namespace L = alt::HudPiece::Laser;

struct Turrets : Tower {
  Sprite* turret(const std::string& data, double x = 1000, double y = 300, double id = 7) {
    Sprite* n = place(type_id::NPC, x, y);
    set_state(value(*n, N::set), NpcSetup::registered);
    value(*n, N::id) = id;
    value(*n, N::type) = npc_kind::tower_laser_turret;
    value(*n, N::x) = x;
    value(*n, N::y) = y;
    text(*n, N::data) = data;
    return n;
  }
  // Gives the first laser or null, which is enough because each test places one turret.
  FrameObject* laser() { return all(type_id::HudPiece).empty() ? nullptr : all(type_id::HudPiece).front(); }
  FrameObject* body() { return all(type_id::TowerEnemyBodyA).empty() ? nullptr : all(type_id::TowerEnemyBodyA).front(); }
};

TEST(LaserTurret, DataSetsTheSweepAndTheBlinkAndAnEmptyListLeavesThemStill) {
  struct Case {
    const char* data;
    double centre, rate, amplitude, on, off, phase;
  };
  // The shorter lists check that missing tokens at the end read as 0.
  for (const Case& c : {Case{"90,45,30,60,30,10", 90, 45, 30, 60, 30, 10}, Case{"", 0, 0, 0, 0, 0, 0},
                        Case{"180,20", 180, 20, 0, 0, 0, 0}}) {
    SCOPED_TRACE(c.data);
    Turrets t;
    Sprite* n = t.turret(c.data);
    t.pass();
    ASSERT_NE(t.laser(), nullptr);
    ASSERT_NE(t.body(), nullptr);
    EXPECT_EQ(t.value(*t.laser(), L::centre_angle), c.centre);
    EXPECT_EQ(t.value(*t.laser(), L::sweep_rate), c.rate);
    EXPECT_EQ(t.value(*t.laser(), L::sweep_amplitude), c.amplitude);
    EXPECT_EQ(t.value(*t.laser(), L::sweep_phase), c.phase);
    EXPECT_EQ(t.value(*t.body(), B::blink_on_time), c.on);
    EXPECT_EQ(t.value(*t.body(), B::blink_off_time), c.off);
    EXPECT_EQ(t.value(*n, N::set), as_number(NpcSetup::set_up));
    EXPECT_EQ(t.value(*n, N::health), 80);
    EXPECT_EQ(t.text(*n, N::weaknesses), "0,0,0,1,1,1,0,0,0,-1,0");
    EXPECT_EQ(n->exact_x, 1040);  // moved 40 pixels along its angle 0
  }
}

TEST(LaserTurret, BlinksOnItsCycle) {
  Turrets t;
  t.turret("0,0,0,30,30,0");
  t.pass(2);
  bool seen_on = false, seen_off = false;
  // At one unit a pass, 70 passes outlast the full cycle of 30 on and 30 off, so both states must
  // turn up.
  for (int i = 0; i < 70; ++i) {
    t.pass();
    (t.laser()->is_visible() ? seen_on : seen_off) = true;
  }
  EXPECT_TRUE(seen_on);
  EXPECT_TRUE(seen_off);
}

TEST(LaserTurret, AWrenchChargeNearbyStunsItOnceUntilTheStunEnds) {
  // The two distances stand on either side of the reach, whose edge still counts.
  for (const double distance : {140.0, 141.0}) {
    Turrets t;
    t.turret("");
    t.pass(2);
    FrameObject* body = t.body();
    Sprite* charge = t.place(type_id::Effects, body->exact_x + distance, body->exact_y);
    t.value(*charge, alt::Effects::type) = effect_kind::scaled_explosion;
    t.pass();
    const bool stunned = t.value(*body, B::stun_timer) > 0;
    EXPECT_EQ(stunned, distance <= 140) << distance;
    if (!stunned) continue;
    EXPECT_FALSE(t.laser()->is_visible());
    EXPECT_EQ(t.value(*t.laser(), L::hold), 1);
    const double timer = t.value(*body, B::stun_timer);
    t.pass();
    EXPECT_LT(t.value(*body, B::stun_timer), timer);  // not renewed while the charge stays
    // The charge is moved out of reach, since it would start a new stun as soon as this one ended.
    // The 400 passes then exceed the stun of 350 at one unit a pass.
    charge->set_position(body->exact_x + 1000, body->exact_y);
    t.pass(400);
    EXPECT_TRUE(t.laser()->is_visible());
    EXPECT_LE(t.value(*body, B::stun_timer), 0);
  }
}

TEST(LaserTurret, DyingRemovesTheLaserAndThenTheBody) {
  Turrets t;
  Sprite* n = t.turret("");
  t.pass();
  // Both values sit exactly on their limits: -100 must take the laser and leave the body, and -110
  // must take the body.
  t.value(*n, N::vulnerable) = -100;
  t.pass();
  EXPECT_TRUE(t.laser() == nullptr || t.laser()->is_destroyed());
  EXPECT_FALSE(t.body()->is_destroyed());
  t.value(*n, N::vulnerable) = -110;
  t.pass();
  EXPECT_TRUE(t.body() == nullptr || t.body()->is_destroyed());
}

}  // namespace
