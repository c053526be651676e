/*
 * Drives the section root through a small world of NPCs and checks two kinds of evidence: the
 * names the root traces as it enters a group, and what became of the NPCs' bodies. Kind and fight
 * switches are set straight in the area state between passes. A test with several passes clears
 * the trace or expects it empty before the next, since names accumulate.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/areas/area01/area01_test_support.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/npc_setup.h"
#include "game/world/world.h"

namespace area01_section_root_test {

using area01_test::Area1;
namespace N = alt::NPC;

struct Traced : Area1 {
  Traced() { f.state<WorldState>().trace = &trace; }
  // The world holds a bare pointer to this vector, and the base with its frame outlives it, so the
  // pointer is dropped first.
  ~Traced() { f.state<WorldState>().trace = nullptr; }
  std::vector<std::string> trace;
};

TEST(Section1Root, HandsEachKindToItsGroupInKindOrder) {
  Traced t;
  Sprite* other = nullptr;
  // Created out of order, so the expected order can only come from the root's table of heads.
  for (double kind : {6.0, 7.0, 3.0, 1.0, 5.0, 2.0, 4.0}) {
    Sprite* n = t.npc(kind, 100 * kind, 300, kind);
    if (kind == 7) other = n;
  }
  t.pass();
  const std::vector<std::string> expected = {"charger_events", "crawler_events", "hopper_events",
                                             "spin_charger_events", "turner_events", "drifter_events"};
  EXPECT_EQ(t.trace, expected);
  EXPECT_EQ(t.value(*other, N::set), as_number(NpcSetup::registered)) << "kind 7 is not this section's";
}

TEST(Section1Root, KeepsToTheCallersSelectionAndGivesItBack) {
  Traced t;
  t.npc(1, 100, 300, 1);
  Sprite* hopper = t.npc(3, 200, 300, 2);
  // Narrows the selection to the hopper; the charger is alive and switched on, yet its head must
  // find nothing.
  SelectionGuard caller(t.f, type_id::NPC, SelectionStart::keep);
  keep_selected(t.f.instances(type_id::NPC), [&](FrameObject& n) { return &n == hopper; });
  t.call(run_section1_events);  // the fixture checks the NPC selection is the caller's again
  EXPECT_EQ(t.trace, std::vector<std::string>{"hopper_events"});
}

TEST(Section1Root, DeadNpcsGoToTheDeathGroupAndAKindSwitchedOffFreezes) {
  Traced t;
  Sprite* n = t.npc(1, 100, 300);
  t.pass();
  ASSERT_NE(t.body(type_id::FirstAreaChargerBody), nullptr);
  // Slots are kind minus one, so kind 1 is slot 0.
  t.f.state<Area01State>().kind_on[0] = false;
  t.trace.clear();
  t.pass();
  EXPECT_TRUE(t.trace.empty()) << "a living charger runs nothing while its kind is off";
  // Zero health moves the NPC to the death group, which runs without asking the kind's switch.
  t.value(*n, N::health) = 0;
  t.value(*n, N::vulnerable) = -110;
  t.pass();
  EXPECT_TRUE(t.body(type_id::FirstAreaChargerBody)->is_destroyed()) << "its death group still runs";
}

TEST(Section1Root, ClearsTheFightsWhileARoomStartsAndRunsThemInOrder) {
  Traced t;
  Area01State& area = t.f.state<Area01State>();
  area.timeline_fight = area.arena_boss = area.sniper_duel = true;
  t.global(global_value::level_started) = 0;
  t.pass();
  EXPECT_FALSE(area.timeline_fight || area.arena_boss || area.sniper_duel);
  EXPECT_TRUE(t.trace.empty());
  // The pass above cleared all three bytes, so they are set again.
  area.timeline_fight = area.arena_boss = area.sniper_duel = true;
  t.global(global_value::level_started) = 1;
  t.pass();
  const std::vector<std::string> expected = {"timeline_fight_events", "arena_boss_events", "sniper_duel_events"};
  EXPECT_EQ(t.trace, expected);
}

TEST(Section1Root, ABodyWhoseOwnerIsGoneGoesToo) {
  Area1 t;
  Sprite* n = t.npc(5, 300, 300);
  // A second turner stays alive, showing that only the orphan's body goes.
  t.npc(5, 600, 300, 8);
  t.pass();
  ASSERT_EQ(t.all(type_id::TurnerBody).size(), 2u);
  n->destroy();
  t.f.flush_destroyed();
  t.pass();
  EXPECT_TRUE(t.body(type_id::TurnerBody, 0)->is_destroyed());
  EXPECT_FALSE(t.body(type_id::TurnerBody, 1)->is_destroyed());
}

}  // namespace
