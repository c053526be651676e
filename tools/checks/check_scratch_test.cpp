// scripts/check-scratch on small trees of its own: a scratch value handed from a caller, or left by
// a function group the reader calls, passes; a reader that relies on another group's write fails
// until the list names that writer, and the list fails once the writer stops writing.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "runtime/testing/build_paths.h"
#include "runtime/testing/temp_folder.h"
#include "tools/checks/script_trees.h"

namespace check_scratch_test {

using check_test::Files;
using check_test::write_tree;

// A group that hands a register to its step, a step that asks a function group elsewhere first,
// and a pass that runs a writer group and then a reader group of another file.
const Files kTree = {
    {"game/kit/groups.h", "#pragma once\nvoid count_items(GameFrame& f);\n"},
    {"game/kit/groups.cpp",
     "void count_items(GameFrame& f) {\n"
     "  global_number(f, global_value::scratch_state) = 2;\n"
     "}\n"},
    {"game/rooms/crate.cpp",
     "namespace {\n"
     "void crate_step(GameFrame& f) {\n"
     "  const double n = global_number(f, global_value::scratch_counter);  // from the group\n"
     "  double& kept = global_number(f, global_value::scratch_angle);\n"
     "  kept = n;\n"
     "}\n"
     "}  // namespace\n"
     "void crate_group(GameFrame& f) {\n"
     "  global_number(f, global_value::scratch_counter) = 1;\n"
     "  crate_step(f);\n"
     "  count_items(f);\n"
     "  if (global_number(f, global_value::scratch_state) > 1) crate_step(f);\n"
     "}\n"},
    {"game/rooms/rooms.h", "#pragma once\nvoid sign_group(GameFrame& f);\nvoid reader_group(GameFrame& f);\n"},
    {"game/rooms/sign.cpp",
     "void sign_group(GameFrame& f) {\n"
     "  global_cell_value(f, global_cell::scratch_list).set_string(\"wood\");\n"
     "}\n"},
    {"game/rooms/reader.cpp",
     "void reader_group(GameFrame& f) {\n"
     "  if (global_cell_value(f, global_cell::scratch_list).as_string() == \"wood\") show(f);\n"
     "}\n"},
    {"game/frames/tree.cpp",
     "void level_tree(GameFrame& f) {\n"
     "  sign_group(f);\n"
     "  reader_group(f);\n"
     "}\n"},
};

const std::string kSettled =
    "scratch_list game/rooms/reader.cpp:reader_group <- game/rooms/sign.cpp:sign_group | the sign's area key\n";

TEST(CheckScratch, PassesWhereEveryReaderIsHandedItsValueOrSettled) {
  ASSERT_FALSE(test_paths::source_folder().empty());
  TempFolder tree("qv_scratch");
  write_tree(tree.path(), kTree);
  write_tree(tree.path(), {{"scripts/check-scratch.list", kSettled}});
  const check_test::CheckRun run = check_test::run_check("check-scratch", tree.path(), true);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, "");
}

TEST(CheckScratch, NamesTheReaderAndItsWritersOrTheStaleListLine) {
  ASSERT_FALSE(test_paths::source_folder().empty());
  struct Case {
    const char* what;
    Files changed;
    std::string reported;  // the start of the line the check writes
  };
  const std::vector<Case> cases = {
      {"another group's write the list does not name", {{"scripts/check-scratch.list", ""}},
       "game/rooms/reader.cpp:2: reader_group reads scratch_list before writing it, and scripts/check-scratch.list does not "
       "say whose write it relies on; written by game/rooms/sign.cpp:sign_group"},
      {"a group that no longer hands its step the value",
       {{"game/rooms/crate.cpp",
         "namespace {\n"
         "void crate_step(GameFrame& f) {\n"
         "  const double n = global_number(f, global_value::scratch_counter);\n"
         "  (void)n;\n"
         "}\n"
         "}  // namespace\n"
         "void crate_group(GameFrame& f) {\n"
         "  crate_step(f);\n"
         "}\n"}},
       "game/rooms/crate.cpp:3: crate_step reads scratch_counter before writing it"},
      {"a named writer whose write moved to a local",
       {{"game/rooms/sign.cpp", "void sign_group(GameFrame& f) {\n  std::string key = \"wood\";\n}\n"}},
       "scripts/check-scratch.list:1: game/rooms/sign.cpp:sign_group no longer writes scratch_list, which "
       "game/rooms/reader.cpp:reader_group reads"},
      {"a listed reader that now writes first",
       {{"game/rooms/reader.cpp",
         "void reader_group(GameFrame& f) {\n"
         "  global_cell_value(f, global_cell::scratch_list).set_string(\"\");\n"
         "  if (global_cell_value(f, global_cell::scratch_list).as_string() == \"wood\") show(f);\n"
         "}\n"}},
       "scripts/check-scratch.list:1: game/rooms/reader.cpp:reader_group no longer reads scratch_list first"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder tree("qv_scratch");
    write_tree(tree.path(), kTree);
    write_tree(tree.path(), {{"scripts/check-scratch.list", kSettled}});
    write_tree(tree.path(), c.changed);
    const check_test::CheckRun run = check_test::run_check("check-scratch", tree.path(), true);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output.rfind(c.reported, 0), 0u) << run.output;
  }
}

}  // namespace
