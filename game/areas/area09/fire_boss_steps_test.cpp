#include <gtest/gtest.h>

#include "game/areas/area09/fire_boss_test_support.h"
#include "runtime/scene/hashtable.h"

namespace {

using fire_boss_test::Arena;
using fire_boss_test::stand_boss;

// A move's step that ends hands over to the next step within the same pass: the grab's catch is
// held at once (its two hold clocks a tick on), and the wall kick's take-off already leaps toward
// the wall (the leap's progress at 2 a second, a tick's worth).
TEST(FireBossSteps, AStepThatEndsRunsTheNextInTheSamePass) {
  struct Case {
    fire_boss::Move move;
    double from_step, to_step;
    const char* clock;
    double clock_after;
  };
  for (const Case& c : {Case{fire_boss::Move::grab, 5, 6, "me-move3", 1},
                        Case{fire_boss::Move::wall_kick, 0, 1, "me-lerp", 2.0 / 60}}) {
    Arena level;
    stand_boss(level, 1500, 576);
    level.set_key("me-move1", as_number(c.move));
    level.set_key("me-move2", c.from_step);
    level.pass();
    EXPECT_EQ(level.key("me-move2"), c.to_step) << as_number(c.move);
    EXPECT_NEAR(level.key(c.clock), c.clock_after, 1e-9) << as_number(c.move);
  }
}

}  // namespace
