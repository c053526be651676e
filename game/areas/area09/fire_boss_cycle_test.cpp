#include <gtest/gtest.h>

#include "game/areas/area09/fire_boss_test_support.h"
#include "runtime/scene/hashtable.h"

namespace fire_boss_cycle_test {

using fire_boss_test::Arena;

// In the attack cycle's wait, a pass that ends it (the wait runs out, or the grab's countdown
// crosses 0 with the protagonist in reach) also starts the move and hands the behaviour over to it
// in that same pass: the move running, the cycle back at its start.
TEST(FireBossCycle, AnAttackStartedInTheWaitTakesOverInTheSamePass) {
  struct Case {
    const char* what;
    double wait, grabber, protagonist_x, move;
  };
  for (const Case& c : {Case{"the wait runs out: hops", 0.5, 0, 1000, 2},
                        Case{"a grab in reach", 50, 0.5, 1728 - 512, 4}}) {
    Arena level;
    level.begin();
    level.pass();
    level.mother->set_position(c.protagonist_x, 60);
    level.set_key("me-move1", 0);
    level.set_key("me-move2", 0);
    level.set_key("me-ignited", 1);  // burning: no re-ignition draw
    level.set_key("me-behave1", 1);
    level.set_key("me-behave2", 1);
    level.set_key("me-behave3", 3);  // the choice of the hops
    level.set_key("me-wait", c.wait);
    level.set_key("me-grabber", c.grabber);
    level.pass();
    EXPECT_EQ(level.key("me-move1"), c.move) << c.what;
    EXPECT_EQ(level.key("me-behave1"), 2) << c.what;
    EXPECT_EQ(level.key("me-behave2"), 0) << c.what;
  }
}

}  // namespace
