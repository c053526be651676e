#pragma once
// What the fuzz targets of the game logic share (room, scene, dialogue, save). Their input is the
// text form of one content file (tools/content/text_forms.h; fuzz/regressions/README.md), turned
// into the real file and played on the Level as the game starts it, in a working folder that
// holds the demo's rooms, scenes and dialogue.
//
// The Level is built once per process. Each input first takes away what the run before wrote
// into the folder (and puts back any demo file it replaced), then writes its own file, then
// starts the Level again through LevelFixture::restart (the program's own resets: channels,
// array cache, globals, frame change), so an input plays alike whatever came before it. A fault
// of the event code that the fixture notices (a list left narrowed) ends the process as a crash
// would.
//
//   level_test::LevelFixture* level = start_with_file(array_from_grid_text(text), "data/lvl/house/fuzzed.lvl");
//   if (level == nullptr) return 0;
//   run_until_loaded(*level);

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/kit/testing/level_fixture.h"

class GameFuzzLevel {
 public:
  GameFuzzLevel();
  // Removes every file a run wrote and restores every demo file a run replaced.
  void clean_folder();
  // The Level started again, its start handlers run: the first pass's events are next.
  level_test::LevelFixture& restart();
  level_test::LevelFixture& level() { return level_; }

 private:
  level_test::LevelFixture level_;
};

// The one Level of the process (made on first use, never destroyed: the process ends with it).
GameFuzzLevel& game_fuzz_level();

// The start of every input: what the run before wrote taken away, the input's file written (an
// ArrayFileWriter or a HashtableFileWriter, at a path as the game names it) and the Level started
// again. Null when the file cannot be written.
template <class Writer>
level_test::LevelFixture* start_with_file(const Writer& file, const std::string& path) {
  GameFuzzLevel& fuzz = game_fuzz_level();
  fuzz.clean_folder();
  if (!file.write(path)) return nullptr;
  return &fuzz.restart();
}

// The input as text.
inline std::string_view fuzz_text(const uint8_t* data, size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

// Passes until the room loader has ended a load (at most `limit`).
void run_until_loaded(level_test::LevelFixture& level, int limit = 8);
// A room change by request (LocationObject string 11), as a door or an edge asks for it, loaded.
void change_room(level_test::LevelFixture& level, const std::string& request);
// `passes` passes with the controls a player might hold: running both ways, jumping, attacking,
// looking up and down, confirming and cancelling, in a fixed cycle.
void play(level_test::LevelFixture& level, int passes);
