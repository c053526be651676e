#pragma once
// What the fuzz targets of the game logic share (room, scene, dialogue, save). Their input is the
// text form of one content file (tools/content/text_forms.h; fuzz/regressions/README.md), turned
// into the real file and played on the Level as the game starts it, in a working folder that
// holds the demo's rooms and scenes and a small dialogue (fuzz_dialogue).
//
// The Level is built once per process. Each input first takes away what the run before wrote
// into the folder (and puts back any demo file it replaced; the kernel reports which, through
// FolderWatch), then writes its own file, then
// starts the Level again through LevelFixture::restart (the program's own resets: channels,
// array cache, globals, frame change), so an input plays alike whatever came before it. A fault
// of the event code that the fixture notices (a list left narrowed) ends the process as a crash
// would.
//
// The folder is the working directory only while an input runs: the fuzzing engine names its
// corpus folders and files relative to the directory it was started in, between inputs. (Give it
// an absolute -artifact_prefix, as scripts/fuzz does: an input that crashes is written while the
// Level's folder is current.)
//
//   GameFuzzRun run(array_from_grid_text(text), "data/lvl/house/fuzzed.lvl");
//   if (!run.started()) return 0;
//   run_until_loaded(run.level());

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz/folder_watch.h"
#include "game/kit/testing/level_fixture.h"
#include "tools/content/dialogue_file_writer.h"

class GameFuzzLevel {
 public:
  GameFuzzLevel();
  // Makes the Level's folder the working directory, or the one the process started in again.
  void enter_folder();
  void leave_folder();
  // Removes every file a run wrote and restores every demo file a run replaced.
  void clean_folder();
  // The Level started again, its start handlers run: the first pass's events are next.
  level_test::LevelFixture& restart();

 private:
  std::filesystem::path home_;  // made first: the fixture's start changes the working directory
  level_test::LevelFixture level_;
  std::filesystem::path folder_;
  FolderWatch watch_;  // what runs change in the folder
  // Set by QV_FUZZ_CHECK_CLEAN (CTest's replays): every clean is checked against a whole scan.
  bool check_clean_;

  // Compares every file of the folder with the demo's, puts back or takes away what differs, and
  // watches every folder in it. True when anything differed.
  bool scan_folder();
};

// The dialogue of the Level's folder: the dialogue tests' lines (plain, killed, a question and its
// answers, a chain, timed, commands) and three more at the first ids, which the dialogue target
// opens and the demo scene shows, with most of the codes. Small: every input reads it again.
DialogueFileWriter fuzz_dialogue();

// The one Level of the process (made on first use, never destroyed: the process ends with it).
GameFuzzLevel& game_fuzz_level();

// One input's run, from its start to the end of its scope: the Level's folder entered, what the
// run before wrote taken away, the input's file written (an ArrayFileWriter or a
// HashtableFileWriter, at a path as the game names it) and the Level started again.
class GameFuzzRun {
 public:
  template <class Writer>
  GameFuzzRun(const Writer& file, const std::string& path) : fuzz_(game_fuzz_level()) {
    fuzz_.enter_folder();
    fuzz_.clean_folder();
    if (file.write(path)) level_ = &fuzz_.restart();
  }
  // A run of the demo content alone.
  GameFuzzRun() : fuzz_(game_fuzz_level()) {
    fuzz_.enter_folder();
    fuzz_.clean_folder();
    level_ = &fuzz_.restart();
  }
  ~GameFuzzRun() { fuzz_.leave_folder(); }
  GameFuzzRun(const GameFuzzRun&) = delete;
  GameFuzzRun& operator=(const GameFuzzRun&) = delete;

  // False when the file could not be written: there is nothing to play.
  bool started() const { return level_ != nullptr; }
  level_test::LevelFixture& level() { return *level_; }

 private:
  GameFuzzLevel& fuzz_;
  level_test::LevelFixture* level_ = nullptr;
};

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
// `passes` passes of a player reading: confirm pressed every other pass (each a new press), the
// cursor moved down now and then, so boxes advance, questions are answered and scripts go on.
void press_on(level_test::LevelFixture& level, int passes);
// `passes` passes of a player going through a room with scenes and a fight: running both ways,
// jumping and attacking (never Up or Down, which would take him out of the room by a ladder or a
// door), with a stretch of confirm presses now and then so the room's scenes go on and hand over.
void play_and_read(level_test::LevelFixture& level, int passes);
// `passes` passes of a player who came for the room's fight: the same fighting controls, and while
// a scene holds him, confirm and the pause control, which skips a scene that can be skipped.
void play_the_fight(level_test::LevelFixture& level, int passes);
