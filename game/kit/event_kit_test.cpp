/*
 * Checks the event kit's random draw, instance selections, timing memos, call parameters, angles,
 * text helpers and level start flags against results worked out by hand. The selection tests share
 * a fixture that builds a small level, narrow the selection inside guards, and then compare which
 * objects remain and in what order. The other tests call the helpers directly, often through
 * tables of cases that sit at the edges of a range. Where a helper changes state, such as a seed,
 * a memo or a selection stack, the test checks that state as well as the returned value.
 */
#include "game/kit/event_kit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "game/kit/testing/level_fixture.h"

namespace event_kit_test {

using level_test::LevelFixture;
using level_test::LevelStart;

// --- the random draw ---

TEST(RandomDraw, StepsTheSeedOnceAndScalesTheHighBits) {
  uint32_t seed = 1;
  // Unsigned arithmetic makes the step wrap modulo 2^32. From seed 1 the next seed is 2745024; its
  // bits from 16 up give 41, and 41 * 100 >> 15 is 0, so the first draw here is 0.
  const uint32_t next = 1u * 214013u + 2531011u;
  EXPECT_EQ(random_int(seed, 100), static_cast<int>((((next >> 16) & 0x7fff) * 100u) >> 15));
  EXPECT_EQ(seed, next);

  // rand(1) is always 0; rand(360) stays below 360.
  for (int i = 0; i < 1000; ++i) {
    EXPECT_EQ(random_int(seed, 1), 0);
    const int r = random_int(seed, 360);
    EXPECT_GE(r, 0);
    EXPECT_LT(r, 360);
  }
}

TEST(RandomDraw, BoundsOutsideTheUsualRangeStillCostOneStepAndStayInRange) {
  // A bound of zero or below answers 0 but must still advance the seed exactly once, otherwise
  // every later draw in the sequence would shift.
  for (int n : {0, -5, std::numeric_limits<int>::min()}) {
    uint32_t seed = 77;
    EXPECT_EQ(random_int(seed, n), 0) << n;
    EXPECT_EQ(seed, random_step(77)) << n;
  }
  // Bounds past 16 bits: 32-bit arithmetic would wrap the product and answer beyond the bound.
  uint32_t seed = 9;
  // The scaled value can reach 32767 * 2^20, about 2^35, which needs a 64-bit product before the
  // shift by 15.
  for (int i = 0; i < 2000; ++i) {
    const int r = random_int(seed, 1 << 20);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 1 << 20);
  }
}

// --- selections ---

class SelectionTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so every test starts with four NPCs at x = 0,
  // 10, 20 and 30 and two Demo instances, unaffected by the selections of earlier tests.
  void SetUp() override {
    for (int i = 0; i < 4; ++i) npcs.push_back(level.place(type_id::NPC, i * 10, 0));
    for (int i = 0; i < 2; ++i) level.place(type_id::Demo, i * 10, 0);
  }
  // Collects the selection in list order, so comparisons with the result check order as well as
  // membership.
  std::vector<FrameObject*> selected(int id) {
    std::vector<FrameObject*> out;
    for (FrameObject* o : level.f.instances(id).selected()) out.push_back(o);
    return out;
  }

  LevelFixture level{LevelStart::bare};
  std::vector<Sprite*> npcs;
};

TEST_F(SelectionTest, GuardsRestoreNestedSelectionsAndLeaveTheStackWhereItWas) {
  GameFrame& f = level.f;
  InstanceList& list = f.instances(type_id::NPC);
  // The stack height is recorded before any guard exists, so the final check shows that each guard
  // released what it had pushed.
  const int top = f.selection_stack.top();
  {
    SelectionGuard outer(f, type_id::NPC, SelectionStart::keep);
    keep_selected(list, [&](FrameObject* o) { return o != npcs[1]; });
    {
      // One guard can cover several types. select_all widens the NPC list back to four even though
      // the outer scope had dropped npcs[1], and both types are then narrowed separately.
      SelectionGuard inner(f, {type_id::NPC, type_id::Demo}, SelectionStart::select_all);
      EXPECT_EQ(list.selected_count(), 4);
      keep_selected(list, [&](FrameObject* o) { return o == npcs[3]; });
      keep_selected(f.instances(type_id::Demo), [](FrameObject*) { return false; });
    }
    // The end of the inner guard brings back the outer narrowing, not the full list: npcs[1] is
    // still missing here and returns only when the outer guard ends.
    EXPECT_EQ(selected(type_id::NPC), (std::vector<FrameObject*>{npcs[0], npcs[2], npcs[3]}));
    EXPECT_EQ(f.instances(type_id::Demo).selected_count(), 2);
  }
  EXPECT_EQ(list.selected_count(), 4);
  EXPECT_EQ(f.selection_stack.top(), top);
}

// The compound of save, start, keep, act and restore: the start mode decides whether a narrowed
// caller's selection is the starting point or every instance is.
TEST_F(SelectionTest, ForEachWhereStartsFromTheCallersSelectionOrFromEveryInstance) {
  GameFrame& f = level.f;
  auto even_x = [](FrameObject& o) { return static_cast<int>(o.exact_x) % 20 == 0; };  // npcs 0 and 2
  SelectionGuard caller(f, type_id::NPC, SelectionStart::keep);
  // The caller now holds npcs 1, 2 and 3. With keep, only npcs[2] passes even_x; with select_all,
  // npcs[0] passes too, although the caller had dropped it.
  keep_selected(f.instances(type_id::NPC), [&](FrameObject* o) { return o != npcs[0]; });

  std::vector<std::pair<FrameObject*, int>> kept_seen, all_seen;
  // The index passed to the action counts the kept objects from 0, not their place among all
  // instances: npcs[2] gets 0 here and 1 in the next call. The action may take its object by
  // reference or by pointer.
  EXPECT_EQ(for_each_where(f, type_id::NPC, SelectionStart::keep, even_x,
                           [&](FrameObject& o, int i) { kept_seen.emplace_back(&o, i); }),
            1);
  EXPECT_EQ(for_each_where(f, type_id::NPC, SelectionStart::select_all, even_x,
                           [&](FrameObject* o, int i) { all_seen.emplace_back(o, i); }),
            2);
  EXPECT_EQ(kept_seen, (std::vector<std::pair<FrameObject*, int>>{{npcs[2], 0}}));
  EXPECT_EQ(all_seen, (std::vector<std::pair<FrameObject*, int>>{{npcs[0], 0}, {npcs[2], 1}}));
  // Both gave the caller its narrowed selection back.
  EXPECT_EQ(selected(type_id::NPC), (std::vector<FrameObject*>{npcs[1], npcs[2], npcs[3]}));
}

TEST_F(SelectionTest, WithKeptActsOnlyWhenSomethingPassedAndCountWhereOnlyCounts) {
  GameFrame& f = level.f;
  int calls = 0;
  // The return value is the number of objects that passed. When it is 0 the action is skipped, so
  // an action may rely on first_selected giving an object.
  EXPECT_EQ(
      with_kept(
          f, type_id::NPC, SelectionStart::keep, [](FrameObject&) { return false; }, [&](InstanceList&) { ++calls; }),
      0);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(with_kept(
                f, type_id::NPC, SelectionStart::keep, [&](FrameObject& o) { return &o == npcs[3]; },
                [&](InstanceList& list) {
                  ++calls;
                  EXPECT_EQ(first_selected(list), npcs[3]);
                  EXPECT_EQ(list.selected_count(), 1);
                }),
            1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(count_where(f, type_id::NPC, SelectionStart::keep, [](FrameObject& o) { return o.exact_x >= 10; }), 3);
  // Neither with_kept nor count_where leaves its filter behind: all four NPCs are selected again
  // without a guard in this test.
  EXPECT_EQ(f.instances(type_id::NPC).selected_count(), 4);
}

TEST_F(SelectionTest, EveryInstanceIgnoresTheSelectionAndFirstSelectedCanBeNone) {
  GameFrame& f = level.f;
  SelectionGuard guard(f, type_id::NPC, SelectionStart::keep);
  InstanceList& list = f.instances(type_id::NPC);
  keep_selected(list, [&](FrameObject* o) { return o == npcs[2]; });
  EXPECT_EQ(first_selected(list), npcs[2]);
  std::vector<int> indexes;
  // The selection holds only npcs[2] at this point, yet all four indexes are visited.
  for_each_instance(f, type_id::NPC, [&](FrameObject&, int i) { indexes.push_back(i); });
  EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2, 3}));
  keep_selected(list, [](FrameObject&) { return false; });
  EXPECT_EQ(first_selected(list), nullptr);
}

TEST_F(SelectionTest, NumberedLoopsSetTheLoopIndexBeforeEachStep) {
  GameFrame& f = level.f;
  SelectionGuard guard(f, type_id::NPC, SelectionStart::keep);
  keep_selected(f.instances(type_id::NPC), [&](FrameObject* o) { return o == npcs[2]; });
  std::vector<std::pair<FrameObject*, int>> seen;
  // f.loop_index counts from 1, unlike the index passed by for_each_instance, and it must be set
  // before the body runs because the body reads it. The narrowed selection is ignored here as
  // well.
  for_each_numbered(f, type_id::NPC, [&](FrameObject& o) { seen.emplace_back(&o, f.loop_index); });
  EXPECT_EQ(seen, (std::vector<std::pair<FrameObject*, int>>{{npcs[0], 1}, {npcs[1], 2}, {npcs[2], 3}, {npcs[3], 4}}));
}

TEST_F(SelectionTest, WalkDropsEntriesAndVisitsEachSelectedOnce) {
  InstanceList& list = level.f.instances(type_id::NPC);
  SelectionGuard guard(level.f, type_id::NPC, SelectionStart::keep);
  std::vector<FrameObject*> seen;
  for (SelectionWalk walk(list); !walk.done(); walk.next()) {
    seen.push_back(walk.object());
    // Dropping the current entry must not disturb the step to the next one. Two neighbours are
    // dropped in a row, which would expose a walk that skips or repeats an entry after a removal.
    if (walk.object() == npcs[1] || walk.object() == npcs[2]) walk.drop();
  }
  EXPECT_EQ(seen, (std::vector<FrameObject*>{npcs[0], npcs[1], npcs[2], npcs[3]}));
  EXPECT_EQ(selected(type_id::NPC), (std::vector<FrameObject*>{npcs[0], npcs[3]}));
}

TEST_F(SelectionTest, RandomOneKeepsOneAndCostsNothingWhenNoneIsSelected) {
  InstanceList& list = level.f.instances(type_id::NPC);
  SelectionGuard guard(level.f, type_id::NPC, SelectionStart::keep);
  // The seed is shared state that other code may have advanced, so the test copies its present
  // value and predicts the draw from the copy. The drawn number is the position within the
  // selection.
  uint32_t expected_seed = random_seed();
  const int r = random_int(expected_seed, 4);
  FrameObject* picked = select_random_one(list);
  EXPECT_EQ(picked, npcs[static_cast<size_t>(r)]);
  EXPECT_EQ(selected(type_id::NPC), std::vector<FrameObject*>{picked});
  EXPECT_EQ(random_seed(), expected_seed);

  keep_selected(list, [](FrameObject*) { return false; });
  // An empty selection returns null and leaves the seed alone, unlike random_int with a bound of
  // 0, which still takes a step.
  EXPECT_EQ(select_random_one(list), nullptr);
  EXPECT_EQ(random_seed(), expected_seed);
}

TEST_F(SelectionTest, PartnersCycleOverTheSelectionAndFallBackToTheDefault) {
  SelectionGuard guard(level.f, type_id::NPC, SelectionStart::keep);
  keep_selected(level.f.instances(type_id::NPC), [&](FrameObject* o) { return o == npcs[1] || o == npcs[3]; });
  EXPECT_EQ(partner(level.f, type_id::NPC, 0), npcs[1]);
  // Index 5 over two selected objects is 5 % 2 = 1, the second one, npcs[3].
  EXPECT_EQ(partner(level.f, type_id::NPC, 5), npcs[3]);  // five steps round a chain of two
  EXPECT_EQ(partner(level.f, type_id::Tavik, 2), level.f.instances(type_id::Tavik).default_object());
}

// --- memos ---

TEST(Memos, PassMemoFiresOnTheFirstPassOfARun) {
  PassMemo memo;
  std::vector<bool> fired;
  // A pass fires unless it directly follows the previous one: 6 and 7 continue the run begun at 5,
  // while 9 skips 8 and so starts a new run.
  for (int pass : {5, 6, 7, 9, 10}) fired.push_back(memo.starts_run(pass));
  EXPECT_EQ(fired, (std::vector<bool>{true, false, false, true, false}));
  // once_in_pass asks only whether this same pass was already seen, so 11 succeeds although it
  // directly follows 10.
  EXPECT_TRUE(memo.once_in_pass(11));
  EXPECT_FALSE(memo.once_in_pass(11));
  memo.reset();
  EXPECT_EQ(memo.last_pass, -1);
}

// "Every T seconds": each row is one test at `now`, whether it fires and the last firing time it
// leaves.
TEST(Memos, EverySecondsKeepsItsRhythmAndRestartsWhenLate) {
  struct Test {
    double now;
    bool fires;
    double last;
  };
  struct Case {
    const char* name;
    double start;
    double period;
    std::vector<Test> tests;
  };
  // On firing, last moves to the due time if the test is at most 0.02 s late, otherwise to now.
  // With last 10.0 and period 0.05, a test at 10.06 is 0.01 late and leaves 10.05, so the next
  // firing is due at 10.10. With last 0.0 and period 0.2, a test at 0.45 is 0.25 late and leaves
  // 0.45.
  const Case cases[] = {
      {"a fresh memo fires at its first test and then keeps the period",
       kNumberMemoReset, 0.05, {{10.0, true, 10.0}, {10.04, false, 10.0}, {10.06, true, 10.05}, {10.11, true, 10.1}}},
      {"up to 0.02 s late keeps the rhythm", 0.0, 0.2, {{0.19, false, 0.0}, {0.21, true, 0.2}, {0.41, true, 0.4}}},
      {"more than 0.02 s late restarts at the frame time", 0.0, 0.2, {{0.45, true, 0.45}, {0.6, false, 0.45}}},
      {"a long stall gives one firing, not a burst", 1.0, 0.05, {{3.0, true, 3.0}, {3.0 + 1 / 60.0, false, 3.0}}},
      {"a timer started at 0 waits for its first period", 0.0, 1.0, {{0.5, false, 0.0}, {1.0, true, 1.0}}},
  };
  for (const Case& c : cases) {
    EverySecondsMemo memo{c.start};
    double bare = c.start;
    for (const Test& t : c.tests) {
      EXPECT_EQ(memo.due(t.now, c.period), t.fires) << c.name << " at " << t.now;
      EXPECT_DOUBLE_EQ(memo.last, t.last) << c.name << " at " << t.now;
      EXPECT_EQ(every_seconds(bare, t.now, c.period), t.fires) << c.name << " at " << t.now;
      // The comparison is exact, because the memo and the function on a bare double must do the
      // same arithmetic and stay interchangeable.
      EXPECT_EQ(bare, memo.last) << c.name;
    }
  }
  EXPECT_EQ(EverySecondsMemo{}.last, kNumberMemoReset);
}

// --- parameters ---

TEST(CallParameters, CountIsBoundedAndSlotsOutsideTheBlockReadAsNothing) {
  LevelFixture level(LevelStart::bare);
  Frame& f = level.f;
  // The count field can hold any 32-bit value, so param_count limits it to 0 to 16 before it can
  // serve as a loop bound.
  for (int32_t count : {-3, 0, 7, 16, 17, 1 << 30}) {
    f.params.count = count;
    EXPECT_EQ(param_count(f), std::clamp(count, 0, 16)) << count;
  }
  // Slots are numbered from 1, so 0 and 17 lie just outside the block. Writes there are ignored
  // and reads give 0.0 or empty text.
  set_param(f, 17, 5.0);
  set_param(f, 0, 5.0);
  set_text_param(f, 0, "x");
  EXPECT_EQ(param(f, 0), 0.0);
  EXPECT_EQ(param(f, 17), 0.0);
  EXPECT_EQ(text_param(f, -1), "");
}

TEST(CallParameters, KeptParamsPutTheNumbersAndCountBack) {
  LevelFixture level(LevelStart::bare);
  Frame& f = level.f;
  for (int k = 1; k <= 6; ++k) set_param(f, k, k * 1.5);
  f.params.count = 6;
  {
    // Only the first two numbers and the count are saved. Slot 3 keeps the -1.0 written inside the
    // scope, so a caller must ask for as many slots as it needs back.
    KeptParams keep(f, 2);
    for (int k = 1; k <= 6; ++k) set_param(f, k, -1.0);
    f.params.count = 4;
  }
  EXPECT_EQ(param(f, 1), 1.5);
  EXPECT_EQ(param(f, 2), 3.0);
  EXPECT_EQ(param(f, 3), -1.0);  // not kept
  EXPECT_EQ(f.params.count, 6);
}

// --- angles ---

TEST(Angles, ExactZerosAndTheUnsignedAngleBetweenDirections) {
  // Plain sine and cosine of these angles in radians leave tiny remainders near 1e-16, so the
  // exact comparison holds only if the helpers give true zeros.
  EXPECT_EQ(sin_deg(180), 0.0);
  EXPECT_EQ(cos_deg(90), 0.0);
  EXPECT_EQ(cos_deg(270), 0.0);
  EXPECT_EQ(cos_deg(180), -1.0);
  EXPECT_EQ(angle_between(0, 180), 180.0f);
  EXPECT_EQ(angle_between(90, 270), 180.0f);
  EXPECT_NEAR(angle_between(10, 350), 20.0f, 1e-4f);
  EXPECT_FALSE(std::isnan(angle_between(33, 33)));  // rounding past 1 is clamped
}

TEST(Angles, RotateTowardsTakesTheShortWayAndArrives) {
  struct Case {
    double a, b, step;
    float expected;
  };
  // From 350 to 10 the short way is +20, so a step of 5 gives 355. From 0 to 3 the step would
  // overshoot, so the result stops at 3. From 0 to 180.5 the short way is -179.5, giving -10,
  // which is not wrapped to 350.
  for (const Case& c : {Case{350, 10, 5, 355}, Case{10, 350, 5, 5}, Case{0, 3, 5, 3}, Case{40, 40, 5, 40},
                        Case{0, 180.5, 10, -10}}) {
    EXPECT_NEAR(rotate_towards(c.a, c.b, c.step), c.expected, 1e-4f) << c.a << " -> " << c.b;
  }
}

// --- texts ---

TEST(Texts, SubstringsClampTheirBounds) {
  struct Case {
    std::string got, expected;
  };
  const std::string six = "abcdef";
  // Positions count from 0. A start below 0 is moved to 0 without shortening the length, so the
  // smallest int with length 1 still gives "a". A start past the end or a negative length gives
  // empty text.
  for (const Case& c : {Case{string_mid(six, 2, 3), "bcd"}, Case{string_mid(six, 0, 2), "ab"},
                        Case{string_mid(six, 9, 2), ""}, Case{string_mid(six, 5, 99), "ef"},
                        Case{string_mid(six, std::numeric_limits<int>::min(), 1), "a"},
                        Case{string_left(six, -1), ""}, Case{string_left(six, 2), "ab"},
                        Case{string_right("abc", 10), "abc"}, Case{string_right(six, 2), "ef"},
                        Case{string_right(six, -4), ""}}) {
    EXPECT_EQ(c.got, c.expected);
  }
}

TEST(Texts, NumbersJoinTextAsTheGamePrintsThem) {
  EXPECT_EQ(concat_string_number("x", 2.5), "x2.5");
  EXPECT_EQ(concat_string_number("x", 3.0), "x3");
  // 0.1f widened to double is about 0.100000001, so the printed form must round those extra digits
  // away.
  EXPECT_EQ(concat_string_number2("y", 0.1f), "y0.1");
  EXPECT_EQ(concat_string_int("slot", -4), "slot-4");
  EXPECT_EQ(concat_string_value("v", Value(std::string("ab"))), "vab");
  Value block[3];
  set_string_value(block, 2, "x");
  block[1].set_number(0.125);
  EXPECT_EQ(value_to_string(block[2]), "x");
  EXPECT_EQ(value_to_string(block[1]), "0.125");
  std::string out;
  // The returned reference is the caller's own string, which lets the call be used directly inside
  // a larger expression.
  EXPECT_EQ(&number_to_string_into(7.25, out), &out);
  EXPECT_EQ(out, "7.25");
  EXPECT_EQ(app_path(), "./");
}

}  // namespace

namespace event_kit_test {

TEST(LevelFlags, StartTableSetsNinetyTwoFlags) {
  int set = 0;
  // Each flag adds 0 or 1, so the sum is the number of flags set at the start. A change to the
  // start table that alters this total must update the expected 92.
  for (int n = 0; n < level_flag::kCount; ++n) set += level_flag_set_at_start(n);
  EXPECT_EQ(set, 92);
  // The room loader and the gameplay list wait for the story flags; the function groups are open.
  EXPECT_FALSE(level_flag_set_at_start(level_flag::room_loader));
  EXPECT_FALSE(level_flag_set_at_start(level_flag::gameplay_group_list));
  EXPECT_FALSE(level_flag_set_at_start(level_flag::water_sprite));
  EXPECT_TRUE(level_flag_set_at_start(level_flag::world));
  EXPECT_TRUE(level_flag_set_at_start(level_flag::tremor_keys));
  // kCount is one past the last flag and reads as not set.
  EXPECT_FALSE(level_flag_set_at_start(level_flag::kCount));
}

}  // namespace
