// The player's data under a hostile disk, on the game binary: a full disk while the game saves
// keeps the last save whole (and it still loads), and a read-only data/ folder is said in the log
// and loses nothing. Both run in a mount namespace of their own (a small full tmpfs over data/, or
// data/ bound read-only), which needs the rights to make one; without them the case is skipped.
// And data the game did not leave as it wrote it: a checkpoint it cannot write, a slot whose room
// the content no longer has.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "game/routes/support/play/point_runs.h"
#include "game/routes/support/play/reports.h"
#include "game/routes/support/play/route_script.h"
#include "game/routes/support/play/title_keys.h"
#include "runtime/scene/hashtable.h"

namespace data_safety_test {

using namespace demo_route;
namespace fs = std::filesystem;

class GameBinaryDataSafety : public game_binary::GameBinary {
 protected:
  void SetUp() override {
    GameBinary::SetUp();
    if (std::system("unshare -m sh -c 'mount -t tmpfs tmpfs /mnt' >/dev/null 2>&1") != 0) {
      GTEST_SKIP() << "no mount namespace can be made here";
    }
  }
  // Every file of data/ with its bytes.
  std::map<std::string, std::string> data_files() const {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(folder() / "data")) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      out[fs::relative(entry.path(), folder()).string()] = bytes.str();
    }
    return out;
  }
  // Plays the route, the game started through `wrapper` (a command that runs the rest of its
  // words); the game's exit code, its log in `out`.
  int play(const RouteScript& route, const std::string& wrapper, std::string& out) {
    std::ofstream(folder() / "route.txt") << route.text();
    return run_game("SDL_VIDEODRIVER=offscreen QUORVANE_INPUT_SCRIPT=route.txt QUORVANE_QUIT_AFTER_PASSES=" +
                        std::to_string(route.now() + 10) + " " + wrapper,
                    out);
  }
  void use_saved_game(const char* name, const char* as) {
    fs::copy_file(test_paths::source_folder() / "game" / "rooms" / "saved_games" / name, folder() / "data" / as,
                  fs::copy_options::overwrite_existing);
  }
};

// A new game up to the opening's checkpoint, a death, and the title's way back into the game.
RouteScript new_game_death_and_back() {
  RouteScript r;
  start_new_game(r);
  r.wait(450).stop("opening");
  r.kill().wait(200);
  for (int i = 0; i < 12; ++i) r.wait(25).tap(SDLK_RETURN);
  r.wait(100).stop("back");
  return r;
}

TEST_F(GameBinaryDataSafety, AFullDiskKeepsTheLastSaveWholeAndItStillLoads) {
  use_saved_game("checkpoint_house_29_wrench", "point");
  const RouteScript route = new_game_death_and_back();
  // data/ on a tmpfs filled to the last byte; after the run, whether the checkpoint is the one it
  // was and how many temporaries are left.
  const std::string full_disk =
      "unshare -m sh -c 'cp -a data .data-before && mount -t tmpfs -o size=4m tmpfs data && "
      "cp -a .data-before/. data/ && (head -c 8m /dev/zero > data/.filler 2>/dev/null; true) && \"$@\"; rc=$?; "
      "cmp -s data/point .data-before/point && echo CHECKPOINT WHOLE; "
      "echo TEMPORARIES $(ls -a data | grep -c \"[.]tmp$\"); exit $rc' sh";
  std::string out;
  ASSERT_EQ(play(route, full_disk, out), 0) << out;
  EXPECT_NE(out.find("Could not save hashtable ./data\\point\nReason: No space left on device"), std::string::npos) << out;
  EXPECT_NE(out.find("CHECKPOINT WHOLE"), std::string::npos) << out;
  EXPECT_NE(out.find("TEMPORARIES 0"), std::string::npos) << out;
  // The death's Try Again returns to this run's checkpoint, which it keeps in memory: the opening
  // as this run reached it, not the other game's that data\\point still holds (the wrench this run
  // never took).
  EXPECT_NE(out.find("Checkpoint kept for this run only: a death's Try Again returns to it, but ./data\\point keeps what it held"),
            std::string::npos)
      << out;
  const std::map<long, Report> at = reports(out);
  const auto opening = at.find(route.pass_of("opening"));
  const auto back = at.find(route.pass_of("back"));
  ASSERT_NE(opening, at.end()) << out;
  ASSERT_NE(back, at.end()) << out;
  EXPECT_EQ(back->second.room(), opening->second.room()) << back->second.line();
  EXPECT_EQ(back->second.field("tools"), opening->second.field("tools")) << back->second.line();
  EXPECT_NE(back->second.field("tools"), "1,0,0,0,") << "not the other game's wrench: " << back->second.line();
}

TEST_F(GameBinaryDataSafety, AReadOnlyDataFolderIsSaidAndLosesNothing) {
  use_saved_game("checkpoint_house_29_wrench", "point");
  use_saved_game("settings_defaults", "settings");
  const std::map<std::string, std::string> before = data_files();
  RouteScript r;
  start_new_game(r);
  r.wait(450).stop("opening");
  const std::string read_only = "unshare -m sh -c 'mount --bind data data && mount -o remount,bind,ro data && \"$@\"' sh";
  std::string out;
  ASSERT_EQ(play(r, read_only, out), 0) << out;
  EXPECT_NE(out.find("Could not save hashtable ./data\\settings\nReason: Read-only file system"), std::string::npos) << out;
  EXPECT_NE(out.find("Could not save hashtable ./data\\point\nReason: Read-only file system"), std::string::npos) << out;
  EXPECT_EQ(game_binary::frames_set(out), (std::vector<int>{0, 1})) << "the game plays on";
  EXPECT_TRUE(data_files() == before) << "nothing of data/ changed";
}

// Runs on data/ damaged on purpose, as an older version of the content or a broken disk leaves it.
class GameBinaryDamagedData : public PointRoute {
 protected:
  void play(Run& run) { PointRoute::play(run, "damaged-data-"); }
};

// A checkpoint the game cannot write (here data\\point is a folder; a full disk or a data folder
// the player may not write do the same) is still the run's: a death's Try Again returns to the
// point's room and story (desert 23+, point 4), not to whatever data\\point holds, nor to an
// empty story in a room of no area.
TEST_F(GameBinaryDamagedData, ACheckpointThatCouldNotBeWrittenIsWhereTryAgainReturns) {
  fs::create_directories(folder() / "data" / "point");
  Run run;
  RouteScript& r = run.script;
  start_at_point(r, 4);
  r.wait(60).stop("arrived").kill().wait(150).wait(149).stop("return_page").tap(SDLK_RETURN).wait(200).stop("again");
  play(run);
  const Report arrived = run.stop("arrived"), page = run.stop("return_page"), again = run.stop("again");
  ASSERT_EQ(arrived.room(), "desert 23+") << run.log;
  EXPECT_NE(run.log.find("Checkpoint kept for this run only: a death's Try Again returns to it"), std::string::npos)
      << run.log;
  EXPECT_EQ(page.field("page"), "8") << "Try Again is offered: " << page.line();
  EXPECT_EQ(again.room(), "desert 23+") << again.line();
  EXPECT_EQ(again.field("at"), arrived.field("at")) << again.line();
  EXPECT_EQ(again.field("health"), "100") << again.line();
  EXPECT_EQ(room_loads(run.log), (std::vector<std::string>{"desert 23+", "desert 23+"})) << run.log;
  EXPECT_EQ(run.log.find("Could not load data.array"), std::string::npos) << run.log;
}

// A slot whose room the content does not have, continued from the title. The slot is one a first
// run saved at the sixth room's statue, with the room it names changed to one the content no
// longer has ("99+"), as a save of an older version of the content is left once its room is taken
// out: nothing else in it is written by hand. The game says so and plays on the room-less Level
// named for the start room, whose opening scene writes a checkpoint. That is not a place the
// player chose: the checkpoint the statue wrote stays in data/point, and the log says it was kept.
TEST_F(GameBinaryDamagedData, AContinuedGameWhoseRoomIsGoneKeepsTheCheckpoint) {
  Run save;
  into_the_sixth_room(save.script);
  save.script.hold(kRight, 82).wait(11).tap(kDown).wait(60).tap(kJump).wait(81).tap(kJump).wait(40).stop("saved");
  play(save);
  ASSERT_EQ(save.stop("saved").field("newpause"), "19") << "the statue's save is written: " << save.stop("saved").line();
  Hashtable slot(0, 0, 0), statue_point(0, 0, 0);
  ASSERT_TRUE(slot.load((folder() / "data" / "save1").string()));
  ASSERT_TRUE(statue_point.load((folder() / "data" / "point").string()));
  ASSERT_EQ(slot.get_string("file"), "34+");
  ASSERT_EQ(statue_point.get_string("file"), "34+");
  slot.set_string("file", "99+");
  ASSERT_TRUE(slot.save((folder() / "data" / "save1").string()));

  Run lost;
  load_first_slot(lost.script).stop("fallen_back").wait(300).stop("opening_played");
  play(lost);
  ASSERT_TRUE(lost.stop("opening_played").found()) << lost.log;
  EXPECT_EQ(lost.stop("opening_played").room(), "house 29+") << lost.stop("opening_played").line();
  EXPECT_NE(lost.log.find("Room not loaded: ./data\\lvl\\house\\99+.lvl; staying in house,29+; the checkpoint data\\point "
                          "is kept until a room loads"),
            std::string::npos)
      << lost.log;
  EXPECT_NE(lost.log.find("Checkpoint not written: the saved game's room did not load"), std::string::npos)
      << "the opening scene's checkpoint is the one held back\n" << lost.log;
  Hashtable point(0, 0, 0);
  ASSERT_TRUE(point.load((folder() / "data" / "point").string()));
  EXPECT_EQ(point.get_string("file"), "34+");
  EXPECT_EQ(point.get_string("position"), statue_point.get_string("position"));
}

}  // namespace data_safety_test
