// The game binary end to end, headless: demo content from tools/content, a few hundred passes
// with scripted keys, and a forced death that returns to the title frame, which hands over to
// the Level again.

#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL_keycode.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string read_all(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The "Setting frame: " lines of a log, in order.
std::vector<int> frames_set(const std::string& log) {
  std::vector<int> out;
  const std::string marker = "Setting frame: ";
  for (size_t at = log.find(marker); at != std::string::npos; at = log.find(marker, at + 1)) {
    out.push_back(std::atoi(log.c_str() + at + marker.size()));
  }
  return out;
}

TEST(GameRun, EmptyLevelRunsAndAForcedDeathReturnsToTheTitle) {
  const char* binary_dir = std::getenv("QV_BINARY_DIR");
  if (binary_dir == nullptr) GTEST_SKIP() << "run through ctest (QV_BINARY_DIR names the build)";
  const fs::path build(binary_dir);
  const fs::path game = build / "quorvane";
  const fs::path content_tool = build / "tools" / "content" / "content";
  ASSERT_TRUE(fs::exists(game)) << game;
  ASSERT_TRUE(fs::exists(content_tool)) << content_tool;

  const fs::path folder = fs::temp_directory_path() / ("qv_game_run_" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string make_content = content_tool.string() + " demo " + folder.string() + " > /dev/null";
  ASSERT_EQ(std::system(make_content.c_str()), 0);

  // Right held for a second, a jump tapped, then the health taken away.
  {
    std::ofstream script(folder / "script.txt");
    script << "20 down " << SDLK_RIGHT << "\n80 up " << SDLK_RIGHT << "\n90 down " << SDLK_x << "\n92 up " << SDLK_x
           << "\n150 kill\n";
  }
  const fs::path log = folder / "log.txt";
  const std::string run = "cd " + folder.string() +
                          " && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy QUORVANE_QUIT_AFTER_PASSES=450"
                          " QUORVANE_INPUT_SCRIPT=script.txt timeout -k 10 120 " +
                          game.string() + " > " + log.string() + " 2>&1";
  // A game that hangs fails the test (timeout's status 124) instead of holding up the whole run.
  const int status = std::system(run.c_str());
  const std::string text = read_all(log);
  EXPECT_EQ(status, 0) << text;
  EXPECT_EQ(frames_set(text), (std::vector<int>{0, 1, 0, 1})) << text;
  EXPECT_NE(text.find("Input script: forced death"), std::string::npos);
  fs::remove_all(folder);
}

}  // namespace
