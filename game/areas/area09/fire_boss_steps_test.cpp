#include <gtest/gtest.h>

#include "game/areas/area09/fire_boss_test_support.h"
#include "runtime/scene/hashtable.h"

namespace fire_boss_steps_test {

using fire_boss::Move;
using fire_boss_test::Arena;
using fire_boss_test::stand_boss;

constexpr double kTick = 1.0 / 60;

double key_move3(Arena& level) { return level.key("me-move3"); }
double key_lerp(Arena& level) { return level.key("me-lerp"); }
double boss_y(Arena& level) { return level.value(*level.boss(), alt::NPC::y); }

// A move's step that ends hands over to the next step within the same pass: the grab's catch is
// held at once (its hold clocks a tick on), the wall kick's take-off already leaps toward the wall
// (its progress at 2 a second), the dive's take-off already rises (1600 px a second) and the leap's
// take-off already leaps (its progress at 0.85 a second).
TEST(FireBossSteps, AStepThatEndsRunsTheNextInTheSamePass) {
  struct Case {
    Move move;
    double from_step, to_step;
    double (*measure)(Arena&);
    double after;
  };
  for (const Case& c : {Case{Move::grab, 5, 6, key_move3, 1}, Case{Move::wall_kick, 0, 1, key_lerp, 2 * kTick},
                        Case{Move::dive, 0, 1, boss_y, 576 - 1600 * kTick},
                        Case{Move::leap, 0, 1, key_lerp, 0.85 * kTick}}) {
    Arena level;
    stand_boss(level, 1500, 576);
    level.set_key("me-move1", as_number(c.move));
    level.set_key("me-move2", c.from_step);
    level.pass();
    EXPECT_EQ(level.key("me-move2"), c.to_step) << as_number(c.move);
    EXPECT_NEAR(c.measure(level), c.after, 1e-9) << as_number(c.move);
  }
}

}  // namespace
