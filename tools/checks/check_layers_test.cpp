// scripts/check-layers on small trees of its own: a tree that keeps the layers passes, and each
// kind of include against them fails, naming the file and the line.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "runtime/testing/build_paths.h"
#include "runtime/testing/temp_folder.h"
#include "tools/checks/script_trees.h"

namespace check_layers_test {

using check_test::Files;
using check_test::write_tree;

// Every allowed kind of include: each layer on the one below, subsystems on one another, the
// Level core and the program's entry on everything, an internal header in its own directory, a
// subsystem's test on the Level core, and test code (a test, a testing/ folder, the route tests'
// support) on the content tool.
const Files kLayeredTree = {
    {"game/objects/kinds.h", "#pragma once\n#include <array>\n"},
    {"game/kit/event_kit.h", "#pragma once\n#include \"game/objects/kinds.h\"\n#include \"runtime/scene/frame.h\"\n"},
    {"game/common/player_hold.h", "#pragma once\n#include \"game/kit/event_kit.h\"\n"},
    {"game/rooms/rooms.h", "#pragma once\n#include \"game/common/player_hold.h\"\n"},
    {"game/areas/home/home_internal.h", "#pragma once\n#include \"game/rooms/rooms.h\"\n"},
    {"game/areas/home/street.cpp", "#include \"game/areas/home/home_internal.h\"\n"},
    {"game/areas/home/street_test.cpp", "#include \"game/areas/home/home_internal.h\"\n"
                                        "#include \"game/frames/level_start.h\"\n"},
    {"game/kit/event_kit_test.cpp", "#include \"game/common/player_hold.h\"\n"},
    {"game/frames/level_start.h", "#pragma once\n#include \"game/areas/home/street.h\"\n"},
    {"game/main.cpp", "  #  include \"game/frames/level_start.h\"\n"},
    {"game/areas/testing/stage.h", "#pragma once\n#include \"tools/content/level_file_writer.h\"\n"},
    {"game/rooms/rooms_test.cpp", "#include \"tools/content/level_file_writer.h\"\n"},
    {"game/routes/support/walks.h", "#pragma once\n#include \"tools/content/dialogue_file_writer.h\"\n"},
};

// The baseline for the cases below, which write their own files over this same tree: where they
// expect exactly one reported line, that holds only while the tree itself reports nothing. A layer
// broken by an edit to kLayeredTree shows here first.
TEST(CheckLayers, PassesATreeThatIncludesOnlyDownwards) {
  // run_check builds the script's path from this folder. Were it empty, the command would name
  // scripts/check-layers relative to whatever directory the test was started in, so the test stops
  // before running anything.
  ASSERT_FALSE(test_paths::source_folder().empty());
  TempFolder tree("qv_layers");
  write_tree(tree.path(), kLayeredTree);
  // With false, standard error goes to /dev/null and the output holds standard output alone. A
  // complaint from bash itself, such as a script it cannot find, therefore shows only in the exit
  // status.
  const check_test::CheckRun run = check_test::run_check("check-layers", tree.path(), false);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "");
}

// Each case lays one extra file, holding one forbidden include, over the tree that passes, so the
// single line expected back can come only from that file.
TEST(CheckLayers, NamesTheFileAndLineOfEachIncludeAgainstTheLayers) {
  ASSERT_FALSE(test_paths::source_folder().empty());
  struct Case {
    const char* what;
    // Written after the base tree; a path that is already there would replace the base file, since
    // write_tree truncates what it opens.
    Files added;
    std::string reported;  // the start of the line the check writes
  };
  const std::vector<Case> cases = {
      {"the vocabulary on the kit", {{"game/objects/flags.h", "#pragma once\n#include \"game/kit/event_kit.h\"\n"}},
       "game/objects/flags.h:2: includes game/kit/event_kit.h"},
      {"the kit on a common routine",
       {{"game/kit/spawners.cpp", "#include \"game/kit/event_kit.h\"\n\n#include \"game/common/player_hold.h\"\n"}},
       "game/kit/spawners.cpp:3: includes game/common/player_hold.h"},
      {"a common routine on a subsystem", {{"game/common/parry.cpp", "#include \"game/rooms/rooms.h\"\n"}},
       "game/common/parry.cpp:1: includes game/rooms/rooms.h"},
      {"a subsystem on the Level core", {{"game/rooms/rooms.cpp", "#include \"game/frames/level_start.h\"\n"}},
       "game/rooms/rooms.cpp:1: includes game/frames/level_start.h"},
      {"an area on the game binary's own files", {{"game/areas/area01/gate.cpp", "#include \"game/support.h\"\n"}},
       "game/areas/area01/gate.cpp:1: includes game/support.h"},
      {"a kit test two layers up", {{"game/kit/spawners_test.cpp", "#include \"game/rooms/rooms.h\"\n"}},
       "game/kit/spawners_test.cpp:1: includes game/rooms/rooms.h"},
      {"a test support header two layers up",
       {{"game/common/hold_test_support.h", "#pragma once\n#include \"game/frames/level_start.h\"\n"}},
       "game/common/hold_test_support.h:2: includes game/frames/level_start.h"},
      {"another area on an internal header",
       {{"game/areas/area01/gate.cpp", "#include \"game/areas/home/home_internal.h\"\n"}},
       "game/areas/area01/gate.cpp:1: includes game/areas/home/home_internal.h, internal to game/areas/home/"},
      {"the Level core on an internal header",
       {{"game/frames/room_event_dispatcher.cpp", "#include \"game/areas/home/home_internal.h\"\n"}},
       "game/frames/room_event_dispatcher.cpp:1: includes game/areas/home/home_internal.h, internal to"},
      {"game code on the content tool", {{"game/rooms/stage.h", "#pragma once\n#include \"tools/content/level_file_writer.h\"\n"}},
       "game/rooms/stage.h:2: includes tools/content/level_file_writer.h: the content tool is test code's"},
      {"a subdirectory's test on its parent's internal header",
       {{"game/areas/home/rooms/porch_test.cpp", "#include \"game/areas/home/home_internal.h\"\n"}},
       "game/areas/home/rooms/porch_test.cpp:1: includes game/areas/home/home_internal.h, internal to"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder on each pass, removed at the end of it, so one case's offending file cannot be
    // reported in the next.
    TempFolder tree("qv_layers");
    write_tree(tree.path(), kLayeredTree);
    write_tree(tree.path(), c.added);
    const check_test::CheckRun run = check_test::run_check("check-layers", tree.path(), false);
    // Exactly 1, not just any failure: bash gives 127 for a script it cannot find, and run_check
    // gives -1 when the command could not be started or did not exit normally.
    EXPECT_EQ(run.status, 1);
    // rfind with position 0 can match only at the start, which makes this a test of the output's
    // prefix; the rest of the line is left free.
    EXPECT_EQ(run.output.rfind(c.reported, 0), 0u) << run.output;
    // One newline means one report, so the allowed includes, in the base tree and in the added
    // file, went unreported.
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
  }
}

// Only the anonymous namespace is at fault here: the base tree's test files open no namespace at
// all and pass.
TEST(CheckLayers, NamesATestFileWhoseCasesStandInAnAnonymousNamespace) {
  ASSERT_FALSE(test_paths::source_folder().empty());
  TempFolder tree("qv_layers");
  write_tree(tree.path(), kLayeredTree);
  write_tree(tree.path(), {{"runtime/scene/value_test.cpp", "#include <gtest/gtest.h>\n\nnamespace {\n}  // namespace\n"},
                           {"game/rooms/rooms_test.cpp", "namespace rooms_test {\n}  // namespace rooms_test\n"}});
  const check_test::CheckRun run = check_test::run_check("check-layers", tree.path(), false);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output.rfind("runtime/scene/value_test.cpp:3: a test file keeps its cases in a namespace named after it", 0), 0u)
      << run.output;
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
}

TEST(CheckLayers, ReportsEveryOffenceNotOnlyTheFirst) {
  ASSERT_FALSE(test_paths::source_folder().empty());
  TempFolder tree("qv_layers");
  write_tree(tree.path(), kLayeredTree);
  write_tree(tree.path(), {{"game/kit/hooks.cpp", "#include \"game/common/player_hold.h\"\n"
                                                   "#include \"game/frames/level_start.h\"\n"}});
  const check_test::CheckRun run = check_test::run_check("check-layers", tree.path(), false);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("game/kit/hooks.cpp:1: "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("game/kit/hooks.cpp:2: "), std::string::npos) << run.output;
}

}  // namespace check_layers_test
