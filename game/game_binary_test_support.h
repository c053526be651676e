#pragma once
// The game binary end to end, headless, on the demo content the build writes (demo-content in the
// build folder). Each run gets a folder of its own: the pack linked in, data/ copied, so settings
// and saves a run writes never reach the next. CTest gives every case of the suites that start the
// game (`GameBinary*`, `DemoRoute*`) an entry of its own (the build's OWN_ENTRIES), outside the shards of the other cases.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/testing/build_paths.h"
#include "runtime/testing/temp_folder.h"

namespace game_binary {

// Seconds a run may take before it counts as hung. A thousand passes take about a minute under
// the sanitizers on an idle machine and several on a loaded one; CTest gives the case 1800.
constexpr int kGameTimeLimit = 900;
// The passes of a scripted run that are drawn when no capture asks for one: none (0). Drawing is
// the software rasteriser's work and most of a headless run's processor time; the game's state
// never depends on it (the drawn-passes route test compares such a run with a fully drawn one).
constexpr int kDrawEvery = 0;

class GameBinary : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = test_paths::build_folder() / "quorvane";
    ASSERT_TRUE(std::filesystem::exists(game_)) << game_;
    ASSERT_TRUE(std::filesystem::exists(demo_folder() / "Assets.dat")) << "the build writes the demo content";
    make_run_folder(folder_.path());
  }

  // A folder a run plays in: the demo's pack linked in, its data/ copied.
  static void make_run_folder(const std::filesystem::path& run_folder) {
    std::filesystem::create_directories(run_folder);
    std::filesystem::create_symlink(demo_folder() / "Assets.dat", run_folder / "Assets.dat");
    std::filesystem::copy(demo_folder() / "data", run_folder / "data", std::filesystem::copy_options::recursive);
  }

  // Runs the game in the run folder with the given environment; returns its exit code (-1 when
  // a signal ended it, 124 when it outlived `seconds`) and fills `out` with everything it wrote.
  // A game that hangs fails the test instead of holding up the whole run. Headless, the picture is
  // drawn by Mesa's software rasteriser, most of a run's processor time: a run draws only the
  // passes a capture takes (kDrawEvery; the state it plays is the same; an
  // environment of "QUORVANE_DRAW_EVERY=1" draws them all), and on one thread, which otherwise
  // spreads every frame over a thread per core and costs a third more for the same pixels when
  // runs stand side by side on a small machine.
  int run_game(const std::string& environment, std::string& out, int seconds = kGameTimeLimit) {
    return run_game_in(folder_.path(), environment, out, seconds);
  }
  // The same in another folder (one that `make_run_folder` made): runs that play at once each
  // need their own data/.
  int run_game_in(const std::filesystem::path& run_folder, const std::string& environment, std::string& out,
                  int seconds = kGameTimeLimit) {
    const std::string command = "cd '" + run_folder.string() + "' && SDL_AUDIODRIVER=dummy LP_NUM_THREADS=1 QUORVANE_DRAW_EVERY=" +
                                std::to_string(kDrawEvery) + " " + environment +
                                " timeout -k 10 " + std::to_string(seconds) + " '" + game_.string() + "' 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    const int status = ::pclose(pipe);
    check_run_log(out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // A fixture's checks of each run's whole log, made once the run has ended (the route runs check
  // what every screen showed); none here.
  virtual void check_run_log(const std::string& /*log*/) {}

  const std::filesystem::path& folder() const { return folder_.path(); }
  const std::filesystem::path& game_path() const { return game_; }
  static std::filesystem::path demo_folder() { return test_paths::build_folder() / "demo-content"; }

 private:
  TempFolder folder_{"qv_run"};
  std::filesystem::path game_;
};

// The "Setting frame: " lines of a log, in order.
inline std::vector<int> frames_set(const std::string& log) {
  std::vector<int> out;
  const std::string marker = "Setting frame: ";
  for (size_t at = log.find(marker); at != std::string::npos; at = log.find(marker, at + 1)) {
    out.push_back(std::atoi(log.c_str() + at + marker.size()));
  }
  return out;
}

}  // namespace game_binary
