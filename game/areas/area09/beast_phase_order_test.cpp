// The beast's phases in one pass: a phase that ends hands on to the next, which runs its first
// step in the same pass.

#include <gtest/gtest.h>

#include "game/areas/area09/area09_test_support.h"

namespace beast_phase_order_test {

using area09_test::Fortress;

TEST(BeastPhaseOrder, APhaseThatEndsLetsTheNextRunInTheSamePass) {
  struct Case {
    const char* what;
    double phase, clock;  // "me-behave1" and "me-behave2" before the pass
    double next;          // the phase after it
    const char* counted;  // the key the next phase's first step counts up
    double from;          // that key's value before the step
  };
  const Case cases[] = {
      // The transition's pose completes: the climbing fight's rain delay counts at once.
      {"transition", 10, 0.999, 11, "me-move4", 0},
      // The opening's shake is over: the body fight's clock runs on from -100 at once.
      {"opening", 0, 400, 1, "me-behave2", -100},
  };
  for (const Case& c : cases) {
    Fortress level;
    level.set_key("me-behave1", c.phase);
    level.set_key("me-behave2", c.clock);
    level.set_key("me-move4", 0);
    level.commit();
    level.call(run_beast_phases);
    EXPECT_EQ(level.key("me-behave1"), c.next) << c.what;
    EXPECT_GT(level.key(c.counted), c.from) << c.what << ": the next phase's step ran in the same pass";
  }
}

}  // namespace
