// The game binary end to end, headless, on the demo content the build writes (demo-content in
// the build folder). Each run gets a folder of its own: the pack linked in, data/ copied, so
// settings and saves a run writes never reach the next.

#include <SDL_keycode.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/testing/build_paths.h"
#include "runtime/testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Seconds; a few hundred passes take well under one even on a loaded machine with the sanitizers.
constexpr int kGameTimeLimit = 120;

class GameBinary : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = test_paths::build_folder() / "quorvane";
    const fs::path demo = test_paths::build_folder() / "demo-content";
    ASSERT_TRUE(fs::exists(game_)) << game_;
    ASSERT_TRUE(fs::exists(demo / "Assets.dat")) << "the build writes the demo content";
    fs::create_symlink(demo / "Assets.dat", folder_.path() / "Assets.dat");
    fs::copy(demo / "data", folder_.path() / "data", fs::copy_options::recursive);
  }

  // Runs the game in the run folder with the given environment; returns its exit code (-1 when
  // a signal ended it, 124 when it outlived its time) and fills `out` with everything it wrote.
  // A game that hangs fails the test instead of holding up the whole run.
  int run_game(const std::string& environment, std::string& out) {
    const std::string command = "cd '" + folder_.path().string() + "' && SDL_AUDIODRIVER=dummy " + environment +
                                " timeout -k 10 " + std::to_string(kGameTimeLimit) + " '" + game_.string() +
                                "' 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  const fs::path& folder() const { return folder_.path(); }

 private:
  TempFolder folder_{"qv_run"};
  fs::path game_;
};

// The "Setting frame: " lines of a log, in order.
std::vector<int> frames_set(const std::string& log) {
  std::vector<int> out;
  const std::string marker = "Setting frame: ";
  for (size_t at = log.find(marker); at != std::string::npos; at = log.find(marker, at + 1)) {
    out.push_back(std::atoi(log.c_str() + at + marker.size()));
  }
  return out;
}

TEST_F(GameBinary, StartsHeadlessLogsItsStartUpInOrderAndEndsOnTheQuitRequest) {
  std::string out;
  EXPECT_EQ(run_game("SDL_VIDEODRIVER=offscreen QUORVANE_QUIT_AFTER_PASSES=5", out), 0) << out;
  const size_t setting = out.find("Setting frame: 0\n");
  const size_t set = out.find("Frame set\n");
  const size_t quit = out.find("SDL quit called\n");
  ASSERT_NE(setting, std::string::npos) << out;
  ASSERT_NE(set, std::string::npos) << out;
  ASSERT_NE(quit, std::string::npos) << out;
  EXPECT_LT(setting, set);
  EXPECT_LT(set, quit);
}

TEST_F(GameBinary, WithoutAWindowItLogsWhyAndExitsWithOne) {
  std::string out;
  EXPECT_EQ(run_game("SDL_VIDEODRIVER=no_such_driver", out), 1) << out;
  const size_t sdl = out.find("SDL could not be initialized: ");
  const size_t window = out.find("Could not open window: ");
  ASSERT_NE(sdl, std::string::npos) << out;
  ASSERT_NE(window, std::string::npos) << out;
  EXPECT_LT(sdl, window);
  EXPECT_EQ(out.find("Setting frame: "), std::string::npos) << out;
}

// A damaged content file is reported before the long image preload, in the fatal message.
TEST_F(GameBinary, ADamagedContentFileEndsStartUpBeforeThePreload) {
  fs::remove(folder() / "data" / "content.json");
  std::ofstream(folder() / "data" / "content.json") << "{ not json";
  std::string out;
  EXPECT_EQ(run_game("SDL_VIDEODRIVER=offscreen", out), 1) << out;
  EXPECT_NE(out.find("Fatal: Content file data\\content.json: not valid JSON"), std::string::npos) << out;
  EXPECT_EQ(out.find("Preloaded images"), std::string::npos) << out;
}

// A pack that is there but damaged is named as damaged, not as missing.
TEST_F(GameBinary, ADamagedPackSaysWhatIsWrongWithIt) {
  fs::remove(folder() / "Assets.dat");
  std::ofstream(folder() / "Assets.dat") << "short";
  std::string out;
  EXPECT_EQ(run_game("SDL_VIDEODRIVER=offscreen", out), 1) << out;
  EXPECT_NE(out.find("Fatal: The asset pack ./Assets.dat"), std::string::npos) << out;
  EXPECT_NE(out.find("The file is damaged"), std::string::npos) << out;
  EXPECT_EQ(out.find("run it from the folder"), std::string::npos) << out;
}

// The title's logos and intro skipped with Escape held and Space, a new game started with Return, a few
// hundred passes with scripted keys, then a forced death that returns to the title frame, whose
// death screen hands over to the menu, where Return starts the Level again.
TEST_F(GameBinary, EmptyLevelRunsAndAForcedDeathReturnsToTheTitle) {
  {
    std::ofstream script(folder() / "script.txt");
    script << "40 down " << SDLK_ESCAPE << "\n40 down " << SDLK_SPACE << "\n41 up " << SDLK_SPACE << "\n42 up " << SDLK_ESCAPE
           << "\n60 down " << SDLK_RETURN
           << "\n61 up " << SDLK_RETURN << "\n";
    script << "80 down " << SDLK_RIGHT << "\n140 up " << SDLK_RIGHT << "\n150 down " << SDLK_x << "\n152 up "
           << SDLK_x << "\n210 kill\n";
    // Return now and then, for the menu the death screen opens.
    for (int pass = 300; pass < 900; pass += 25) {
      script << pass << " down " << SDLK_RETURN << "\n" << pass + 1 << " up " << SDLK_RETURN << "\n";
    }
  }
  std::string out;
  EXPECT_EQ(run_game("SDL_VIDEODRIVER=offscreen QUORVANE_QUIT_AFTER_PASSES=950 QUORVANE_INPUT_SCRIPT=script.txt",
                     out),
            0)
      << out;
  EXPECT_EQ(frames_set(out), (std::vector<int>{0, 1, 0, 1})) << out;
  EXPECT_NE(out.find("Input script: forced death"), std::string::npos);
}

}  // namespace
