/*
 * Checks the table of numbers, strings and values that reset_globals builds, both from a clean
 * start and after changes. Each test makes its own GameManager and calls reset_globals before
 * reading manager.globals. The language setting and the marker file are inputs to that call, so a
 * test has to put them in place first.
 */
#include "runtime/platform/globals.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "runtime/testing/temp_folder.h"
#include "runtime/platform/game_manager.h"
#include "runtime/platform/platform.h"

namespace fs = std::filesystem;

namespace globals_test {

// Runs the test in an empty temporary working folder, where "./data/isjpn" can be made.
class GlobalsTest : public ::testing::Test {
 protected:
  // The language is set through a free function, not on the manager, so it would otherwise carry
  // over into the next test's reset.
  void TearDown() override { platform_set_language(""); }

  TempWorkingFolder folder_{"qv_globals"};
};

TEST_F(GlobalsTest, ResetGlobalsBuildsTheInitialTable) {
  GameManager manager;
  manager.reset_globals();
  ASSERT_TRUE(manager.globals);
  const GlobalValues& g = *manager.globals;

  const std::map<int, double> numbers = {
      {4, 1.0},   {22, -1.0}, {25, 1280}, {26, 720}, {28, 1.5}, {33, 100},  {34, 45},
      {45, 1.0},  {48, 1280}, {49, 720},  {53, 1.0}, {56, 1.0}, {65, 3.0},  {68, -1.0},
      {69, -1.0},  // the engine's value, not the generated 20
      {73, 1.0},  {77, 2.0},  // the engine's value, not the generated 1
      {80, 1.0},
  };
  // Walks every index, so a nonzero number missing from the map fails too: 22 must be -1.0, while
  // the unlisted 23 must be 0.0.
  for (int i = 0; i < GlobalValues::kCount; ++i) {
    const auto listed = numbers.find(i);
    EXPECT_EQ(g.numbers[i], listed == numbers.end() ? 0.0 : listed->second) << "number " << i;
  }
  for (int i = 0; i < GlobalValues::kCount; ++i) {
    const bool zero_text = i == 36 || i == 54 || i == 59 || i == 60 || i == 63 || i == 66;
    EXPECT_EQ(g.strings[i], zero_text ? "0" : "") << "string " << i;
    // Values 24 and 27 hold the text "0", not the number 0, so the type is asserted before the
    // content is read.
    if (i == 24 || i == 27) {
      ASSERT_TRUE(g.values[i].is_text()) << "value " << i;
      EXPECT_EQ(g.values[i].as_string(), "0");
    } else {
      EXPECT_TRUE(g.values[i].is_number()) << "value " << i;
      EXPECT_EQ(g.values[i].number(), 0.0) << "value " << i;
    }
  }
}

TEST_F(GlobalsTest, TheMarkerFileOrTheJapaneseLanguageSwitchTheJapaneseValues) {
  GameManager manager;
  platform_set_language("Japanese");
  manager.reset_globals();
  EXPECT_EQ(manager.globals->numbers[global_value::japanese_logos], 1.0);
  EXPECT_EQ(manager.globals->numbers[global_value::japanese_credits], 1.0);

  // Going back to 0 here shows that the 1.0 after the next reset comes from the marker file alone.
  platform_set_language("English");
  manager.reset_globals();
  EXPECT_EQ(manager.globals->numbers[global_value::japanese_logos], 0.0);

  fs::create_directories("data");
  // The file stays empty, since its presence is enough; the temporary stream closes at the end of
  // this statement, before the reset.
  std::ofstream("data/isjpn") << "";
  manager.reset_globals();
  EXPECT_EQ(manager.globals->numbers[global_value::japanese_logos], 1.0);
  EXPECT_EQ(manager.globals->numbers[global_value::japanese_credits], 1.0);
}

TEST_F(GlobalsTest, ResetReplacesTheBlockWithFreshValues) {
  GameManager manager;
  manager.reset_globals();
  manager.globals->numbers[global_value::debug_mode] = 1.0;
  manager.globals->strings[5] = "changed";
  manager.reset_globals();
  EXPECT_EQ(manager.globals->numbers[global_value::debug_mode], 0.0);
  EXPECT_EQ(manager.globals->strings[5], "");
}

}  // namespace
