// The demo route, walked on the game binary with scripted keys: from the title through a new game
// in the demo rooms to the death screen and back. At each stop the script has the game report its
// state to the log and write the game image to a PNG; the test checks the reports, and keeps the
// pictures in the build folder (demo-route/) for whoever wants to see the stops.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/objects/kinds.h"
#include "game/routes/support/pictures.h"
#include "game/routes/support/route_script.h"
#include "tools/content/demo_room_kit.h"

namespace new_game_walk_test {

using game_binary::frames_set;
using namespace demo_route;
namespace fs = std::filesystem;

class DemoRoute : public game_binary::GameBinary {};

// The shelf's leaping charger, whole (its health when placed).
constexpr double kChargerHealth = 80;

// The route, stop by stop. The passes were measured on the demo rooms: the game's step is fixed,
// so movement, jumps and the item ceremonies take the same passes whatever the machine's speed.
RouteScript demo_route() {
  RouteScript r;
  // The title: the logos and intro skipped (Escape held and Space), then a new game: its row, the
  // difficulty page, and the two seconds of the cover before the Level.
  start_new_game(r);
  // The start room: the opening scene and its dialogue, then the wrench's item zone ahead.
  r.wait(150).stop("opening");
  r.wait(95).stop("dialogue");
  r.wait(155).stop("start");
  r.hold(kRight, 50).wait(5);
  r.tap(kDown).wait(60).stop("wrench").wait(300);
  // Into the next room and back: the opening plays again and ends on a checkpoint, with the wrench.
  r.down(kRight).wait(95).up(kRight).down(kLeft).wait(40).up(kLeft).wait(300).stop("checkpoint");
  // The jumps: over a block, up to a ledge, away from the wall, up again and over the top.
  r.down(kRight);
  const long room2 = r.now() + 11;
  r.until(room2 + 28).hold(kJump, 20);
  r.until(room2 + 50).stop("jump");
  r.until(room2 + 100).hold(kJump, 25);
  r.until(room2 + 160).up(kRight).wait(20).stop("ledge");
  r.down(kLeft).wait(2).hold(kJump, 20).up(kLeft).wait(6).stop("wall_jump").wait(34);
  r.down(kRight).wait(30).hold(kJump, 25).wait(30).up(kRight).wait(10);
  r.hold(kUp, 30).wait(4).stop("climb").wait(56);
  // The third room: under the low roof, up the ladder, into the pool and out of it.
  r.down(kRight).wait(130).stop("crawl").wait(20).up(kRight);
  r.hold(kRight, 80).wait(-1);
  r.down(kUp).wait(40).stop("ladder").wait(110).up(kUp);
  r.hold(kRight, 60).wait(39).stop("pool").wait(20);
  r.down(kUp).wait(70).down(kRight).wait(5).hold(kJump, 25).up(kUp).wait(42).up(kRight).wait(6);
  // The last room: the arm gun's bombs, a swing of the wrench and a bomb, the pause menu, the
  // schematic, then a death.
  r.tap(kDown).wait(60).stop("arm_gun").wait(260);
  r.hold(kRight, 60).wait(10);
  r.tap(kWrench).wait(8).stop("wrench_swing").wait(30);
  r.hold(kShoot, 4).wait(20).stop("bomb").wait(40);
  r.tap(kPause).wait(40).stop("pause").tap(kPause).wait(40);
  // A short jump over the spikes (x 872 to 968), which hurt, lands on the schematic.
  r.hold_with(kRight, 60, kJump, 23, 8).wait(-1).stop("schematic").wait(40).stop("schematic_page").wait(59);
  // The shelf over the far end (260 px up): from the floor under it, Escape having closed the
  // schematic's page, V back to the standard shot and six shots up (Up held as C is pressed); then
  // V to the bombs and three more.
  r.tap(SDLK_ESCAPE).wait(40).hold(kRight, 6).wait(20).stop("under_shelf");
  r.tap(SDLK_v).wait(10);
  for (int shot = 0; shot < 6; ++shot) r.down(kUp).wait(3).tap(kShoot).wait(3).up(kUp).wait(40);
  r.stop("shelf_shots").tap(SDLK_v).wait(10);
  for (int bomb = 0; bomb < 3; ++bomb) r.down(kUp).wait(3).tap(kShoot).wait(3).up(kUp).wait(60);
  r.stop("shelf_bombs");
  r.kill().wait(200).stop("death_screen");
  // Return now and then: the death screen hands over to the title's menu, which starts the game
  // again from the checkpoint.
  for (int i = 0; i < 12; ++i) r.wait(25).tap(SDLK_RETURN);
  r.wait(100).stop("reloaded");
  return r;
}

TEST_F(DemoRoute, ANewGameWalksTheDemoRoomsToTheDeathScreenAndBack) {
  const RouteScript route = demo_route();
  std::ofstream(folder() / "route.txt") << route.text();
  std::string out;
  const std::string quit = std::to_string(route.now() + 10);
  ASSERT_EQ(run_game("SDL_VIDEODRIVER=offscreen QUORVANE_INPUT_SCRIPT=route.txt QUORVANE_QUIT_AFTER_PASSES=" + quit, out,
                    kRouteTimeLimit),
            0)
      << out;

  // The pictures of the stops stay in the build folder.
  const fs::path pictures = test_paths::build_folder() / "demo-route";
  fs::create_directories(pictures);
  for (const auto& [name, pass] : route.stops()) {
    const fs::path png = folder() / (name + ".png");
    EXPECT_TRUE(fs::exists(png)) << name;
    if (fs::exists(png)) fs::copy_file(png, pictures / (name + ".png"), fs::copy_options::overwrite_existing);
  }

  const std::map<long, Report> at = reports(out);
  auto stop = [&](const std::string& name) {
    const auto found = at.find(route.pass_of(name));
    return found == at.end() ? Report() : found->second;
  };
  struct Expected {
    const char* stop;
    const char* room;
    const char* field;
    const char* value;  // the field's value at the stop
  };
  // "move1" is the special state (17 an item's ceremony, 39 a ladder, 1 the wrench), "movestate"
  // the posture (4 hanging from a ledge, 3 a wall jump's flight, 1 crouching), "newpause" the open
  // page (25 the pause menu, 13 the schematic's).
  const Expected expected[] = {
      {"title", "", "frame", "0"},
      {"opening", "house 29+", "frame", "1"},
      {"wrench", "house 29+", "move1", "17"},
      {"checkpoint", "house 29+", "tools", "1,0,0,0,"},
      {"ledge", "house 30+", "movestate", "4"},
      {"wall_jump", "house 30+", "movestate", "3"},
      {"climb", "house 30+", "movestate", "0"},
      {"crawl", "house 31+", "movestate", "1"},
      {"ladder", "house 31+", "move1", "39"},
      {"pool", "house 31+", "water", "1"},
      {"arm_gun", "house 32+", "bullets", "1,1,0,0,"},
      {"wrench_swing", "house 32+", "move1", "1"},
      {"pause", "house 32+", "newpause", "25"},
      {"schematic", "house 32+", "newpause", "13"},
      {"death_screen", "", "frame", "0"},
      // The game after the death is the checkpoint's: the start room, the wrench kept.
      {"reloaded", "house 29+", "tools", "1,0,0,0,"},
  };
  for (const Expected& e : expected) {
    const Report report = stop(e.stop);
    ASSERT_TRUE(report.found()) << e.stop << "\n" << out;
    EXPECT_EQ(report.room(), e.room) << e.stop << ": " << report.line();
    EXPECT_EQ(report.field(e.field), e.value) << e.stop << ": " << report.line();
  }
  // The shelf's crawler falls to the standard shot from the floor below; its charger takes none (it
  // is hurt upright only by the shotgun, missiles and bombs) and falls to a bomb.
  const Report under = stop("under_shelf"), shots = stop("shelf_shots"), bombs = stop("shelf_bombs");
  EXPECT_GT(feet_x(under), 1000) << "under the shelf: " << under.line();
  EXPECT_EQ(under.field("bullet"), "2") << "taking the bombs chooses them: " << under.line();
  EXPECT_EQ(npc_health(under, npc_kind::first_area_charger), kChargerHealth) << under.line();
  EXPECT_GT(npc_health(under, npc_kind::first_area_walker), 0) << under.line();
  EXPECT_EQ(shots.field("bullet"), "1") << shots.line();
  EXPECT_EQ(npc_health(shots, npc_kind::first_area_walker), -1) << "the crawler is shot down: " << shots.line();
  EXPECT_EQ(npc_health(shots, npc_kind::first_area_charger), kChargerHealth) << "no shot hurts the charger: " << shots.line();
  EXPECT_EQ(bombs.field("bullet"), "2") << bombs.line();
  EXPECT_EQ(npc_health(bombs, npc_kind::first_area_charger), -1) << "a bomb takes the charger: " << bombs.line();
  // In the air over the block, and on top of the wall after the climb.
  EXPECT_LT(stop("jump").y(), 500) << stop("jump").line();
  EXPECT_EQ(stop("climb").y(), 340) << stop("climb").line();
  EXPECT_EQ(stop("reloaded").field("tools"), "1,0,0,0,");
  // The schematic's page names the schematic (its record's first number) and says it is new
  // (3704), not the opening's greeting and its follow-up (texts 1 and 2).
  const std::string page = "," + stop("schematic_page").field("texts") + ",";
  for (int id : {demo_rooms::kSchematicName, 3704}) EXPECT_NE(page.find("," + std::to_string(id) + ","), std::string::npos) << page;
  for (const char* id : {",1,", ",2,"}) EXPECT_EQ(page.find(id), std::string::npos) << page;
  // The HUD's body reads as what it is, not as a numbered panel: the badge at the health bar's
  // left end, its light rim above and below the bar (the HUD's origin at 90, 54 of the view).
  const Picture hud(folder() / "checkpoint.png");
  ASSERT_TRUE(hud.full_size());
  for (int y : {39, 69}) {
    const std::array<int, 3> rim = hud.at(90, y);
    EXPECT_GT(std::min({rim[0], rim[1], rim[2]}), 200) << "the badge's rim at 90," << y;
  }
  EXPECT_EQ(frames_set(out), (std::vector<int>{0, 1, 0, 1})) << out;
  EXPECT_NE(out.find("Input script: forced death"), std::string::npos);
  EXPECT_TRUE(fs::exists(folder() / "data" / "point")) << "the checkpoint was written";
}

}  // namespace
