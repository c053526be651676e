/*
 * Checks the kit's shared fight helpers from the bottom up: states kept as plain numbers, step
 * tables run over them, states kept under named keys, the protagonist and view helpers, and the
 * pass over NPCs and their bodies. The state tests work on a local double, while the others build
 * a bare level, place objects in it and run code against its frame. Many cases append to a log
 * string, so one comparison proves both which callbacks ran and in what order.
 */
#include "game/kit/fight_tools.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/kit/enemy_kind.h"
#include "game/kit/fight_keys.h"
#include "game/kit/state_steps.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/npc_setup.h"

namespace fight_tools_test {

using level_test::LevelFixture;
using level_test::LevelStart;

// The numbers matter, because states are stored as doubles: open is 0, which is also what an
// absent key reads, and idle is -1, which no step table here has a row for.
enum class Phase : int { idle = -1, open = 0, close = 1, done = 2 };

// --- the ordered run ---

struct Pass {
  // A double rather than a Phase, so that a test can start from a value between two states, such
  // as 1.5.
  double state;
  std::string log;
};
using RunStep = void (*)(Pass&);
// Each step logs its letter before moving the state on, and the three form a ring: open to close,
// close to done, done back to open. Whether the next step runs in the same pass therefore depends
// only on the order of the table's rows.
void open_step(Pass& r) {
  r.log += "o";
  set_state(r.state, Phase::close);
}
void close_step(Pass& r) {
  r.log += "c";
  set_state(r.state, Phase::done);
}
void done_step(Pass& r) {
  r.log += "d";
  set_state(r.state, Phase::open);
}

TEST(StateStepOrderedRun, EachRowReadsTheStateTheRowsBeforeItLeft) {
  constexpr StateStep<Phase, RunStep> kForward[] = {
      {Phase::open, open_step}, {Phase::close, close_step}, {Phase::done, done_step}};
  // done moves back to open, which this table names earlier: open waits for the next pass.
  constexpr StateStep<Phase, RunStep> kBackward[] = {
      {Phase::done, done_step}, {Phase::close, close_step}, {Phase::open, open_step}};
  struct Case {
    // A pointer to an array of three keeps the row count in the type, so dereferencing it hands
    // the runner a whole table and both row orders fit one case list.
    const StateStep<Phase, RunStep> (*table)[3];
    Phase start;
    std::string log;
    int ran;
    Phase end;
  };
  const Case cases[] = {
      {&kForward, Phase::open, "ocd", 3, Phase::open},   // a step's new state runs later rows
      {&kForward, Phase::close, "cd", 2, Phase::open},   // open is above close: not this pass
      {&kForward, Phase::idle, "", 0, Phase::idle},      // a state without a row runs nothing
      {&kBackward, Phase::open, "o", 1, Phase::close},   // close is above open: not this pass
      {&kBackward, Phase::close, "c", 1, Phase::done},   // nor done
      {&kBackward, Phase::done, "do", 2, Phase::close},  // open is below done: the same pass
  };
  for (const Case& c : cases) {
    Pass r{as_number(c.start), ""};
    // The state is passed as a lambda so that it can be read afresh for each row. From open, the
    // forward table logs "o" and sets 1, matches close and sets 2, then matches done and sets 0,
    // giving "ocd" and 3 rows run. A value read once before the pass would stop after "o".
    const int ran = run_steps_in_order(*c.table, [&] { return state_in<Phase>(r.state); }, r);
    EXPECT_EQ(r.log, c.log) << as_number(c.start);
    EXPECT_EQ(ran, c.ran) << as_number(c.start);
    EXPECT_TRUE(state_is(r.state, c.end)) << as_number(c.start);
  }
}

TEST(StateStepNumbers, AnEnumIsStoredAsItsNumberAndReadByItsWholePart) {
  EXPECT_EQ(as_number(Phase::idle), -1.0);
  EXPECT_EQ(as_number(Phase::done), 2.0);
  // Starts at a number that belongs to no Phase, so the 1.0 read below can only come from
  // set_state.
  double stored = 7;
  set_state(stored, Phase::close);
  EXPECT_EQ(stored, 1.0);
  EXPECT_TRUE(state_is(1.75, Phase::close));   // the whole part: a clock kept in the state's slot
  // The fraction is cut toward zero: -1.5 becomes -1, which is idle. Rounding down would give -2
  // and match nothing.
  EXPECT_TRUE(state_is(-1.5, Phase::idle));
  EXPECT_FALSE(state_is(2.0, Phase::close));
}

TEST(StateStepNumbers, AnExactReadNamesAStateOnlyForItsOwnNumber) {
  EXPECT_EQ(exact_state_in<Phase>(1.0), Phase::close);
  EXPECT_EQ(exact_state_in<Phase>(-1.0), Phase::idle);
  EXPECT_EQ(exact_state_in<Phase>(1.75), std::nullopt);  // a clock between two states is neither
  // The whole-part read would cut -0.5 to 0 and call it open; the exact read refuses it.
  EXPECT_EQ(exact_state_in<Phase>(-0.5), std::nullopt);
  // In an ordered run a clock's fraction runs no row, where the whole-part read would run close's.
  constexpr StateStep<Phase, RunStep> kForward[] = {
      {Phase::open, open_step}, {Phase::close, close_step}, {Phase::done, done_step}};
  Pass r{1.5, ""};
  EXPECT_EQ(run_steps_in_order(kForward, [&] { return exact_state_in<Phase>(r.state); }, r), 0);
  EXPECT_EQ(r.log, "");
}

// --- the keys ---

enum class TestKey : int { mode, clock, count };
// The rows must stand in the order of TestKey, since the enum's number is the index. The table is
// a static local, so each slot is allocated once, on the first call, and later calls return the
// same entries. Only mode and clock may be asked for: count has no row.
const fight_keys::FightKey& key_entry(TestKey k) {
  static const std::array<fight_keys::FightKey, 2> table = {{
      {"fight_tools_test_mode", HashtableSlot::allocate()},
      {"fight_tools_test_clock", HashtableSlot::allocate()},
  }};
  return table[static_cast<size_t>(k)];
}

TEST(FightKeyStates, ANamedKeyHoldsAStateAsItsNumber) {
  LevelFixture level(LevelStart::bare);
  level.call([](GameFrame& f) {
    EXPECT_TRUE(fight_keys::state_is(f, TestKey::mode, Phase::open));  // absent reads 0
    fight_keys::set_state(f, TestKey::mode, Phase::close);              // set on an absent key is lost
    EXPECT_FALSE(fight_keys::has(f, TestKey::mode));
    // The key has to exist before a state can be stored in it, so this insert is what lets the
    // following set_state take effect.
    fight_keys::insert(f, TestKey::mode, 0);
    fight_keys::set_state(f, TestKey::mode, Phase::done);
    EXPECT_EQ(fight_keys::get(f, TestKey::mode), 2.0);
    EXPECT_EQ(fight_keys::state<Phase>(f, TestKey::mode), Phase::done);
    EXPECT_FALSE(fight_keys::state_is(f, TestKey::mode, Phase::close));
    // Halfway between states the two reads differ: 2.5 has no exact state, but its whole part 2 is
    // still done.
    fight_keys::set(f, TestKey::mode, 2.5);
    EXPECT_EQ(fight_keys::exact_state<Phase>(f, TestKey::mode), std::nullopt);
    EXPECT_EQ(fight_keys::state<Phase>(f, TestKey::mode), Phase::done);
    fight_keys::set(f, TestKey::mode, 2.0);
  });
  // Reading by the literal name from outside the frame call shows that the enum key and the name
  // reach the same entry of the scene's table.
  EXPECT_EQ(level.scene().get_number("fight_tools_test_mode"), 2.0);
}

TEST(FightKeyStates, KeysBuiltAtRunTimeReadAndWriteTheirOwnTable) {
  LevelFixture level(LevelStart::bare);
  // The same name goes into both tables with different values, 1 for the scene and 2 for the
  // story, so a read or write that reached the wrong table would show up below.
  level.scene().set_double_if_absent("phase", 1);
  level.story().set_double_if_absent("phase", 2);
  level.call([](GameFrame& f) {
    const fight_keys::KeysIn scene = fight_keys::scene_keys(f), story = fight_keys::story_keys(f);
    EXPECT_TRUE(scene.state_is("phase", Phase::close));
    EXPECT_EQ(story.state<Phase>("phase"), Phase::done);
    story.set_state("phase", Phase::idle);
    story.add("absent", 5);  // nothing: the key is not there
    story.insert("fresh", 3);
    story.insert("fresh", 4);  // only adds
    scene.remove("phase");
  });
  // The scene's key is gone while the story's holds -1, so removing from one table leaves the
  // other alone.
  EXPECT_FALSE(level.scene().has("phase"));
  EXPECT_EQ(level.story().get_number("phase"), -1.0);
  EXPECT_FALSE(level.story().has("absent"));
  EXPECT_EQ(level.story().get_number("fresh"), 3.0);

  const fight_keys::KeysIn none{nullptr};  // without a table: reads 0, writes are lost
  none.set("phase", 4);
  none.insert("phase", 4);
  EXPECT_EQ(none.get("phase"), 0.0);
  EXPECT_FALSE(none.has("phase"));
}

// --- the shared helpers ---

TEST(FightTools, SignIsTheSideOfANumber) {
  // There is no dead zone around zero: 1e-9 already counts as positive, while both zeros give 0.
  const std::pair<double, double> cases[] = {{3.5, 1}, {1e-9, 1}, {-0.25, -1}, {-400, -1}, {0, 0}, {-0.0, 0}};
  for (auto [v, s] : cases) EXPECT_EQ(sign(v), s) << v;
}

TEST(FightTools, TheProtagonistIsTheFirstMother) {
  LevelFixture level(LevelStart::bare);
  EXPECT_EQ(level.call([](GameFrame& f) { return protagonist_or_null(f); }), nullptr);
  FrameObject* first = level.place(type_id::Mother, 100, 200);
  level.place(type_id::Mother, 300, 200);
  level.commit();
  EXPECT_EQ(level.call([](GameFrame& f) { return protagonist_or_null(f); }), first);
  // Addresses are compared, so this proves that the reference is the placed object itself and not
  // an equal copy.
  EXPECT_EQ(level.call([](GameFrame& f) { return &protagonist(f); }), first);
}

TEST(FightTools, ShakeViewSetsTheScrollsShakeAndItsStrength) {
  LevelFixture level(LevelStart::bare);
  FrameObject* cam = level.place(type_id::Scroll, 0, 0);
  level.commit();
  // A strength set beforehand lets the test tell a value left alone from one that was written.
  level.value(*cam, alt::Scroll::shakevel) = 6;
  level.call([](GameFrame& f) { shake_view(f, 3); });
  EXPECT_EQ(level.value(*cam, alt::Scroll::shake), 3.0);
  EXPECT_EQ(level.value(*cam, alt::Scroll::shakevel), 6.0);  // the one-amount form keeps the strength
  level.call([](GameFrame& f) { shake_view(f, 10, 20); });
  EXPECT_EQ(level.value(*cam, alt::Scroll::shake), 10.0);
  EXPECT_EQ(level.value(*cam, alt::Scroll::shakevel), 20.0);
}

// --- the enemy-kind skeleton ---

TEST(EnemyKindSkeleton, NewNpcsStartOnceAndEachBodyRunsWithItsOwner) {
  LevelFixture level(LevelStart::bare);
  // The middle NPC counts as set up from the beginning, so id 11 must never appear in an init
  // entry.
  const NpcSetup sets[] = {NpcSetup::registered, NpcSetup::set_up, NpcSetup::registered};
  for (int i = 0; i < 3; ++i) {
    FrameObject* n = level.place(type_id::NPC, 100 * i, 0);
    level.value(*n, alt::NPC::id) = 10 + i;
    set_state(level.value(*n, alt::NPC::set), sets[i]);
  }
  // The bodies name their owners out of id order, so the log shows that bodies are visited in the
  // order they were placed, not in the order of the NPCs.
  for (double owner : {12, 99, 10}) {  // 99 names no NPC
    FrameObject* b = level.place(type_id::FirstAreaHopperBody, 0, 0);
    level.value(*b, alt::EnemyBody::npc_id) = owner;
  }
  level.commit();
  std::string log;
  auto kind_pass = [&](GameFrame& f) {
    start_new_npcs(f, [&](GameFrame&, FrameObject& n) {
      log += "init " + std::to_string(trunc_i32(value(n, alt::NPC::id))) + "; ";
      // The callback itself marks the NPC as set up; without this line the second pass would log
      // both inits again.
      set_state(value(n, alt::NPC::set), NpcSetup::set_up);
    });
    each_body_with_owner(f, type_id::FirstAreaHopperBody, [&](FrameObject& body, FrameObject& owner) {
      log += std::to_string(trunc_i32(value(body, alt::EnemyBody::npc_id))) + "->" + std::to_string(trunc_i32(value(owner, alt::NPC::id))) + "; ";
    });
  };
  level.call(kind_pass);
  // NPCs 10 and 12 start first, then the bodies run. The body naming 99 finds no owner and is
  // skipped, and NPC 11 has no body to log.
  EXPECT_EQ(log, "init 10; init 12; 12->12; 10->10; ");
  log.clear();
  level.call(kind_pass);  // set up: no second init
  EXPECT_EQ(log, "12->12; 10->10; ");
}

}  // namespace
