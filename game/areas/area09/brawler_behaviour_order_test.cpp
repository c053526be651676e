// The brawler's behaviour in one pass: a chase that ends in a storey change starts the jump in
// the same pass.

#include <gtest/gtest.h>

#include "game/areas/area09/brawler_test_support.h"

namespace brawler_behaviour_order_test {

using area09_test::Shaft;

TEST(BrawlerBehaviourOrder, AChaseThatEndsInAStoreyChangeStartsTheJumpInTheSamePass) {
  Shaft level(992, 512, 992, 1232);  // the protagonist a storey below the boss
  level.start(992, 512);
  int changed = 0;
  for (int i = 1; i <= 30 && changed == 0; ++i) {
    level.pass();
    if (level.key("me-behave1") == 1) changed = i;
  }
  ASSERT_GT(changed, 0) << "the chase moves on to the storey change";
  // The chase clears the storey clock as it hands on; the storey change's first step picks the
  // stairs and counts the clock up, in that same pass.
  EXPECT_GT(level.key("me-behave2"), 0);
}

}  // namespace
