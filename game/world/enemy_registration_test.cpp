/*
 * Checks what a new enemy receives on registration: an id, its spawn point, a memory key and, for
 * a keymaster, a marker. RegistrationLevel supplies the location texts and the enemy memory that
 * registration reads, so both exist before any enemy is registered. Most tests fill the memory or
 * story flags, place enemies, call register_all() once and then look at the values, the table and
 * the created objects. The last test lets a running level do the registering instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/kit/state_steps.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/npc_setup.h"
#include "game/world/enemies.h"
#include "game/world/world.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace enemy_registration_test {

namespace N = alt::NPC;
using level_test::LevelFixture;
using level_test::LevelStart;

// A bare level with a fixed area and room, so memory keys end in "-blocky-10+". The room name ends
// in a plus sign, which is also the separator of start positions and story keys, and is copied
// into them unchanged.
struct RegistrationLevel {
  RegistrationLevel() {
    FrameObject* location = level.place(type_id::LocationObject, 0, 0, level_layer::non_layout);
    level.text(*location, alt::LocationObject::area) = "blocky";
    level.text(*location, alt::LocationObject::room) = "10+";
    memory = level.place(type_id::EnemyMemory, 0, 0, level_layer::non_layout);
  }
  // Type and data must be in place before register_all(), which builds the key from the one and
  // reads the keymaster token from the other.
  FrameObject* enemy(double kind, double x, double y, const std::string& data = "") {
    FrameObject* n = level.place(type_id::NPC, x, y);
    level.value(*n, N::type) = kind;
    level.text(*n, N::data) = data;
    return n;
  }
  // Registers every NPC in the level, including any done before, and each call hands out new ids;
  // call it once, after placing all enemies.
  void register_all() {
    level.call([&] {
      for_each_instance(level.f, type_id::NPC, [&](FrameObject& n) { register_npc(level.f, n); });
    });
  }
  LevelFixture level{LevelStart::bare};
  Hashtable* memory = nullptr;
};

TEST(EnemyRegistration, SpawnPointStartposAndMemoryKey) {
  struct Case {
    double x, y, kind;
    const char* startpos;
    const char* memory;
  };
  // Halves go up for negative numbers too: -0.5 gives 0 and -2.5 gives -2, while -7.6 gives -8. A
  // minus sign follows the separator directly, hence the double dashes in the last key.
  const Case cases[] = {
      {2320, 544, 3, "2320+544", "enemy-3-2320-544-blocky-10+"},
      {2320.5, 543.5, 3, "2321+544", "enemy-3-2321-544-blocky-10+"},  // halves go up
      {-0.5, 3, 12, "0+3", "enemy-12-0-3-blocky-10+"},
      {-7.6, -2.5, 2.5, "-8+-2", "enemy-2.5--8--2-blocky-10+"},  // a fractional kind as number text
  };
  for (const Case& c : cases) {
    RegistrationLevel r;
    r.level.global(global_value::next_object_id) = 40;
    FrameObject* n = r.enemy(c.kind, c.x, c.y);
    r.register_all();
    EXPECT_EQ(r.level.text(*n, N::startpos), c.startpos) << c.x << "," << c.y;
    EXPECT_EQ(r.level.text(*n, N::memory), c.memory);
    EXPECT_EQ(r.level.value(*n, N::id), 41) << "the counter is raised before it is used";
    EXPECT_EQ(r.level.value(*n, N::set), as_number(NpcSetup::registered));
    EXPECT_EQ(r.level.value(*n, N::x), c.x) << "the exact spawn point is kept";
    EXPECT_EQ(r.level.value(*n, N::y), c.y);
    EXPECT_TRUE(r.memory != nullptr && static_cast<Hashtable*>(r.memory)->has(c.memory)) << "created with 0";
    // Registration also leaves the key in this shared cell, where the next registered enemy
    // overwrites it.
    EXPECT_EQ(global_cell_value(r.level.f, global_cell::scratch_list).text_or_empty(), c.memory);
  }
}

TEST(EnemyRegistration, TheEnemyMemoryRemovesEnemiesKilledRecently) {
  struct Case {
    double entry;
    bool removed;
    double after;
  };
  // An entry below 2 after truncation is reset to 0, so 1.9 counts as 1 and the enemy lives. 2.5
  // truncates to 2, is kept, and then becomes 99 as the enemy is removed.
  const Case cases[] = {{0, false, 0}, {1, false, 0}, {1.9, false, 0}, {2, true, 99}, {2.5, true, 99}, {100, true, 99}};
  for (const Case& c : cases) {
    RegistrationLevel r;
    Hashtable& memory = *static_cast<Hashtable*>(r.memory);
    memory.set_double_if_absent("enemy-3-100-200-blocky-10+", c.entry);
    FrameObject* n = r.enemy(3, 100, 200);
    r.register_all();
    EXPECT_EQ(n->is_destroyed(), c.removed) << c.entry;
    // This 99 is the setup state of a removed enemy, a separate value from the 99 stored in the
    // memory table.
    EXPECT_EQ(r.level.value(*n, N::set), c.removed ? 99 : 1);
    EXPECT_EQ(memory.get_number("enemy-3-100-200-blocky-10+"), c.after);
    EXPECT_EQ(r.level.global(global_value::scratch_counter), c.removed ? 1 : 0);
  }
}

TEST(EnemyRegistration, TwoEnemiesAtOneRoundedSpotShareTheirMemory) {
  RegistrationLevel r;
  static_cast<Hashtable*>(r.memory)->set_int_if_absent("enemy-5-100-200-blocky-10+", 2);
  FrameObject* a = r.enemy(5, 100, 200);
  // 99.6 and 200.4 round to 100 and 200, which gives the same key as the first enemy.
  FrameObject* b = r.enemy(5, 99.6, 200.4);
  r.register_all();
  EXPECT_TRUE(a->is_destroyed());
  EXPECT_TRUE(b->is_destroyed()) << "the entry is 99 now, still at least 2";
  // The id is assigned before the memory is consulted, so a removed enemy still uses one up.
  EXPECT_EQ(r.level.value(*a, N::id) + 1, r.level.value(*b, N::id));
}

TEST(EnemyRegistration, AKeymasterGetsItsMarkerUntilItsKeyWasTaken) {
  struct Case {
    const char* data;
    bool keymaster;
  };
  // Only the first token counts, read as an integer: "01", " 1" and "1.5" all give 1, while "0,1"
  // fails on its 0 although a 1 follows.
  const Case cases[] = {{"1,5", true}, {"01", true}, {" 1", true}, {"1.5", true}, {"0,1", false}, {"2", false},
                        {"", false}};
  for (const Case& c : cases) {
    RegistrationLevel r;
    r.level.global(global_value::next_object_id) = 7;
    r.enemy(4, 2320, 544, c.data);
    r.register_all();
    const std::vector<Sprite*> marks = r.level.created(type_id::Effects);
    // Must stop the test on a mismatch, since the lines below use the first marker.
    ASSERT_EQ(marks.size(), c.keymaster ? 1u : 0u) << '"' << c.data << '"';
    if (!c.keymaster) continue;
    EXPECT_EQ(r.level.value(*marks[0], alt::Effects::type), effect_kind::pulsing_npc_mark);
    EXPECT_EQ(r.level.value(*marks[0], alt::Effects::movedir), 8) << "the enemy's id";
    EXPECT_EQ(marks[0]->layer, &r.level.f.layer(level_layer::collisions));
    EXPECT_EQ(std::make_pair(marks[0]->x, marks[0]->y), std::make_pair(-200, 0));
  }

  RegistrationLevel taken;
  // The key is area, room and start position joined by plus signs; the room's own plus makes the
  // double one. The position part must match the rounded spawn point exactly.
  taken.level.story().set_int_if_absent("keymaster+blocky+10++2320+544", 1);
  FrameObject* n = taken.enemy(4, 2320, 544, "1");
  taken.register_all();
  EXPECT_TRUE(taken.level.created(type_id::Effects).empty());
  EXPECT_EQ(taken.level.value(*n, N::set), as_number(NpcSetup::registered)) << "registered like any other enemy";
}

TEST(EnemyRegistration, TheWorldBranchRegistersEachNewEnemyOnceInListOrder) {
  LevelFixture level(LevelStart::game);
  // Lets the level run a step before the enemies are placed, so the counter read below is taken
  // from a level already under way.
  level.step();
  FrameObject* registered = level.place(type_id::NPC, 100, 100);
  set_state(level.value(*registered, N::set), NpcSetup::registered);
  level.value(*registered, N::id) = 3;
  FrameObject* a = level.place(type_id::NPC, 200, 100);
  FrameObject* b = level.place(type_id::NPC, 300, 100);
  const double before = level.global(global_value::next_object_id);
  level.step();
  EXPECT_EQ(level.value(*registered, N::id), 3);
  EXPECT_EQ(level.value(*a, N::id), before + 1);
  EXPECT_EQ(level.value(*b, N::id), before + 2);
  // Both enemies are marked as registered by now, so another step must leave the id counter alone.
  level.step();
  EXPECT_EQ(level.global(global_value::next_object_id), before + 2);
}

}  // namespace
