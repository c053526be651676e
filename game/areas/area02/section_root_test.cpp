/*
 * Checks the section root's two duties: handing each enemy kind to its own group, and dropping the
 * boss flags while a room starts. Each test prepares NPCs or flags, runs a pass and reads back the
 * resulting state.
 */
#include <gtest/gtest.h>

#include "game/areas/area02/area02_test_support.h"
#include "game/kit/state_steps.h"
#include "game/objects/npc_setup.h"

namespace area02_section_root_test {

using area02_test::Desert;
namespace N = alt::NPC;

TEST(DesertSection, HandsEachKindItsOwnNpcsAndHonoursTheKindSwitches) {
  for (bool spawner_on : {true, false}) {
    SCOPED_TRACE(spawner_on);
    Desert t;
    // Index 1 is the spawner's place in the root's group table. Switched off, its NPC keeps set at
    // 1 and gets no body, while its neighbours are still set up.
    t.f.state<Area02State>().kind_on[1] = spawner_on;
    Sprite* hopper = t.npc(npc_kind::spit_hopper, 200, 300, 1);
    Sprite* spawner = t.npc(npc_kind::desert_spawner, 600, 300, 2);
    Sprite* launcher = t.npc(npc_kind::desert_launcher, 900, 300, 3);
    t.pass();
    EXPECT_EQ(t.value(*hopper, N::set), as_number(NpcSetup::set_up));
    EXPECT_EQ(t.value(*spawner, N::set), spawner_on ? 2 : 1);
    EXPECT_EQ(t.value(*launcher, N::set), as_number(NpcSetup::set_up));
    EXPECT_EQ(t.all(type_id::SpitHopperBody).size(), 1u);
    EXPECT_EQ(t.all(type_id::DesertSpawnerBody).size(), spawner_on ? 1u : 0u);
    EXPECT_EQ(t.all(type_id::DesertEnemyBody).size(), 1u);
  }
}

// The root clears the flags before it tests them, so neither fight runs in this pass and heli_mode
// stays 3.
TEST(DesertSection, ARoomStartClearsBothBossFlagsButNoKeys) {
  Desert t;
  t.set_flag(level_flag::burrowing_boss, true);
  t.set_flag(level_flag::helicopter_boss, true);
  t.scene().set_double_if_absent("heli_mode", 3);
  t.global(global_value::level_started) = 0;
  t.pass();
  EXPECT_FALSE(t.flag(level_flag::burrowing_boss));
  EXPECT_FALSE(t.flag(level_flag::helicopter_boss));
  EXPECT_EQ(t.scene().get_number_cached(HT_SLOT(), "heli_mode"), 3);
}

}  // namespace
