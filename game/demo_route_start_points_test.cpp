// The developer's way into any room, on the game binary: F2 on the title's main page opens the
// developer page, its Start Points row opens the list, and a row of the list starts a new game in
// the room its story point resumes in. Each run takes one start point into its room and walks on
// a little, checking what a player would see: the room entered once, the protagonist standing on
// its floor, and what the room holds.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "game/demo_route_support.h"
#include "tools/content/start_points.h"

namespace {

using namespace demo_route;
namespace fs = std::filesystem;

class DemoRouteStartPoints : public game_binary::GameBinary {
 protected:
  struct Run {
    RouteScript script;
    std::string log;
    std::map<long, Report> at;
    Report stop(const std::string& name) const {
      const auto found = at.find(script.pass_of(name));
      return found == at.end() ? Report() : found->second;
    }
  };
  void play(Run& run) {
    std::ofstream(folder() / "route.txt") << run.script.text();
    const std::string quit = std::to_string(run.script.now() + 10);
    ASSERT_EQ(run_game("SDL_VIDEODRIVER=offscreen QUORVANE_INPUT_SCRIPT=route.txt QUORVANE_QUIT_AFTER_PASSES=" + quit,
                       run.log, kRouteTimeLimit),
              0)
        << run.log;
    run.at = reports(run.log);
    const fs::path pictures = test_paths::build_folder() / "demo-route";
    fs::create_directories(pictures);
    for (const auto& [name, pass] : run.script.stops()) {
      const fs::path png = folder() / (name + ".png");
      EXPECT_TRUE(fs::exists(png)) << name;
      if (fs::exists(png)) fs::copy_file(png, pictures / ("start-points-" + name + ".png"), fs::copy_options::overwrite_existing);
    }
  }
};

// The row of the list's point: the list opens on its first start point (-1), one row a Down.
const StartPoint& row_of(int point) {
  const auto points = start_points();
  const auto found = std::find_if(points.begin(), points.end(), [&](const StartPoint& p) { return p.point == point; });
  EXPECT_NE(found, points.end()) << point;
  return *found;
}

// From the start of a run: F2 at the title, the developer page's second row (Start Points), then
// the row of `point` and the two seconds of the cover before the Level.
void start_at(RouteScript& r, int point) {
  skip_to_title(r);
  r.dump_state().wait(1);
  r.tap(SDLK_F2).wait(40).dump_state().stop("developer");
  r.tap(kDown).wait(3).tap(SDLK_RETURN).wait(60).stop("list");
  for (int row = -1; row < point; ++row) r.tap(kDown);
  r.wait(20).stop("chosen").tap(SDLK_RETURN).wait(160);
}

std::string room_of(const StartPoint& p) { return std::string(p.area) + " " + p.room; }

long count_of(const std::vector<std::string>& rooms, const std::string& room) {
  return std::count(rooms.begin(), rooms.end(), room);
}

// The developer page is the title's page 1, whose build puts the game in developer mode
// (global value 64): the title's main page does not.
void expect_the_developer_page_opened(const std::string& log) {
  const std::string marker = "Game state, global values changed:";
  const size_t first = log.find(marker);
  ASSERT_NE(first, std::string::npos) << log;
  const size_t second = log.find(marker, first + 1);
  ASSERT_NE(second, std::string::npos) << log;
  const std::string before = log.substr(first, log.find('\n', first) - first);
  const std::string after = log.substr(second, log.find('\n', second) - second);
  EXPECT_EQ((before + " ").find(" 64=1 "), std::string::npos) << before;
  EXPECT_NE((after + " ").find(" 64=1 "), std::string::npos) << after;
}

TEST_F(DemoRouteStartPoints, TheSniperDuelsPointEntersItsRoomOnTheFloorByTheDoor) {
  const StartPoint& duel = row_of(15);
  Run run;
  start_at(run.script, duel.point);
  run.script.stop("arrived").wait(60).stop("standing");
  run.script.hold(kRight, 120).wait(30).stop("walked");
  play(run);
  expect_the_developer_page_opened(run.log);
  EXPECT_EQ(run.stop("developer").field("frame"), "0");
  const Report arrived = run.stop("arrived");
  ASSERT_TRUE(arrived.found()) << run.log;
  EXPECT_EQ(arrived.room(), room_of(duel)) << arrived.line();
  // Standing, not falling: the same height a second later, and well inside the room.
  const Report standing = run.stop("standing");
  EXPECT_EQ(standing.y(), arrived.y()) << standing.line();
  EXPECT_EQ(standing.field("move1"), "0") << standing.line();
  EXPECT_GT(std::atof(standing.field("at").c_str()), 64) << standing.line();
  // Walking right keeps to the room: no reload, no other room.
  EXPECT_EQ(run.stop("walked").room(), room_of(duel)) << run.stop("walked").line();
  EXPECT_EQ(room_loads(run.log), (std::vector<std::string>{room_of(duel)})) << run.log;
}

TEST_F(DemoRouteStartPoints, TheFireFightersPointEntersHisRoomWithHimThere) {
  const StartPoint& fire = row_of(53);
  Run run;
  start_at(run.script, fire.point);
  run.script.stop("arrived").hold(kRight, 60).wait(60).stop("fight");
  play(run);
  const Report arrived = run.stop("arrived");
  ASSERT_TRUE(arrived.found()) << run.log;
  EXPECT_EQ(arrived.room(), room_of(fire)) << arrived.line();
  EXPECT_EQ(arrived.field("health"), "100") << arrived.line();
  // Past x 672 he drops in: the boss is there and the room holds.
  const Report fight = run.stop("fight");
  EXPECT_EQ(fight.room(), room_of(fire)) << fight.line();
  EXPECT_NE(fight.field("enemies"), "0") << fight.line();
  EXPECT_EQ(count_of(room_loads(run.log), room_of(fire)), 1) << run.log;
}

// A scene key's number in the log's last "state" dump (its scene variables line); -1 when absent.
double last_scene_key(const std::string& log, const std::string& key) {
  const size_t line = log.rfind("Game state, scene variables:");
  if (line == std::string::npos) return -1;
  const size_t end = log.find('\n', line);
  const size_t at = log.find(" " + key + "=", line);
  return at == std::string::npos || at > end ? -1 : std::atof(log.c_str() + at + key.size() + 2);
}

// The storm (point 60): walking left past x 3840 plays the storm's first scene, whose end starts
// the brawler's second fight with his bar at 500, on the storm's floor level with the protagonist.
// Wrench swings bring him to his knees; Down beside him while he is down plants a seed (his
// first line), and with three seeds he runs to the middle and punches the glass, saying his
// line of three seeds; the fight then goes on, in one load of the room.
TEST_F(DemoRouteStartPoints, TheStormsBrawlerTakesThreeSeedsAndIsSentAtTheGlass) {
  const StartPoint& storm = row_of(60);
  Run run;
  start_at(run.script, storm.point);
  RouteScript& r = run.script;
  r.stop("storm_arrived").hold(kLeft, 120);
  // Swings and Down presses, turning every 165 passes to keep him in front.
  const long from = r.now();
  for (int step = 1; r.now() < from + 2900; ++step) {
    r.hold((r.now() / 165) % 2 == 0 ? kLeft : kRight, 8).tap(kWrench).wait(6).tap(kDown).wait(4);
    if (step == 16) r.stop("brawler_fight");
    if (step % 8 == 0 && step != 16) r.wait(1);
  }
  r.dump_state().stop("past_the_glass");
  play(run);
  const Report arrived = run.stop("storm_arrived");
  ASSERT_EQ(arrived.room(), room_of(storm)) << arrived.line() << run.log;
  const Report fight = run.stop("brawler_fight");
  ASSERT_TRUE(fight.found()) << run.log;
  EXPECT_NE(fight.field("npcs").find("1005:"), std::string::npos) << fight.line();
  EXPECT_NE(fight.field("boss_bar"), "none") << fight.line();
  const Report glass = run.stop("past_the_glass");
  EXPECT_NE(glass.field("npcs").find("1005:"), std::string::npos) << glass.line();
  EXPECT_NE(("," + glass.field("texts") + ",").find(",3182,"), std::string::npos) << "his line of three seeds: " << glass.line();
  EXPECT_GE(last_scene_key(run.log, "me-seeds"), 3);
  EXPECT_GE(last_scene_key(run.log, "me-glass"), 1);
  EXPECT_GT(std::atof(glass.field("health").c_str()), 0) << glass.line();
  EXPECT_EQ(glass.y(), arrived.y()) << "on the storm's floor: " << glass.line();
  EXPECT_EQ(count_of(room_loads(run.log), room_of(storm)), 1) << run.log;
}

}  // namespace
