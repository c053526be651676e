/*
 * Checks the Turner enemy tick by tick through its state: 0 is patrol, 1 follows sight of the
 * protagonist and 2 is the leap. The fixture spawns the enemy and its body, then a test moves the
 * protagonist or writes state and clock by hand, runs pass() and reads the result. Within state 2
 * the clock falls by one a tick and its value picks the phase, so a test can enter a phase
 * directly by setting the clock.
 */
#include <gtest/gtest.h>

#include "game/areas/area01/area01_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"

namespace turner_test {

using area01_test::Area1;
namespace N = alt::NPC;
namespace T = alt::TurnerBody;

struct Turner : Area1 {
  // A turner facing right at (400, 400) that has seen the protagonist.
  Turner() {
    n = npc(npc_kind::turner, 400, 400);
    pass(2);
    b = body(type_id::TurnerBody);
    value(*n, N::findplayer) = -2;
  }
  double& state() { return value(*b, T::state); }
  double& clock() { return value(*b, T::clock); }
  Sprite* n = nullptr;
  Sprite* b = nullptr;
};

TEST(Turner, ItSeesAheadAndALittleBehind) {
  struct Case {
    const char* where;
    double x, y;
    bool seen;
  };
  // The body stands 44 pixels above the box's feet, at y 356.
  const Case cases[] = {
      {"388 ahead", 788, 360, true},    {"389 ahead", 789, 360, false}, {"32 behind", 368, 360, true},
      {"33 behind", 367, 360, false},   {"32 above the body", 600, 324, true}, {"33 above", 600, 323, false},
      {"128 below the body", 600, 484, true}, {"129 below", 600, 485, false},
  };
  for (const Case& k : cases) {
    Turner t;
    t.mother->set_position(k.x, k.y);
    t.pass();
    EXPECT_EQ(t.state() == 1, k.seen) << k.where;
  }
}

TEST(Turner, TwentyTicksOfSightMakeItCrouchAndLeap) {
  Turner t;
  t.mother->set_position(700, 360);
  t.pass(21);
  EXPECT_EQ(t.state(), 2);
  EXPECT_TRUE(t.b->animation_is("Jump"));
  t.pass(1);
  EXPECT_EQ(t.value(*t.b, T::leap_target_x), 700 + 256) << "it aims 256 pixels beyond him";
}

TEST(Turner, TheLeapLaunchesRollsAndRests) {
  Turner t;
  t.mother->set_position(700, 360);
  t.state() = 2;
  t.value(*t.b, T::leap_target_x) = 1200;
  // One tick takes the clock to -80.5, which sets off the launch and moves it on to -140.
  t.clock() = -79.5;
  t.pass();
  EXPECT_EQ(t.clock(), -140) << "launched";
  t.pass();
  // The target is 1200 - 400 = 800 pixels away; ten times that is 8000, so the cap of 1000
  // decides.
  EXPECT_EQ(t.value(*t.n, N::maxspeed), 1000) << "ten times the distance, capped";
  EXPECT_EQ(t.value(*t.n, N::speed), 1000);
  EXPECT_EQ(t.clock(), -141);
  t.value(*t.n, N::colliding) = 1;
  t.pass();
  EXPECT_EQ(t.clock(), -600) << "a wall: the bonk";
  EXPECT_EQ(t.value(*t.n, N::speed), 0);
  t.value(*t.n, N::colliding) = 0;
  t.pass(36);
  EXPECT_EQ(t.clock(), -500) << "35 ticks stunned, then the rest";
  // Out of sight, so the return to patrol isn't followed by a new sighting.
  t.mother->set_position(5000, 5000);
  t.pass(45);
  EXPECT_EQ(t.state(), 2) << "resting until the clock is past -545";
  t.pass();
  EXPECT_EQ(t.state(), 0) << "back on patrol";
  EXPECT_EQ(t.clock(), 0);
}

// The leap's windows are open at both ends: a clock that lands on an end at 1/60 s waits a tick.
TEST(Turner, TheLeapsWindowsAreOpenAtBothEnds) {
  struct Case {
    const char* step;
    double before, after, state;
  };
  const Case cases[] = {
      {"no rev on -40", -39, -40, 2},     {"the rev past -40", -40, -45, 2},
      {"no end on -545", -544, -545, 2},  {"the end past -545", -545, 0, 0},
      {"stunned on -635", -634, -635, 2}, {"the rest past -635", -635, -500, 2},
  };
  for (const Case& k : cases) {
    Turner t;
    t.state() = 2;
    // From -40, one tick gives -41, inside the next window, and the clock is then set to -45; from
    // -39 it gives exactly -40 and nothing else happens.
    t.clock() = k.before;
    t.pass();
    EXPECT_EQ(t.clock(), k.after) << k.step;
    EXPECT_EQ(t.state(), k.state) << k.step;
  }
}

TEST(Turner, NoWeaponHurtsIt) {
  Turner t;
  EXPECT_EQ(t.text(*t.n, N::weaknesses), "0,");
}

}  // namespace
