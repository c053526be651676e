#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/areas/area04/area04_test_support.h"
#include "game/world/world.h"

namespace area04_section_root_test {

using area04_test::Forest;
namespace N = alt::NPC;

struct Traced : Forest {
  Traced() { f.state<WorldState>().trace = &trace; }
  ~Traced() { f.state<WorldState>().trace = nullptr; }
  std::vector<std::string> trace;
};

TEST(Section4Root, HandsEachKindToItsGroupInKindOrderAndKeepsTheCallersSelection) {
  Traced t;
  for (double kind : {31.0, 7.0, 24.0, 20.0, 23.0, 21.0, 22.0}) t.npc(kind, 100 * (kind - 6), 300, kind);
  SelectionGuard caller(t.f, type_id::NPC, SelectionStart::keep);
  t.pass();  // the fixture checks the NPC selection is the caller's again
  const std::vector<std::string> expected = {"forest_kind20_events", "forest_kind21_events", "forest_kind22_events",
                                             "forest_kind23_events", "forest_kind24_events", "forest_kind31_events"};
  EXPECT_EQ(t.trace, expected);
  EXPECT_EQ(t.all(type_id::ForestEnemyBodyB).size(), 1u);
}

TEST(Section4Root, AKindSwitchedOffRunsNothingAndTheScriptedGroupsRunWithoutEnemies) {
  Traced t;
  t.npc(npc_kind::forest_critter, 300, 300);
  t.f.state<Area04State>().kind_on[0] = false;
  t.f.state<Area04State>().pull_encounter = true;
  t.set_flag(level_flag::blade_machine, true);
  t.set_flag(level_flag::noise_hunt, true);
  t.pass();
  const std::vector<std::string> expected = {"pull_encounter_events", "blade_machine_events", "noise_hunt_events"};
  EXPECT_EQ(t.trace, expected);
  EXPECT_TRUE(t.all(type_id::ForestCritterBody).empty());
}

// The scripted groups end with their room: every room load passes with `level_started` 0, so a
// flag set for a room that is loading is cleared before its group could run.
TEST(Section4Root, ClearsTheScriptedGroupsWhileARoomStarts) {
  Traced t;
  t.f.state<Area04State>().pull_encounter = true;
  t.set_flag(level_flag::blade_machine, true);
  t.set_flag(level_flag::noise_hunt, true);
  t.global(global_value::level_started) = 0;
  t.pass();
  EXPECT_TRUE(t.trace.empty());
  EXPECT_FALSE(t.f.state<Area04State>().pull_encounter || t.flag(level_flag::blade_machine) ||
               t.flag(level_flag::noise_hunt));
}

}  // namespace
