#include <gtest/gtest.h>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/area10_test_support.h"

// The order in which one pass of the boss's states runs them: a state that hands over to one
// tried later in the pass runs it at once, one tried earlier waits for the next pass, and the
// button masher takes over from whatever state ran.
namespace final_boss_state_order_test {

using area10_test::StateStage;

// The planting sends the boss on to the sweep while an enemy still stands, and the sweep's first
// tick runs in the same pass: its clock has started.
TEST(FinalBossStateOrder, PlantingHandsTheSweepItsFirstTickAtOnce) {
  StateStage s(FinalBossState::planting);
  s.npc(npc_kind::enemy_controller, 900, 1328);
  s.tick();
  EXPECT_EQ(s.key("wanim"), as_number(FinalBossState::sweep));
  EXPECT_GT(s.key("wanim_add"), 0);
}

// The rise into the last phase ends in the idle hover, which is tried earlier in the pass: it waits
// for the next pass, whose bob moves the state's sine on.
TEST(FinalBossStateOrder, TheRisesEndLeavesTheIdleHoverToTheNextPass) {
  StateStage s(FinalBossState::last_rise);
  s.set_key("wanim_add", 4250);
  s.tick();
  EXPECT_EQ(s.key("wanim"), as_number(FinalBossState::idle));
  EXPECT_EQ(s.key("wanim_sine"), 0);
  s.tick();
  EXPECT_EQ(s.key("wanim"), as_number(FinalBossState::idle));
  EXPECT_GT(s.key("wanim_sine"), 0);
}

// "buttonmasher" moves the boss into state 12 from any state, and the masher takes its start in the
// same pass.
TEST(FinalBossStateOrder, TheButtonMasherTakesOverInThePassItIsAskedFor) {
  for (FinalBossState from : {FinalBossState::none, FinalBossState::idle, FinalBossState::sweep,
                              FinalBossState::hover_hand, FinalBossState::last_rise}) {
    StateStage s(from);
    s.set_key("buttonmasher", 0);
    s.tick();
    EXPECT_EQ(s.key("wanim"), as_number(FinalBossState::button_masher)) << as_number(from);
    EXPECT_EQ(s.key("buttonmasher"), 1) << as_number(from);
  }
}

// The pass tests "wanim" for each state's number: a number between two states runs no state.
TEST(FinalBossStateOrder, ANumberBetweenStatesRunsNone) {
  for (double between : {1.5, 11.5, 12.5}) {
    StateStage s(FinalBossState::idle);
    s.set_key("wanim", between);
    s.set_key("wanim_sine", 90);
    s.tick();
    EXPECT_EQ(s.key("wanim"), between);
    EXPECT_EQ(s.key("wanim_add"), 0) << between;
    EXPECT_EQ(s.key("wanim_sine"), 90) << between;
  }
}

}  // namespace
