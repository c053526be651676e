#include <gtest/gtest.h>

#include "game/areas/area09/sword_boss_test_support.h"

namespace sword_boss_behaviour_test {

// The sword fight after its first pass, one strike taken and no move running, so that the fight's
// pause counts down on every pass it runs.
struct StruckSwordBoss : sword_boss_test::SwordArena {
  StruckSwordBoss() {
    set_key("me-strikes", 1);
    set_key("me-move1", 0);
  }
};

// The intro's clock reaching 310 starts the fight, and the fight's pause (150 at the switch) already
// counts down in that same pass: one tick at full health.
TEST(SwordBossBehaviour, TheIntroThatEndsHandsOverToTheFightInTheSamePass) {
  StruckSwordBoss s;
  s.set_key("me-behave1", 0);
  s.set_key("me-behave2", 309.5);
  s.pass();
  EXPECT_EQ(s.key("me-behave1"), 1);
  EXPECT_DOUBLE_EQ(s.key("me-behave2"), 149);
}

// The intro runs on 0 only and the fight on every number from 1 up; any other number runs neither
// (the intro's clock would count up by a tick, the fight's pause down by one).
TEST(SwordBossBehaviour, TheStoredBehaviourRunsTheIntroAtZeroAndTheFightFromOneUp) {
  struct Case {
    double behaviour, clock_after;
  };
  for (const Case& c : {Case{0, 101}, Case{1, 99}, Case{2, 99}, Case{5, 99}, Case{0.5, 100}, Case{-1, 100}}) {
    StruckSwordBoss s;
    s.set_key("me-behave1", c.behaviour);
    s.set_key("me-behave2", 100);
    s.pass();
    EXPECT_DOUBLE_EQ(s.key("me-behave2"), c.clock_after) << c.behaviour;
    EXPECT_EQ(s.key("me-behave1"), c.behaviour) << "no step moves it on";
  }
}

}  // namespace
