// Progress kept on the game binary, with a player's keys, each run from a new game: a new game
// saves at the sixth room's statue into a slot, and a second run of the game loads that slot from
// the title's load list; the credits room is entered by its door in the jumps room. (A continued
// game whose room the content no longer has is among the data-safety tests,
// game/data_safety_test.cpp.) Each stop's picture stays in the build folder (demo-route-progress/).

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "game/routes/support/play/reports.h"
#include "game/routes/support/play/route_script.h"
#include "game/routes/support/play/screen_checks.h"
#include "game/routes/support/play/title_keys.h"
#include "runtime/scene/hashtable.h"

namespace progress_test {

using namespace demo_route;
namespace fs = std::filesystem;

class DemoRouteProgress : public RouteRun {
 protected:
  // Runs the script to its end and keeps its pictures; the reports of its stops, by name.
  std::map<std::string, Report> run(const RouteScript& route, const std::string& name, std::string& out) {
    std::ofstream(folder() / (name + ".txt")) << route.text();
    const long quit = route.now() + 10;
    EXPECT_EQ(run_game(script_run(name + ".txt", quit), out,
                       kRouteTimeLimit),
              0)
        << out;
    const fs::path pictures = test_paths::build_folder() / "demo-route-progress";
    fs::create_directories(pictures);
    const std::map<long, Report> at = reports(out);
    std::map<std::string, Report> stops;
    for (const auto& [stop, pass] : route.stops()) {
      const fs::path png = folder() / (stop + ".png");
      if (fs::exists(png)) fs::copy_file(png, pictures / (name + "-" + stop + ".png"), fs::copy_options::overwrite_existing);
      const auto found = at.find(pass);
      stops[stop] = found == at.end() ? Report() : found->second;
    }
    return stops;
  }
};

// A new game to the sixth room, past the sign, the bed, the key and its padlock to the statue
// (x 760); Down there saves the checkpoint and opens the statue's page, whose first option (jump
// confirms) opens the save page; once its rows have come in, its first slot, empty, is written at
// once, and the notice says so.
RouteScript& save_at_the_sixth_rooms_statue(RouteScript& save) {
  into_the_sixth_room(save);
  save.hold(kRight, 82).wait(10).stop("at_statue");
  save.tap(kDown).wait(8).stop("statue").wait(50).stop("statue_page");
  save.tap(kJump).wait(40).stop("save_page").wait(40);
  return save.tap(kJump).wait(40).stop("saved");
}

TEST_F(DemoRouteProgress, AStatueSaveIsLoadedFromTheTitlesListBackInItsRoom) {
  RouteScript save;
  save_at_the_sixth_rooms_statue(save);
  std::string out;
  std::map<std::string, Report> at = run(save, "save", out);
  struct Expected {
    const char* stop;
    const char* room;
    const char* field;
    const char* value;
  };
  // "move1" 19 is the statue's state; "newpause" the page: 15 the statue's, 17 the save slots,
  // 19 the notice after a save.
  const Expected saving[] = {
      {"wrench", "house 29+", "move1", "17"},
      {"sixth_room", "house 34+", "tools", "1,0,0,0,"},
      {"statue", "house 34+", "move1", "19"},
      {"statue_page", "house 34+", "newpause", "15"},
      {"save_page", "house 34+", "newpause", "17"},
      {"saved", "house 34+", "newpause", "19"},
  };
  for (const Expected& e : saving) {
    ASSERT_TRUE(at[e.stop].found()) << e.stop << "\n" << out;
    EXPECT_EQ(at[e.stop].room(), e.room) << e.stop << ": " << at[e.stop].line();
    EXPECT_EQ(at[e.stop].field(e.field), e.value) << e.stop << ": " << at[e.stop].line();
  }
  ASSERT_TRUE(fs::exists(folder() / "data" / "save1")) << "the slot file is written\n" << out;
  EXPECT_TRUE(fs::exists(folder() / "data" / "point")) << "the statue saves the checkpoint too";
  const std::string saved_at = at["statue"].field("at");

  // The game started again: the title's load list, its first slot. The protagonist stands where
  // he saved, in the sixth room, with the wrench.
  RouteScript load;
  load_first_slot(load);
  load.wait(100).stop("loaded");
  std::string second;
  at = run(load, "load", second);
  EXPECT_EQ(at["load_list"].field("frame"), "0") << second;
  const Report& loaded = at["loaded"];
  ASSERT_TRUE(loaded.found()) << second;
  EXPECT_EQ(loaded.room(), "house 34+") << loaded.line();
  EXPECT_EQ(loaded.field("tools"), "1,0,0,0,") << loaded.line();
  EXPECT_EQ(loaded.field("at"), saved_at) << loaded.line();
}

TEST_F(DemoRouteProgress, TheCreditsRoomIsEnteredByItsDoorRightOfTheTallWall) {
  // From a new game with the wrench, into the jumps room: over the block, onto the tall wall
  // (800 to 960) and over it; off its far side, back a step to door 25 (x 1000) and Down.
  RouteScript r;
  start_new_game(r);
  r.wait(400);
  r.hold(kRight, 50).wait(5);
  r.tap(kDown).wait(60).wait(300);
  r.hold(kRight, 62).wait(20).stop("start_room_edge");
  r.down(kRight);
  const long room2 = r.now() + 11;
  r.until(room2 + 28).hold(kJump, 20);
  r.until(room2 + 100).hold(kJump, 25);
  r.until(room2 + 160).up(kRight).wait(20).stop("ledge");
  r.down(kLeft).wait(2).hold(kJump, 20).up(kLeft).wait(6).stop("wall_jump").wait(34);
  r.down(kRight).wait(30).hold(kJump, 25).wait(30).up(kRight).wait(10);
  r.hold(kUp, 30).wait(4).stop("on_the_wall").wait(56);
  r.hold(kRight, 22).wait(40).hold(kLeft, 5).wait(10).stop("credits_door");
  r.tap(kDown).wait(150).stop("credits");
  std::string out;
  std::map<std::string, Report> at = run(r, "credits", out);
  EXPECT_EQ(at["on_the_wall"].y(), 340) << at["on_the_wall"].line();
  ASSERT_TRUE(at["credits_door"].found()) << out;
  EXPECT_EQ(at["credits_door"].room(), "house 30+") << at["credits_door"].line();
  EXPECT_EQ(at["credits_door"].y(), 560) << "on the floor right of the wall: " << at["credits_door"].line();
  EXPECT_EQ(at["credits"].room(), "house 25+") << at["credits"].line();
}

}  // namespace
