// The input script of scripted runs: which lines are instructions and when they apply (a pass of
// the run, or a pass of every visit to a frame), and which passes a run that draws few of them draws.

#include "game/frames/input_script.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/level.h"

namespace input_script_test {

using level_test::LevelFixture;
using level_test::LevelStart;

// The script belongs to the whole process: each test leaves it empty.
class InputScript : public ::testing::Test {
 protected:
  void TearDown() override {
    std::istringstream none;
    read_input_script(none);
  }
  static void read(const std::string& text) {
    std::istringstream in(text);
    read_input_script(in);
  }
  // One main-loop pass: the script's instructions for the pass, then the pass.
  void pass(LevelFixture& level) {
    level.call([&] { apply_input_script(level.f, run_pass_); });
    level.step();
    ++run_pass_;
  }
  long run_pass_ = 0;
};

// A script longer than the reader keeps says where it was cut, instead of losing its end quietly.
TEST_F(InputScript, AScriptPastItsLimitSaysWhereItWasCut) {
  LevelFixture level(LevelStart::game);
  level.call([] {
    std::string text;
    for (int pass = 0; pass <= 32768; ++pass) text += std::to_string(pass) + " report\n";
    read(text);
  });
  EXPECT_EQ(level.log_count("Input script: only the first 32768 instructions are kept, from: 32768 report"), 1u);
}

// A junk file gives one line, not one per line, and shows only the start of its first line.
TEST_F(InputScript, JunkIsSaidInOneLineThatShowsTheStartOfTheFirstJunkLine) {
  LevelFixture level(LevelStart::bare);
  level.call([] {
    // GCC 12 at -O2 takes the inlined move of this appended text for a copy past the end of a
    // short string (a false -Warray-bounds or -Wstringop-overflow inside std::string).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
    std::string text = std::string(5000, 'x') + "\n";
#pragma GCC diagnostic pop
    for (int i = 0; i < 20000; ++i) text += "\x01\xff junk\n";
    read(text + "7 report\n");
  });
  EXPECT_EQ(level.log_count("\n"), 1u) << level.log().substr(0, 400);
  EXPECT_NE(level.log().find("Input script: 20001 lines skipped (not an instruction), the first line 1: " +
                             std::string(80, 'x') + "\n"),
            std::string::npos)
      << level.log().substr(0, 400);
}

TEST_F(InputScript, ALevelPassCountsInEveryVisitARunPassOnce) {
  LevelFixture level(LevelStart::game);
  level.call([] { read("level:2 state\n3 kill\n\nlevel:0 state\nlater kill\n5 jump\n"); });
  for (int i = 0; i < 4; ++i) pass(level);
  EXPECT_EQ(level.log_count("Game state, story flags:"), 1u) << level.log();
  EXPECT_EQ(level.log_count("Input script: forced death"), 1u);
  EXPECT_EQ(level.value(level.first(type_id::ViewAnchor), alt::ViewAnchor::health), 0);
  // A visit's passes are counted from 1; the other lines do not parse, and are said in one line.
  EXPECT_EQ(level.log_count("Input script: 3 lines skipped (not an instruction), the first line 4: level:0 state\n"),
            1u)
      << level.log();
  EXPECT_EQ(level.log_count("skipped"), 1u) << level.log();

  // Back to the title and into the Level again: the second visit has its own second pass.
  level.f.pending_frame_index = kStartFrameIndex;
  for (int i = 0; i < 3; ++i) pass(level);
  level.f.pending_frame_index = kLevelFrameIndex;
  for (int i = 0; i < 3; ++i) pass(level);
  EXPECT_EQ(level.log_count("Game state, story flags:"), 2u);
  EXPECT_EQ(level.log_count("Input script: forced death"), 1u) << "a pass of the run comes once";
}

// Lines apply at their own passes whatever order they are written in, and the lines of one pass,
// counted in the run or in the visit, apply in the order written.
TEST_F(InputScript, ThePassesLinesApplyInTheOrderWrittenWhereverTheyStand) {
  LevelFixture level(LevelStart::game);
  level.call([] { read("3 report\n2 state\nlevel:3 kill\n2 report\n1 report\n2 kill\n"); });
  for (int i = 0; i < 4; ++i) pass(level);
  const std::string log = level.log();
  const size_t first = log.find("Input script: pass 1 ");
  const size_t state = log.find("Game state, story flags:");
  const size_t second = log.find("Input script: pass 2 ");
  const size_t death = log.find("Input script: forced death");
  const size_t third = log.find("Input script: pass 3 ");
  ASSERT_NE(third, std::string::npos) << log;
  EXPECT_LT(first, state);
  EXPECT_LT(state, second);
  EXPECT_LT(second, death);
  EXPECT_LT(death, third);
  EXPECT_EQ(level.log_count("Input script: forced death"), 2u) << "the run's pass 2 and the visit's pass 3";
}

// "state" takes no word, "lists" or "values" after it; any other word makes the line no instruction.
TEST_F(InputScript, AStateLineTakesNoWordListsOrValues) {
  LevelFixture level(LevelStart::game);
  level.step();
  level.call([&] {
    read("level:1 state\nlevel:1 state lists\nlevel:1 state values\nlevel:1 state everything\n");
    apply_input_script(level.f, 1);
  });
  const std::string log = level.log();
  EXPECT_EQ(level.log_count("Game state, part digests:"), 1u) << "lists";
  EXPECT_EQ(level.log_count("Game state, story flags:"), 2u) << "the parts, and the values with them";
  EXPECT_NE(log.find("Game state, instance "), std::string::npos) << "values";
  EXPECT_NE(log.find("Input script: 1 line skipped (not an instruction), the first line 4: level:1 state everything"),
            std::string::npos)
      << "a state line of an unknown kind is no instruction";
}

// A run that draws one pass in ten, or none (0), still draws each pass whose picture a capture
// takes, whether the capture names a pass of the run or a pass of a visit to a frame; reports and
// state lines read no picture.
TEST_F(InputScript, ARunDrawingOnePassInTenOrNoneDrawsThePassesItsCapturesTake) {
  LevelFixture level(LevelStart::game);
  level.step();
  read("305 capture a.png\n303 report\n303 state\n");
  struct Case {
    long next_pass;
    long every;
    bool drawn;
  };
  for (const Case& c : {Case{305, 10, true}, Case{304, 10, false}, Case{306, 10, false}, Case{310, 10, true},
                        Case{303, 10, false}, Case{304, 1, true}, Case{305, 0, true}, Case{310, 0, false},
                        Case{0, 0, false}}) {
    EXPECT_EQ(input_script_draws_pass(level.f, c.next_pass, c.every), c.drawn) << c.next_pass << " of " << c.every;
  }

  read("level:" + std::to_string(level.f.frame_counter) + " capture b.png\n");
  EXPECT_TRUE(input_script_draws_pass(level.f, 303, 10)) << "the visit is at the capture's pass";
  EXPECT_TRUE(input_script_draws_pass(level.f, 303, 0)) << "the visit is at the capture's pass";
  level.step();
  EXPECT_FALSE(input_script_draws_pass(level.f, 303, 10)) << "the visit has passed it";
}

}  // namespace
