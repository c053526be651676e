// Room edges and rooms that must hold on the game binary, walked with scripted keys from a saved
// slot: a room edge with no room beyond keeps the protagonist in the room (the room is not loaded
// again, the fight stays), and the sniper duel's room, entered by its door, shows its floor and
// lets the pause menu open. Each run is a few hundred passes.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/slot_runs.h"
#include "tools/content/text_forms.h"

namespace room_edges_test {

using namespace demo_route;
namespace fs = std::filesystem;

class DemoRouteRooms : public game_binary::GameBinary {
 public:
  // Save slot 1 holds a game standing in `area` `room` at (x, y).
  void save_slot_1(const std::string& area, const std::string& room, int x, int y) {
    const std::string keys =
        "folder=\"" + area + "\nfile=\"" + room + "\nposition=\"" + std::to_string(x) + "," + std::to_string(y) + "\nlastsaveslot=1\n";
    ASSERT_TRUE(hashtable_from_key_text(keys).write((folder() / "data" / "save1").string()));
  }

  // Runs the script; returns the log.
  std::string play(const RouteScript& route) {
    std::ofstream(folder() / "route.txt") << route.text();
    std::string out;
    const std::string quit = std::to_string(route.now() + 5);
    EXPECT_EQ(run_game("SDL_VIDEODRIVER=offscreen QUORVANE_INPUT_SCRIPT=route.txt QUORVANE_QUIT_AFTER_PASSES=" + quit, out), 0)
        << out;
    return out;
  }

  // Whether the stop's picture shows more than one colour.
  bool picture_shows_something(const std::string& stop) { return has_several_colours(folder() / (stop + ".png")); }
};

struct Edge {
  const char* area;
  const char* room;
  int x, y;    // where the game is saved, a little short of the edge
  int key;     // walking towards the edge
  int edge_x;  // the room's edge there
};

// Once the room has settled (its entry scenes played), walked into for two seconds and stood at for
// one: the room is not loaded again, the protagonist reaches the edge and stays inside the room, no
// room change is pending and the enemies the room had are still there.
void expect_edge_holds(DemoRouteRooms& test, const Edge& edge, const std::string& log, const RouteScript& route) {
  const std::string room = std::string(edge.area) + " " + edge.room;
  const size_t settled = log.find("Input script: pass " + std::to_string(route.pass_of("entered")) + " ");
  ASSERT_NE(settled, std::string::npos) << log;
  for (const std::string& loaded : room_loads(log)) EXPECT_EQ(loaded, room) << log;
  EXPECT_EQ(room_loads(log.substr(settled)), std::vector<std::string>{}) << "loaded again at the edge: " << room << "\n" << log;
  EXPECT_EQ(log.find("Room change refused"), std::string::npos) << "the edge is walked out of: " << room;
  const std::map<long, Report> at = reports(log);
  const auto stop = [&](const char* name) {
    const auto found = at.find(route.pass_of(name));
    return found == at.end() ? Report() : found->second;
  };
  const Report entered = stop("entered"), walked = stop("walked"), standing = stop("standing");
  ASSERT_TRUE(entered.found() && walked.found() && standing.found()) << log;
  for (const Report& r : {entered, walked, standing}) {
    EXPECT_EQ(r.room(), room) << r.line();
    EXPECT_GE(feet_x(r), 0) << r.line();
    EXPECT_LE(feet_x(r), 1280 * 3) << r.line();
    EXPECT_EQ(r.field("newpause"), "0") << r.line();
  }
  EXPECT_LT(std::abs(feet_x(walked) - edge.edge_x), 100) << "walked to the edge: " << walked.line();
  EXPECT_EQ(standing.field("enemies"), entered.field("enemies")) << standing.line();
  EXPECT_EQ(standing.field("at"), walked.field("at")) << "the protagonist stands at the edge: " << standing.line();
  EXPECT_TRUE(test.picture_shows_something("standing")) << room;
}

// Continued from a save a little short of the edge.
void walk_into(DemoRouteRooms& test, const Edge& edge) {
  test.save_slot_1(edge.area, edge.room, edge.x, edge.y);
  RouteScript route;
  continue_save_slot_1(route);
  route.wait(150).stop("entered").hold(edge.key, 120).wait(30).stop("walked").wait(40).stop("standing");
  expect_edge_holds(test, edge, test.play(route), route);
}

// Edges that once loaded their room again and again. (The bridge's left edge is not walked here:
// its entry scene and fight hold the protagonist far longer than a short run.)
TEST_F(DemoRouteRooms, TheVillageSquaresRightEdgeHolds) { walk_into(*this, {"blocky", "12+", 1000, 560, kRight, 1280}); }

TEST_F(DemoRouteRooms, TheMassAttackArenasLeftEdgeHolds) { walk_into(*this, {"house", "27+", 300, 592, kLeft, 0}); }

TEST_F(DemoRouteRooms, TheFinalBattlesLeftEdgeHolds) { walk_into(*this, {"descent", "10+", 300, 1328, kLeft, 0}); }

// Walked off, the room came back with a second machine built over the first.
TEST_F(DemoRouteRooms, TheShockMachinesRightEdgeHolds) { walk_into(*this, {"vesh", "29+", 3600, 528, kRight, 3840}); }

// Through the villager's door at x 1560 into the sniper duel's room: entered once, the view on the
// floor where the protagonist arrives (not a black screen), the sniper made, and the pause menu
// opens there.
TEST_F(DemoRouteRooms, TheSniperDuelsRoomIsEnteredOnceAndPlays) {
  save_slot_1("house", "40+", 1560, 560);
  RouteScript r;
  continue_save_slot_1(r);
  r.tap(kDown).wait(150).stop("duel").wait(60).stop("duel_later");
  r.tap(kPause).wait(40).stop("pause");
  const std::string log = play(r);
  EXPECT_EQ(room_loads(log), (std::vector<std::string>{"house 40+", "house 6+"})) << log;
  const std::map<long, Report> at = reports(log);
  const Report duel = at.count(r.pass_of("duel")) != 0 ? at.at(r.pass_of("duel")) : Report();
  const Report later = at.count(r.pass_of("duel_later")) != 0 ? at.at(r.pass_of("duel_later")) : Report();
  const Report pause = at.count(r.pass_of("pause")) != 0 ? at.at(r.pass_of("pause")) : Report();
  EXPECT_EQ(duel.room(), "house 6+") << duel.line();
  EXPECT_EQ(duel.y(), 1820) << duel.line();
  EXPECT_EQ(later.field("at"), duel.field("at")) << "standing still by the door: " << later.line();
  EXPECT_TRUE(picture_shows_something("duel"));
  EXPECT_EQ(pause.field("newpause"), "25") << pause.line();
  EXPECT_NE(log.find("Dynamic create: N_HazardArmor"), std::string::npos) << log;
  EXPECT_EQ(log.find("No match found"), std::string::npos) << log;
}

}  // namespace
