#include <gtest/gtest.h>

#include "game/areas/area04/blade_machine.h"
#include "game/areas/area04/machine_test_support.h"

namespace blade_machine_behaviours_test {

using namespace machine;

// The second phase's core runs the behaviour "behave" names: the advance while the ally is still
// there ("shoves" below 22), the stun and the shove only until the fight is won ("shoves" 20).
// The advance winds the blades up to 1200; the stun and the shove hold them ("blades0" 1).
TEST(BladeMachineBehaviours, TheCoreRunsEachBehaviourUntilItsEndOfTheFight) {
  struct Case {
    PhaseTwoBehaviour behaviour;
    double shoves;
    bool runs;
  } cases[] = {
      {PhaseTwoBehaviour::advance, 19, true},
      {PhaseTwoBehaviour::advance, shoves::won, true},
      {PhaseTwoBehaviour::advance, shoves::ally_gone, false},
      {PhaseTwoBehaviour::stunned, 19, true},
      {PhaseTwoBehaviour::stunned, shoves::won, false},
      {PhaseTwoBehaviour::shoved, 19, true},
      {PhaseTwoBehaviour::shoved, shoves::won, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << as_number(c.behaviour) << " at " << c.shoves);
    area04_test::MachineStage m;
    m.scene().set_double("act", act::phase_two);
    m.scene().set_double("shoves", c.shoves);
    m.scene().set_double("blades0", 0);
    m.scene().set_double("bladespeed", 0);
    set_behaviour(m.f, c.behaviour);
    m.call(phase_two_core);
    if (c.behaviour == PhaseTwoBehaviour::advance) {
      EXPECT_EQ(m.key("bladespeed"), c.runs ? 1200 : 0);
    } else {
      EXPECT_EQ(m.key("blades0"), c.runs ? 1 : 0);
    }
  }
}

}  // namespace
