#include "fuzz/game_fuzz_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <span>
#include <system_error>

#include "fuzz/fuzz_support.h"
#include "game/dialogue/dialogue_test_support.h"
#include "game/objects/alterable_names.h"
#include "runtime/platform/control_bindings.h"
#include "tools/content/level_file_writer.h"
#include "tools/content/scene_file_writer.h"

namespace fs = std::filesystem;

namespace {

namespace L = alt::LocationObject;

level_test::FixtureOptions fuzz_options() {
  level_test::FixtureOptions options;
  options.capture_log = false;  // the log goes nowhere (fuzz_setup)
  return options;
}

// A demo file as written, to put back when a run replaced it.
struct DemoFile {
  std::string bytes;
  fs::file_time_type written;
};

std::map<std::string, DemoFile>& demo_files() {
  static std::map<std::string, DemoFile> files;
  return files;
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

DialogueFileWriter fuzz_dialogue() {
  DialogueFileWriter dia = dialogue_test::fixture_dialogue();
  dia.line(1, "Bo", "{pace0.50}Hi {dye03}you{new}{size1.50}big{font02}{type01}x", "whotalk\\4,NoSound");
  dia.line(2, "", "Well?{ask\\13\\}");
  dia.line(3, "Bo", "One{next\\14\\10\\20\\}{life005}{skip0100}{fade050}{sound1.5}{below}");
  return dia;
}

// The fixture's game start makes its folder the working directory.
GameFuzzLevel::GameFuzzLevel()
    : home_(fs::current_path()),
      level_(level_test::LevelStart::game, fuzz_options()),
      folder_(fs::current_path()),
      check_clean_(std::getenv("QV_FUZZ_CHECK_CLEAN") != nullptr) {
  // The rooms and scenes of the demo and a small dialogue, in the fixture's working folder.
  fuzz_check(write_demo_levels(".") && write_demo_scenes(".") && fuzz_dialogue().write(".", kDialogueFileNames[0]),
             "the demo content could not be written");
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(".")) {
    if (!entry.is_regular_file()) continue;
    demo_files()[entry.path().lexically_normal().string()] = DemoFile{read_file(entry.path()), entry.last_write_time()};
  }
  watch_.add(".");
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator("."))
    if (entry.is_directory()) watch_.add(entry.path().lexically_normal().string());
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(game_fuzz_level().folder_, ec);
  });
  leave_folder();
}

void GameFuzzLevel::enter_folder() { fs::current_path(folder_); }
void GameFuzzLevel::leave_folder() { fs::current_path(home_); }

void GameFuzzLevel::clean_folder() {
  // What the watch saw since the last clean: the files to put back or take away. A queue that
  // overflowed, a folder made by the run, or no watch at all: every file is compared instead.
  std::set<std::string> touched;
  const bool exact = watch_.take_changes(touched);
  if (!exact) {
    scan_folder();
  } else {
    std::map<std::string, DemoFile>& demo = demo_files();
    std::error_code ec;
    for (const std::string& path : touched) {
      const auto found = demo.find(path);
      if (found != demo.end()) {
        write_file(path, found->second.bytes);
        found->second.written = fs::last_write_time(path, ec);
      } else if (fs::is_regular_file(path, ec)) {
        fs::remove(path, ec);
      }
    }
  }
  // The writes and removals above are changes too; none of them is the next run's.
  watch_.drop_changes();
  if (check_clean_) {
    fuzz_check(!scan_folder(), "the folder watch missed a file the run before wrote, replaced or removed");
    watch_.drop_changes();
  }
}

bool GameFuzzLevel::scan_folder() {
  std::map<std::string, DemoFile>& demo = demo_files();
  bool mended = false;
  size_t seen = 0;
  std::vector<fs::path> strays;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(".", ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_directory()) watch_.add(it->path().lexically_normal().string());
    if (!it->is_regular_file()) continue;
    const fs::path path = it->path().lexically_normal();
    const auto found = demo.find(path.string());
    if (found == demo.end()) {
      strays.push_back(path);
      continue;
    }
    ++seen;
    if (it->last_write_time() != found->second.written || it->file_size() != found->second.bytes.size()) {
      write_file(path, found->second.bytes);
      found->second.written = fs::last_write_time(path);
      mended = true;
    }
  }
  for (const fs::path& path : strays) fs::remove(path, ec);
  mended = mended || !strays.empty();
  if (seen == demo.size()) return mended;
  for (auto& [path, file] : demo) {  // a run removed one
    if (fs::exists(path)) continue;
    write_file(path, file.bytes);
    file.written = fs::last_write_time(path);
  }
  return true;
}

level_test::LevelFixture& GameFuzzLevel::restart() {
  level_.restart();
  level_.begin();
  return level_;
}

GameFuzzLevel& game_fuzz_level() {
  static GameFuzzLevel* level = [] {
    fuzz_setup();
    // A fault the fixture reports through GoogleTest ends the process, so the fuzzer keeps the input.
    GTEST_FLAG_SET(throw_on_failure, true);
    // The Level's folder on a memory file system where there is one (the fixture makes it in the
    // temporary folder): every input writes its file there, and the game flushes what it saves.
    if (fs::is_directory("/dev/shm")) setenv("TMPDIR", "/dev/shm", 0);
    return new GameFuzzLevel();
  }();
  return *level;
}

void run_until_loaded(level_test::LevelFixture& level, int limit) {
  FrameObject& location = level.first(type_id::LocationObject);
  for (int i = 0; i < limit; ++i) {
    level.step();
    if (level.value(location, L::room_change_trigger) == -1) return;
  }
}

void change_room(level_test::LevelFixture& level, const std::string& request) {
  FrameObject& location = level.first(type_id::LocationObject);
  level.text(location, L::room_change_request) = request;
  level.value(location, L::room_change_trigger) = 0;
  run_until_loaded(level);
}

namespace {

// `passes` passes, each holding the next controls of the cycle.
void step_cycling(level_test::LevelFixture& level, int passes, std::span<const int> cycle) {
  for (int i = 0; i < passes; ++i) level.step(cycle[static_cast<size_t>(i) % cycle.size()]);
}

}  // namespace

void play(level_test::LevelFixture& level, int passes) {
  using namespace control_bit;
  static constexpr int kCycle[] = {right, right | button_10, right, 0, left | button_20, left, up, down,
                                   button_10, confirm, 0, cancel, down | button_10, right | up, 0, left};
  step_cycling(level, passes, kCycle);
}

void press_on(level_test::LevelFixture& level, int passes) {
  using namespace control_bit;
  static constexpr int kCycle[] = {confirm, 0, confirm, down, 0, confirm, 0, up};
  step_cycling(level, passes, kCycle);
}

namespace {

// A fight's controls: running both ways, jumping and attacking, never Up or Down (Down at a door,
// and most arrivals stand the protagonist on one, takes him through it and out of the room and
// its fight; Up climbs out by a ladder), and as far left as right, so the protagonist stays about
// where he was put.
constexpr int kFighting[] = {control_bit::right,
                             control_bit::right | control_bit::button_10,
                             control_bit::right,
                             0,
                             control_bit::left | control_bit::button_20,
                             control_bit::left,
                             control_bit::left,
                             0,
                             control_bit::button_10,
                             control_bit::confirm,
                             0,
                             control_bit::cancel,
                             control_bit::button_10,
                             control_bit::button_20,
                             0,
                             control_bit::button_10};
// A reader's: confirm pressed every other pass (each a new press), so boxes advance and questions
// take their first answer.
constexpr int kReading[] = {control_bit::confirm, 0};
// A reader's who skips a scene: confirm, and the pause control, which shows a skippable scene's
// prompt and then confirms the skip (while a scene holds the protagonist it opens no menu).
constexpr int kSkipping[] = {control_bit::confirm, 0, control_bit::button_80, 0};

}  // namespace

void play_and_read(level_test::LevelFixture& level, int passes) {
  constexpr int kPlaying = 24, kReadingPasses = 8;
  for (int done = 0; done < passes;) {
    const int playing = std::min(kPlaying, passes - done);
    step_cycling(level, playing, kFighting);
    done += playing;
    const int reading = std::min(kReadingPasses, passes - done);
    step_cycling(level, reading, kReading);
    done += reading;
  }
}

void play_the_fight(level_test::LevelFixture& level, int passes) {
  FrameObject& box = level.first(type_id::Mother);
  for (int i = 0; i < passes; ++i) {
    const bool held_by_a_scene = level.value(box, alt::Mother::cutscene) == 1;
    const std::span<const int> cycle = held_by_a_scene ? std::span<const int>(kSkipping) : std::span<const int>(kFighting);
    level.step(cycle[static_cast<size_t>(i) % cycle.size()]);
  }
}
