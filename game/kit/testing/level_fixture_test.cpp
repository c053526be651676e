#include "game/kit/testing/level_fixture.h"

#include "game/kit/testing/heap_count.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/platform/control_bindings.h"
#include "runtime/platform/game_manager.h"
#include "runtime/platform/log.h"

namespace level_fixture_test {

using level_test::LevelFixture;
using level_test::LevelStart;

// A group that forgets to save the list it narrows, as a wrong selection start or a missing guard
// would leave it.
void narrow_without_saving(GameFrame& f) {
  keep_selected(f.instances(type_id::NPC), [](FrameObject& o) { return o.exact_x > 0; });
}

// The failures the fixture reports while fn runs, joined.
template <class Fn>
std::string reported_failures(Fn fn) {
  testing::TestPartResultArray results;
  {
    testing::ScopedFakeTestPartResultReporter reporter(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    fn();
  }
  std::string out;
  for (int i = 0; i < results.size(); ++i) out += results.GetTestPartResult(i).message();
  return out;
}

TEST(LevelFixture, CallReportsAListTheGroupLeftNarrowed) {
  LevelFixture level(LevelStart::bare);
  level.place(type_id::NPC, 0, 0);
  level.place(type_id::NPC, 10, 0);
  const std::string failures = reported_failures([&] { level.call(narrow_without_saving); });
  EXPECT_NE(failures.find("after a group call, list 86 (NPC) has 1 of 2 instances selected"), std::string::npos)
      << failures;
  level.f.instances(type_id::NPC).select_all();  // so the end-of-test check passes
}

TEST(LevelFixture, CallComparesWithTheSelectionTheCallerHad) {
  LevelFixture level(LevelStart::bare);
  level.place(type_id::NPC, 0, 0);
  level.place(type_id::NPC, 10, 0);
  SelectionGuard caller(level.f, type_id::NPC, SelectionStart::keep);
  keep_selected(level.f.instances(type_id::NPC), [](FrameObject& o) { return o.exact_x > 0; });
  // The group keeps exactly what the caller selected: nothing to report.
  EXPECT_EQ(reported_failures([&] { level.call(narrow_without_saving); }), "");
}

TEST(LevelFixture, EndOfTestReportsWhatATestLeftNarrowed) {
  const std::string failures = reported_failures([] {
    LevelFixture level(LevelStart::bare);
    level.place(type_id::Demo, 0, 0);
    keep_selected(level.f.instances(type_id::Demo), [](FrameObject&) { return false; });
  });
  EXPECT_NE(failures.find("after the test, list 3 (Demo) has 0 of 1 instances selected"), std::string::npos)
      << failures;
}

TEST(LevelFixture, CallReturnsWhatTheGroupReturnsAndCapturesItsLog) {
  LevelFixture level(LevelStart::bare);
  EXPECT_EQ(level.call([](GameFrame& f, int n) { return f.layer_count() + n; }, 1), 12);
  level.call([] { log_write_cstring("from the group\n"); });
  EXPECT_EQ(level.log(), "from the group\n");
}

TEST(LevelFixture, TheTwoStarts) {
  LevelFixture bare(LevelStart::bare);
  EXPECT_EQ(bare.f.layer_count(), 11);
  EXPECT_TRUE(bare.f.instances(type_id::Mother).empty());  // nothing placed but the three tables
  EXPECT_NE(bare.f.scene_variables(), nullptr);
  EXPECT_EQ(bare.f.first_data_instance(type_id::DialogueTable), nullptr);

  LevelFixture game(LevelStart::game);
  game.step();
  EXPECT_EQ(game.f.layer_count(), 11);
  EXPECT_EQ(game.all(type_id::Mother).size(), 1u);                         // the Level start's objects
  EXPECT_NE(game.f.first_data_instance(type_id::DialogueTable), nullptr);  // the title made it
  EXPECT_EQ(game.frame_changes(), (std::vector<int>{kStartFrameIndex, kLevelFrameIndex}));
}

// What a few passes of the game start did: the log, every list's size, where the protagonist
// stands, the story flags and the globals.
std::string played(LevelFixture& level) {
  level.run(std::vector<int>{0, control_bit::right, control_bit::right, control_bit::button_10, 0, control_bit::left});
  std::string out = level.log();
  for (int id = 0; id < kListCount; ++id) out += " " + std::to_string(level.f.instances(id).size());
  const FrameObject& mother = level.first(type_id::Mother);
  out += "\nat " + std::to_string(mother.x) + "," + std::to_string(mother.y);
  out += "\nstory " + std::to_string(level.story().size()) + "\nglobals";
  for (double v : level.globals.numbers) out += " " + std::to_string(v);
  return out;
}

TEST(LevelFixture, ARestartPlaysAsAFreshStart) {
  LevelFixture level(LevelStart::game);
  const std::string fresh = played(level);
  // A run that leaves its marks where a restart must clear them: a story flag in a table that
  // lives through frame changes, a global the next start reads, a held key, a quick clock.
  level.story().set_double_if_absent("restart_mark", 1);
  level.global(global_value::restart_slot) = 3;
  level.key_down(SDLK_RIGHT);
  game_manager().time_scale = 2.0f;
  level.run(10, control_bit::right);
  level.restart();
  EXPECT_EQ(played(level), fresh);
  EXPECT_EQ(level.frame_changes(), (std::vector<int>{kStartFrameIndex, kLevelFrameIndex}));
  EXPECT_FALSE(level.story().has("restart_mark"));
}

}  // namespace

namespace level_fixture_test {

// The heap count sees exactly what the game's code allocates in a call or a pass, and nothing of
// what the fixture does around it (the captured log, the selection checks): one allocation is one,
// an empty call or a settled pass of an empty Level is none, and a pass that allocates once fails
// the allocation-free check.
TEST(LevelFixture, TheHeapCountSeesASingleAllocationAndNothingOfTheFixtures) {
  if (!level_test::HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  level_test::HeapCount heap;
  LevelFixture level(LevelStart::game);
  for (int i = 0; i < 60; ++i) level.step();  // the start room's first uses behind it
  EXPECT_EQ(heap.of([&] { level.call([] {}); }), 0u);
  EXPECT_EQ(heap.of([&] { level.call([] { delete new int(7); }); }), 1u);
  EXPECT_EQ(heap.of([&] { level.call([] { (void)std::make_unique<std::string>(64, 'x'); }); }), 2u)
      << "the string and its text";
  EXPECT_EQ(heap.of([&] { level.step(); }), 0u) << "an empty room's pass";
  int pass = 0;
  const std::string failures = reported_failures([&] {
    heap.expect_passes_allocate_nothing(level, pass, 2, [&](int) {
      delete new int(7);
      return 0;
    });
  });
  EXPECT_NE(failures.find("allocated 1 times"), std::string::npos) << failures;
}

}  // namespace
