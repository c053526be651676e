#pragma once
// What the cutscene tests share: a script written with the scene-file writer, loaded and started
// on the Level fixture as the room events do it, then run pass by pass by the engine alone.

#include <gtest/gtest.h>

#include <string>

#include "game/cutscenes/cutscenes.h"
#include "game/kit/function_groups.h"
#include "game/kit/testing/level_fixture.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "tools/content/scene_file_writer.h"

namespace cutscene_test {

// A scene name of the running test's own: scene files are cached by name for the whole run, so
// tests that share a process must not share names.
inline std::string scene_name(const std::string& suffix = "") {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  return std::string(test->test_suite_name()) + "_" + test->name() + suffix;
}

// Writes the script as data/scene/<name> in the fixture's folder, loads it as cutscene 1 and
// starts it. The Level has run its first pass before.
inline void start(level_test::LevelFixture& level, const SceneFileWriter& script,
                  const std::string& name = scene_name()) {
  if (level.passes() == 0) level.step();
  ASSERT_TRUE(script.write(".", name));
  GameFrame& f = level.f;
  level.call([&] {
    load_cutscene_scripts_call(f, name);
    start_cutscene_call(f, 1);
  });
}

// `passes` passes of the engine at the fixture's frame time (1/60 s); what a pass created joins
// its lists after it, as the Level's commit after the gameplay groups does.
inline void run(level_test::LevelFixture& level, int passes = 1) {
  for (int i = 0; i < passes; ++i) {
    level.call(run_cutscene_group);
    level.commit();
  }
}

// The placeholder scene of that name (an empty one, whose name is empty, when there is none).
inline PlaceholderScene placeholder_named(const std::string& name) {
  for (const PlaceholderScene& s : placeholder_scenes()) {
    if (s.name == name) return s;
  }
  return {};
}

// Whether the engine is still running (the scene holds "cutscene").
inline bool running(level_test::LevelFixture& level) { return level.scene().has("cutscene"); }

inline double key(level_test::LevelFixture& level, const std::string& name) { return level.scene().get_number(name); }

}  // namespace cutscene_test
