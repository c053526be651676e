#include <gtest/gtest.h>

#include "game/areas/area09/gas_boss_test_support.h"

namespace gas_boss_states_test {

using gas_boss::Behaviour;
using gas_boss_test::GasFight;
namespace N = alt::NPC;

// On floor 1, walking, the walk already started and no decision due: the pass in which his time on
// the floor runs out also runs the run-up's first step (the ground's steps run in the order 0, 1,
// 2): he stops, and the run starts with the floor step drawn.
TEST(GasBossGround, TheWalkWhoseTimeRunsOutStartsTheRunUpInTheSamePass) {
  GasFight g;
  g.behaving();
  g.stand(1280, 1184);
  g.set_key("me-floor", 1);
  g.set_key("me-behave1", as_number(Behaviour::ground));
  g.set_key("me-totalgone", 5000);  // he stays visible
  g.set_key("me-move1", 0);
  g.set_key("me-move2", 1);
  g.set_key("me-move4", 100);
  g.set_key("me-move5", 0.5);
  g.pass();
  EXPECT_EQ(g.key("me-move1"), 1);
  EXPECT_EQ(g.key("me-move2"), 1) << "the run-up prepared and running";
  const double step = g.key("me-floorx");
  EXPECT_TRUE(step == 1 || step == 2) << step;
  EXPECT_EQ(g.value(*g.boss(), N::moving), 0);
  EXPECT_EQ(g.value(*g.boss(), N::speed), 0);
}

// The attack cool-down ("me-nearby" below 0) counts up a tick a pass in every state but holding and
// the sixth state, which no event enters; in those it stands.
TEST(GasBossCoolDown, StandsWhileHoldingAndInTheSixthState) {
  struct Case {
    Behaviour state;
    double after;
  };
  for (const Case& c : {Case{Behaviour::before, -9}, Case{Behaviour::holding, -10}, Case{Behaviour::unreached, -10}}) {
    GasFight g;
    g.behaving();
    g.set_key("me-totalgone", 5000);  // he stays visible
    g.set_key("me-behave1", as_number(c.state));
    g.set_key("me-nearby", -10);
    g.pass();
    EXPECT_EQ(g.key("me-nearby"), c.after) << as_number(c.state);
  }
}

}  // namespace
