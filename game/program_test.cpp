// The game binary end to end, headless, on the demo content the build writes.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/game_binary_test_support.h"
#include "runtime/platform/pack.h"

namespace program_test {

using game_binary::GameBinary;
using game_binary::frames_set;
namespace fs = std::filesystem;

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

// A folder in the pack's place is named as a folder, not as a pack that is missing from where the
// game runs.
TEST_F(GameBinary, APackThatIsAFolderIsSaidToBeOne) {
  fs::remove(folder() / "Assets.dat");
  fs::create_directory(folder() / "Assets.dat");
  std::string out;
  EXPECT_EQ(run_game("SDL_VIDEODRIVER=offscreen", out), 1) << out;
  EXPECT_NE(out.find("It is a folder, not a file: put the game's Assets.dat file from its installation in its place."),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("run it from the folder"), std::string::npos) << out;
}

// A picture the pack cannot give (its entry's header overwritten) is the pack's damage: start-up
// ends naming Assets.dat and the restore, not the content file that names the picture.
TEST_F(GameBinary, AStartFramesDamagedPictureNamesThePack) {
  // The run's pack is a link to the build's demo pack: the damage goes into a copy of its own.
  const fs::path pack_path = folder() / "Assets.dat";
  const fs::path demo_pack = fs::read_symlink(pack_path);
  fs::remove(pack_path);
  fs::copy_file(demo_pack, pack_path);
  uint32_t at = 0;
  {
    AssetPack pack(pack_path.string());
    ASSERT_TRUE(pack.ensure_tables()) << pack.error();
    at = pack.offset(16, kAssetImage);
    ASSERT_GT(at, 0u);
  }
  {
    std::fstream file(pack_path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(at);
    const char ones[8] = {'\xff', '\xff', '\xff', '\xff', '\xff', '\xff', '\xff', '\xff'};
    file.write(ones, sizeof ones);
  }
  std::string out;
  EXPECT_EQ(run_game("SDL_VIDEODRIVER=offscreen QUORVANE_QUIT_AFTER_PASSES=300", out), 1) << out;
  EXPECT_NE(out.find("Fatal: The asset pack ./Assets.dat: "), std::string::npos) << out;
  EXPECT_NE(out.find("(image 16, the start frame of sprite "), std::string::npos) << out;
  EXPECT_NE(out.find("restore Assets.dat from the game's installation"), std::string::npos) << out;
  EXPECT_EQ(out.find("Fatal: Content file"), std::string::npos) << out;
}

// A bad value of each of the run's variables is said in one line naming it, and the run does
// something sane: a pass count it cannot read ends it at once with exit code 2 (it would never
// quit), a bad draw rate draws every pass, a script that is a folder plays no keys.
TEST_F(GameBinary, ABadEnvironmentValueIsSaidAndTheRunDoesSomethingSane) {
  for (const char* count : {"abc", "-3", "12x", "99999999999999999999"}) {
    std::string out;
    EXPECT_EQ(run_game(std::string("SDL_VIDEODRIVER=offscreen QUORVANE_QUIT_AFTER_PASSES=") + count, out), 2) << count << out;
    EXPECT_NE(out.find(std::string("QUORVANE_QUIT_AFTER_PASSES=") + count + " is not a whole number from 0"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("Setting frame: "), std::string::npos) << count << ": the game does not start";
  }
  std::ofstream(folder() / "script.txt") << "3 report\n";
  fs::create_directory(folder() / "scripts");
  for (const char* every : {"abc", "-3"}) {
    std::string out;
    EXPECT_EQ(run_game(std::string("SDL_VIDEODRIVER=offscreen QUORVANE_QUIT_AFTER_PASSES=6 QUORVANE_INPUT_SCRIPT=script.txt "
                                   "QUORVANE_DRAW_EVERY=") + every,
                       out),
              0)
        << out;
    EXPECT_NE(out.find(std::string("QUORVANE_DRAW_EVERY=") + every + " is not a whole number from 0: every pass is drawn\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("Input script: pass 3 "), std::string::npos) << "the script plays: " << out;
  }
  std::string out;
  EXPECT_EQ(run_game("SDL_VIDEODRIVER=offscreen QUORVANE_QUIT_AFTER_PASSES=6 QUORVANE_INPUT_SCRIPT=scripts", out), 0) << out;
  EXPECT_NE(out.find("Could not read input script: scripts (a folder, not a file); the run plays no scripted keys\n"),
            std::string::npos)
      << out;
}

// The title's logos and intro skipped with Escape held and Space, a new game started from the
// menu (down to its row, Return, Return on the difficulty page, two seconds of the black cover), a
// few hundred passes with scripted keys, then a forced death that returns to the title frame,
// whose death screen hands over to the return page, where Return starts the Level again.
TEST_F(GameBinary, EmptyLevelRunsAndAForcedDeathReturnsToTheTitle) {
  {
    std::ofstream script(folder() / "script.txt");
    script << "40 down " << SDLK_ESCAPE << "\n40 down " << SDLK_SPACE << "\n41 up " << SDLK_SPACE << "\n42 up " << SDLK_ESCAPE
           << "\n60 down " << SDLK_DOWN << "\n61 up " << SDLK_DOWN << "\n66 down " << SDLK_RETURN << "\n67 up "
           << SDLK_RETURN << "\n90 down " << SDLK_RETURN << "\n91 up " << SDLK_RETURN << "\n";
    // The Level starts about 135 passes after the difficulty is chosen.
    script << "245 down " << SDLK_RIGHT << "\n305 up " << SDLK_RIGHT << "\n315 down " << SDLK_x << "\n317 up "
           << SDLK_x << "\n375 kill\n";
    // Return now and then, for the return page the death screen opens.
    for (int pass = 465; pass < 1065; pass += 25) {
      script << pass << " down " << SDLK_RETURN << "\n" << pass + 1 << " up " << SDLK_RETURN << "\n";
    }
  }
  std::string out;
  EXPECT_EQ(run_game("SDL_VIDEODRIVER=offscreen QUORVANE_QUIT_AFTER_PASSES=1115 QUORVANE_INPUT_SCRIPT=script.txt",
                     out),
            0)
      << out;
  EXPECT_EQ(frames_set(out), (std::vector<int>{0, 1, 0, 1})) << out;
  EXPECT_NE(out.find("Input script: forced death"), std::string::npos);
  // The game's own bookkeeping stays out of a player's terminal: the frames' data tables say
  // nothing he could place.
  EXPECT_EQ(out.find("No instance of object type"), std::string::npos) << out;
  // The engine names every song it is asked for, and the demo names every song the title and
  // the rooms ask for: none is asked for by an empty name.
  EXPECT_NE(out.find("Load music: music"), std::string::npos) << out;
  EXPECT_EQ(out.find("Load music: \n"), std::string::npos) << out;
  EXPECT_EQ(out.find("Invalid name: "), std::string::npos) << out;
}

}  // namespace
