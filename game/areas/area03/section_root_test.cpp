/*
 * Runs single passes of the island section and checks what they leave behind: the order in which
 * groups were called, the bytes of the scripted fight and scene, and the places of the stun stars.
 * A test sets up NPCs, soldiers or area bytes, calls pass once and then reads the state directly.
 * Where call order matters, the world state is given a list that collects the group names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/areas/area03/area03_test_support.h"
#include "game/world/world.h"

namespace area03_section_root_test {

using area03_test::Isle;
namespace N = alt::NPC;

// Lends its own list to the world state. The destructor takes the pointer away before the list is
// destroyed, so the base fixture's teardown cannot write to a dead one.
struct Traced : Isle {
  Traced() { f.state<WorldState>().trace = &trace; }
  ~Traced() { f.state<WorldState>().trace = nullptr; }
  std::vector<std::string> trace;
};

TEST(Section3Root, HandsEachKindToItsGroupInKindOrderAndKeepsTheCallersSelection) {
  Traced t;
  // The kinds are placed out of order so that the expected list shows the group table's order. The
  // blob is the fifth placed, index 4, and gets enabled 1 so that the 0 checked below must come
  // from the pass.
  for (double kind : {19.0, 12.0, 15.0, 18.0, 14.0, 17.0, 16.0, 13.0}) t.npc(kind, 40 * kind, 300, kind);
  Sprite* blob = t.all(type_id::NPC).size() > 4 ? static_cast<Sprite*>(t.all(type_id::NPC)[4]) : nullptr;
  ASSERT_NE(blob, nullptr);
  t.value(*blob, N::enabled) = 1;
  t.pass();  // the fixture checks that every kind's narrowing was undone
  const std::vector<std::string> expected = {"biter_events",   "walker_events",  "blob_events",    "spitter_events",
                                             "shooter_events", "soldier_events", "shielder_events"};
  EXPECT_EQ(t.trace, expected);
  EXPECT_EQ(t.value(*blob, N::enabled), 0) << "blobs are never moved by the common motion";
  EXPECT_EQ(t.all(type_id::IsleBiterBody).size(), 1u);
}

TEST(Section3Root, ABiterGroupSwitchedOffMakesNoBodyAndTheScriptedGroupsRunWithoutEnemies) {
  Traced t;
  t.npc(npc_kind::biter, 300, 300);
  // Index 0 is the biter row of the group table. The group is still called and traced, but makes
  // no body.
  t.f.state<Area03State>().kind_on[0] = false;
  t.f.state<Area03State>().shock_boss = true;
  t.f.state<Area03State>().glasses_scene = true;
  t.pass();
  EXPECT_TRUE(t.all(type_id::IsleBiterBody).empty());
  const std::vector<std::string> expected = {"biter_events", "shock_boss_events", "glasses_scene_events"};
  EXPECT_EQ(t.trace, expected);
}

// Every room load passes with `level_started` 0: a fight or scene of the room before ends there,
// its keys left as they are.
TEST(Section3Root, ClearsTheFightAndTheSceneWhileARoomStarts) {
  Traced t;
  t.f.state<Area03State>().shock_boss = true;
  t.f.state<Area03State>().glasses_scene = true;
  t.scene().set_double_if_absent("sozak_hp", 300);
  t.global(global_value::level_started) = 0;
  t.pass();
  EXPECT_TRUE(t.trace.empty());
  EXPECT_FALSE(t.f.state<Area03State>().shock_boss || t.f.state<Area03State>().glasses_scene);
  EXPECT_EQ(t.scene().get_number("sozak_hp"), 300);
}

TEST(Section3Root, StunStarsRideTheirSoldierAndTheShieldSoldierWinsATie) {
  Isle t;
  Sprite* soldier = t.place(type_id::N_Soldier, 200, 400);
  Sprite* shielder = t.place(type_id::N_Shielder, 700, 500);
  t.value(*soldier, alt::N_Soldier::npc_id) = 5;
  t.value(*shielder, alt::N_Shielder::npc_id) = 5;
  Sprite* lonely = t.place(type_id::N_Soldier, 900, 100);
  t.value(*lonely, alt::N_Soldier::npc_id) = 6;
  auto star = [&](double owner, double x, double y) {
    Sprite* s = t.place(type_id::Effects, x, y);
    t.value(*s, alt::Effects::type) = isle_effect::stun_stars;
    t.value(*s, alt::Effects::variable4) = owner;
    return s;
  };
  Sprite* both = star(5, 0, 0);
  Sprite* soldiers = star(6, 0, 0);
  Sprite* orphan = star(8, 33, 44);
  t.pass();
  // Soldier and shield soldier both have id 5; the star takes the shield soldier's x of 700 and a
  // y 64 above his, 500 - 64 = 436.
  EXPECT_EQ(both->exact_x, 700);
  EXPECT_EQ(both->exact_y, 436);
  EXPECT_EQ(soldiers->exact_x, 900);
  EXPECT_EQ(soldiers->exact_y, 36);
  EXPECT_EQ(orphan->exact_x, 33) << "a star whose owner is gone stays";
  EXPECT_FALSE(orphan->is_destroyed());
}

}  // namespace
