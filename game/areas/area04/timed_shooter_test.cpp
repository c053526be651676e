/*
 * Runs a timed shooter pass by pass and checks its shot times, aim, speed and block. Each test
 * builds a Shooter from a data string, whose first pass makes the body, then counts shots or
 * changes the NPC's fields by hand and passes again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/areas/area04/area04_test_support.h"

namespace timed_shooter_test {

using area04_test::Forest;
namespace N = alt::NPC;
namespace B = alt::ForestEnemyBodyB;

struct Shooter : Forest {
  explicit Shooter(const std::string& data, double variable = 0) {
    n = npc(npc_kind::timed_shooter, 400, 300);
    // All fields go in before the pass, because the set-up reads data and variable only once.
    text(*n, N::data) = data;
    value(*n, N::variable) = variable;
    value(*n, N::onscreen) = 1;
    pass();
    b = body(type_id::ForestEnemyBodyB);
  }
  // The passes (counted from 1) on which a shot left.
  std::vector<int> shots(int passes) {
    std::vector<int> at;
    for (int i = 1; i <= passes; ++i) {
      const size_t before = all(type_id::Effects).size();
      pass();
      // One firing makes six effects: the shot, four sparks and an explosion.
      if (all(type_id::Effects).size() >= before + 6) at.push_back(i);
    }
    return at;
  }
  Sprite* n = nullptr;
  Sprite* b = nullptr;
};

TEST(TimedShooter, FiresAtEachTimeOfItsListInEveryPeriod) {
  Shooter s("0,60,10+30,250");
  EXPECT_EQ(s.value(*s.b, B::projectile_speed), 250);
  // At pass 60 the timer drops back to 0 and the list restarts, so 10 and 30 come again at 70 and
  // 90.
  const std::vector<int> expected = {10, 30, 70, 90};
  EXPECT_EQ(s.shots(100), expected);
}

TEST(TimedShooter, APeriodOf0FiresOnEveryPassOnceItsFirstTimeHasPassedAndOffScreenItHoldsItsFire) {
  // With no period every pass starts a new one: the first time is due again on every pass.
  Shooter none("0,0,10");
  std::vector<int> every;
  for (int i = 10; i <= 20; ++i) every.push_back(i);
  EXPECT_EQ(none.shots(20), every);
  Shooter hidden("0,60,10");
  hidden.value(*hidden.n, N::onscreen) = 0;
  EXPECT_TRUE(hidden.shots(30).empty());
  // Off screen, the due shot still moves the index from 1 to 2 and is then cleared. 30 passes stay
  // within the period of 60, so nothing sets the index back.
  EXPECT_EQ(hidden.value(*hidden.b, B::next_shot_index), 2) << "the shot was due and dropped";
}

TEST(TimedShooter, AimsByItsVariableAndShotsDefaultTo300) {
  for (double variable : {0.0, 1.0, 2.0}) {
    Shooter s("0,60,10", variable);
    EXPECT_EQ(s.value(*s.b, B::aim_angle), variable == 0 ? 0 : variable == 1 ? 315 : 270);
    EXPECT_EQ(s.value(*s.b, B::projectile_speed), 300);
  }
}

TEST(TimedShooter, StandsInABlockThatGoesWhenItDies) {
  Shooter s("0,60,10");
  ASSERT_EQ(s.all(type_id::ObstacleBox).size(), 1u);
  FrameObject* block = s.all(type_id::ObstacleBox)[0];
  EXPECT_EQ(block->get_width(), 54);
  s.value(*s.n, N::health) = 0;
  // Death has two steps: at -100 the shooter is dying and loses its block, at -110 it is dead and
  // loses its body.
  s.value(*s.n, N::vulnerable) = -100;
  s.pass();
  EXPECT_TRUE(block->is_destroyed());
  EXPECT_FALSE(s.b->is_destroyed());
  s.value(*s.n, N::vulnerable) = -110;
  s.pass();
  EXPECT_TRUE(s.b->is_destroyed());
}

}  // namespace
