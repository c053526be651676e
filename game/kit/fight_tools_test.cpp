#include "game/kit/fight_tools.h"

#include <gtest/gtest.h>

#include <algorithm>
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

enum class Phase : int { idle = -1, open = 0, close = 1, done = 2 };

// --- the ordered run ---

struct Pass {
  double state;
  std::string log;
};
using RunStep = void (*)(Pass&);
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
    const int ran = run_steps_in_order(*c.table, [&] { return state_in<Phase>(r.state); }, r);
    EXPECT_EQ(r.log, c.log) << as_number(c.start);
    EXPECT_EQ(ran, c.ran) << as_number(c.start);
    EXPECT_TRUE(state_is(r.state, c.end)) << as_number(c.start);
  }
}

TEST(StateStepNumbers, AnEnumIsStoredAsItsNumberAndReadByItsWholePart) {
  EXPECT_EQ(as_number(Phase::idle), -1.0);
  EXPECT_EQ(as_number(Phase::done), 2.0);
  double stored = 7;
  set_state(stored, Phase::close);
  EXPECT_EQ(stored, 1.0);
  EXPECT_TRUE(state_is(1.75, Phase::close));   // the whole part: a clock kept in the state's slot
  EXPECT_TRUE(state_is(-1.5, Phase::idle));
  EXPECT_FALSE(state_is(2.0, Phase::close));
}

TEST(StateStepNumbers, AnExactReadNamesAStateOnlyForItsOwnNumber) {
  EXPECT_EQ(exact_state_in<Phase>(1.0), Phase::close);
  EXPECT_EQ(exact_state_in<Phase>(-1.0), Phase::idle);
  EXPECT_EQ(exact_state_in<Phase>(1.75), std::nullopt);  // a clock between two states is neither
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
constexpr fight_keys::KeyName<TestKey> kTestKeys[] = {
    {TestKey::mode, "fight_tools_test_mode"},
    {TestKey::clock, "fight_tools_test_clock"},
};
const fight_keys::FightKey& key_entry(TestKey k) { return fight_keys::key_in<kTestKeys>(k); }

// A fight's list of keys is checked against its enum when it compiles: one row for each key, in
// the enum's order, no text twice in one table (the same text in both tables is two keys).
enum class ListKey : int { first, second, third, count };
using ListRow = fight_keys::KeyName<ListKey>;
constexpr ListRow kInOrder[] = {{ListKey::first, "a"}, {ListKey::second, "b"}, {ListKey::third, "a", fight_keys::Table::story}};
constexpr ListRow kSwapped[] = {{ListKey::second, "b"}, {ListKey::first, "a"}, {ListKey::third, "c"}};
constexpr ListRow kMissing[] = {{ListKey::first, "a"}, {ListKey::second, "b"}};
constexpr ListRow kRepeated[] = {{ListKey::first, "a"}, {ListKey::second, "b"}, {ListKey::second, "c"}};
constexpr ListRow kTwiceInATable[] = {{ListKey::first, "a"}, {ListKey::second, "b"}, {ListKey::third, "a"}};
constexpr ListRow kEmptyText[] = {{ListKey::first, "a"}, {ListKey::second, ""}, {ListKey::third, "c"}};
static_assert(fight_keys::in_enum_order(kInOrder));
static_assert(!fight_keys::in_enum_order(kSwapped));
static_assert(!fight_keys::in_enum_order(kMissing));
static_assert(!fight_keys::in_enum_order(kRepeated));
static_assert(!fight_keys::in_enum_order(kTwiceInATable));
static_assert(!fight_keys::in_enum_order(kEmptyText));
// An enum with a key named "count" ends with `key_count`.
enum class CountedKey : int { count, other, key_count };
constexpr fight_keys::KeyName<CountedKey> kCounted[] = {{CountedKey::count, "count"}, {CountedKey::other, "other"}};
static_assert(fight_keys::in_enum_order(kCounted));

// Keys built at run time take no literal: a fixed key is a named one.
template <class Text>
concept ReadAtRunTime = requires(const fight_keys::KeysIn k, const Text& key) {
  k.get(key);
  k.set(key, 1.0);
  k.template state<Phase>(key);
};
static_assert(!ReadAtRunTime<char[6]>);
static_assert(ReadAtRunTime<std::string>);

// Keys of both tables in one fight, one of them with the text of a scene key.
enum class MixedKey : int { scene_phase, story_phase, story_word, count };
constexpr fight_keys::KeyName<MixedKey> kMixedKeys[] = {
    {MixedKey::scene_phase, "phase"},
    {MixedKey::story_phase, "phase", fight_keys::Table::story},
    {MixedKey::story_word, "word", fight_keys::Table::story},
};
const fight_keys::FightKey& key_entry(MixedKey k) { return fight_keys::key_in<kMixedKeys>(k); }

TEST(FightKeyStates, ANamedKeyHoldsAStateAsItsNumber) {
  LevelFixture level(LevelStart::bare);
  level.call([](GameFrame& f) {
    EXPECT_TRUE(fight_keys::state_is(f, TestKey::mode, Phase::open));  // absent reads 0
    fight_keys::set_state(f, TestKey::mode, Phase::close);              // set on an absent key is lost
    EXPECT_FALSE(fight_keys::has(f, TestKey::mode));
    fight_keys::insert(f, TestKey::mode, 0);
    fight_keys::set_state(f, TestKey::mode, Phase::done);
    EXPECT_EQ(fight_keys::get(f, TestKey::mode), 2.0);
    EXPECT_EQ(fight_keys::state<Phase>(f, TestKey::mode), Phase::done);
    EXPECT_FALSE(fight_keys::state_is(f, TestKey::mode, Phase::close));
    fight_keys::set(f, TestKey::mode, 2.5);
    EXPECT_EQ(fight_keys::exact_state<Phase>(f, TestKey::mode), std::nullopt);
    EXPECT_EQ(fight_keys::state<Phase>(f, TestKey::mode), Phase::done);
    fight_keys::set(f, TestKey::mode, 2.0);
  });
  EXPECT_EQ(level.scene().get_number("fight_tools_test_mode"), 2.0);
}

TEST(FightKeyStates, AStoryKeyOfTheListReadsAndWritesTheStoryFlags) {
  LevelFixture level(LevelStart::bare);
  level.scene().set_double_if_absent("phase", 1);
  level.story().set_double_if_absent("phase", 2);
  level.call([](GameFrame& f) {
    EXPECT_EQ(fight_keys::state<Phase>(f, MixedKey::scene_phase), Phase::close);
    EXPECT_EQ(fight_keys::state<Phase>(f, MixedKey::story_phase), Phase::done);
    fight_keys::set_state(f, MixedKey::story_phase, Phase::idle);
    fight_keys::add(f, MixedKey::scene_phase, 1);
    EXPECT_EQ(fight_keys::text(f, MixedKey::story_word), "");  // absent
    fight_keys::insert_text(f, MixedKey::story_word, "gear");
    fight_keys::insert_text(f, MixedKey::story_word, "cog");  // only adds
    EXPECT_EQ(fight_keys::name_of(MixedKey::story_word), "word");
  });
  EXPECT_EQ(level.scene().get_number("phase"), 2.0);
  EXPECT_EQ(level.story().get_number("phase"), -1.0);
  EXPECT_EQ(level.story().get_string("word"), "gear");
  EXPECT_FALSE(level.scene().has("word"));
  level.call([](GameFrame& f) {
    fight_keys::set_text(f, MixedKey::story_word, "cog");
    fight_keys::remove(f, MixedKey::story_phase);
  });
  EXPECT_EQ(level.story().get_string("word"), "cog");
  EXPECT_FALSE(level.story().has("phase"));
  EXPECT_TRUE(level.scene().has("phase"));
}

TEST(FightKeyStates, KeysBuiltAtRunTimeReadAndWriteTheirOwnTable) {
  LevelFixture level(LevelStart::bare);
  const std::string phase = "pha" + std::string("se"), absent = "absent", fresh = "fresh";
  level.scene().set_double_if_absent(phase, 1);
  level.story().set_double_if_absent(phase, 2);
  level.call([&](GameFrame& f) {
    const fight_keys::KeysIn scene = fight_keys::scene_keys(f), story = fight_keys::story_keys(f);
    EXPECT_TRUE(scene.state_is(phase, Phase::close));
    EXPECT_EQ(story.state<Phase>(phase), Phase::done);
    story.set_state(phase, Phase::idle);
    story.add(absent, 5);  // nothing: the key is not there
    story.insert(fresh, 3);
    story.insert(fresh, 4);  // only adds
    scene.remove(phase);
  });
  EXPECT_FALSE(level.scene().has(phase));
  EXPECT_EQ(level.story().get_number(phase), -1.0);
  EXPECT_FALSE(level.story().has(absent));
  EXPECT_EQ(level.story().get_number(fresh), 3.0);

  const fight_keys::KeysIn none{nullptr};  // without a table: reads 0, writes are lost
  none.set(phase, 4);
  none.insert(phase, 4);
  EXPECT_EQ(none.get(phase), 0.0);
  EXPECT_FALSE(none.has(phase));
}

// --- the shared helpers ---

TEST(FightTools, SignIsTheSideOfANumber) {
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
  EXPECT_EQ(level.call([](GameFrame& f) { return &protagonist(f); }), first);
}

TEST(FightTools, ShakeViewSetsTheScrollsShakeAndItsStrength) {
  LevelFixture level(LevelStart::bare);
  FrameObject* cam = level.place(type_id::Scroll, 0, 0);
  level.commit();
  level.value(*cam, alt::Scroll::shakevel) = 6;
  level.call([](GameFrame& f) { shake_view(f, 3); });
  EXPECT_EQ(level.value(*cam, alt::Scroll::shake), 3.0);
  EXPECT_EQ(level.value(*cam, alt::Scroll::shakevel), 6.0);  // the one-amount form keeps the strength
  level.call([](GameFrame& f) { shake_view(f, 10, 20); });
  EXPECT_EQ(level.value(*cam, alt::Scroll::shake), 10.0);
  EXPECT_EQ(level.value(*cam, alt::Scroll::shakevel), 20.0);
  level.call([](GameFrame& f) {
    set_shake_speed(f, 12);
    set_shake_settle(f, 15);
  });
  EXPECT_EQ(level.value(*cam, alt::Scroll::shake), 10.0);  // the request stays
  EXPECT_EQ(level.value(*cam, alt::Scroll::shakevel), 12.0);
  EXPECT_EQ(level.value(*cam, alt::Scroll::shakevel2), 15.0);
  level.value(*cam, alt::Scroll::shaker) = 30;
  level.call([&](GameFrame&) { stop_view_shake(*cam); });
  EXPECT_EQ(level.value(*cam, alt::Scroll::shake), 0.0);
  EXPECT_EQ(level.value(*cam, alt::Scroll::shaker), 0.0);
}

TEST(FightTools, ShakingAViewThatIsNotThereDoesNothing) {
  LevelFixture level(LevelStart::bare);  // no Scroll placed
  level.call([](GameFrame& f) {
    shake_view(f, 5);
    shake_view(f, 5, 8);
    set_shake_speed(f, 3);
    set_shake_settle(f, 3);
  });
  SUCCEED();
}

// --- the enemy-kind skeleton ---

TEST(EnemyKindSkeleton, NewNpcsStartOnceAndEachBodyRunsWithItsOwner) {
  LevelFixture level(LevelStart::bare);
  const NpcSetup sets[] = {NpcSetup::registered, NpcSetup::set_up, NpcSetup::registered};
  for (int i = 0; i < 3; ++i) {
    FrameObject* n = level.place(type_id::NPC, 100 * i, 0);
    level.value(*n, alt::NPC::id) = 10 + i;
    set_state(level.value(*n, alt::NPC::set), sets[i]);
  }
  for (double owner : {12, 99, 10}) {  // 99 names no NPC
    FrameObject* b = level.place(type_id::FirstAreaHopperBody, 0, 0);
    level.value(*b, alt::EnemyBody::npc_id) = owner;
  }
  level.commit();
  std::string log;
  auto kind_pass = [&](GameFrame& f) {
    start_new_npcs(f, [&](GameFrame&, FrameObject& n) {
      log += "init " + std::to_string(trunc_i32(value(n, alt::NPC::id))) + "; ";
      set_state(value(n, alt::NPC::set), NpcSetup::set_up);
    });
    each_body_with_owner(f, type_id::FirstAreaHopperBody, [&](FrameObject& body, FrameObject& owner) {
      log += std::to_string(trunc_i32(value(body, alt::EnemyBody::npc_id))) + "->" + std::to_string(trunc_i32(value(owner, alt::NPC::id))) + "; ";
    });
  };
  level.call(kind_pass);
  EXPECT_EQ(log, "init 10; init 12; 12->12; 10->10; ");
  log.clear();
  level.call(kind_pass);  // set up: no second init
  EXPECT_EQ(log, "12->12; 10->10; ");
}

// Owner by owner: each selected NPC in selection order, then its live bodies in list order; the
// body-first walk above meets the same pairs in the bodies' order.
TEST(EnemyKindSkeleton, OwnerByOwnerVisitsEachSelectedNpcWithItsLiveBodies) {
  LevelFixture level(LevelStart::bare);
  for (int i = 0; i < 3; ++i) level.value(*level.place(type_id::NPC, 100 * i, 0), alt::NPC::id) = 10 + i;
  std::vector<FrameObject*> bodies;
  for (double owner : {12, 10, 12, 99, 10}) {
    bodies.push_back(level.place(type_id::RusherBody, 0, 0));
    level.value(*bodies.back(), alt::EnemyBody::npc_id) = owner;
  }
  level.commit();
  bodies[4]->destroy();  // leaves the list at its next step: passed over meanwhile
  std::string log;
  level.call([&](GameFrame& f) {
    SelectionGuard guard(f, type_id::NPC, SelectionStart::keep);
    keep_selected(f.instances(type_id::NPC), [](FrameObject& n) { return value(n, alt::NPC::id) != 11; });
    each_owner_with_bodies(f, type_id::RusherBody, [&](FrameObject& owner, FrameObject& body) {
      const auto at = std::find(bodies.begin(), bodies.end(), &body) - bodies.begin();
      log += std::to_string(trunc_i32(value(owner, alt::NPC::id))) + ":" + std::to_string(at) + "; ";
    });
  });
  EXPECT_EQ(log, "10:1; 12:0; 12:2; ");
}

}  // namespace
