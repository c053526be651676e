// Room edges and rooms that must hold on the game binary, walked with a player's keys from where a
// player starts: start points 16 (the village square by day), 9 (the shock machine), 67 (the
// final battle's first entry) and 68 (the nightmare), and a new game through the jumps room's door at x 1075 (the
// mass-attack fighters) and through the sixth and the villager's rooms (the sniper duel). A side
// of a room with no room beyond keeps the protagonist in the room (the room is not loaded again,
// the fight stays), and the sniper duel's room, entered by its door, shows its floor and lets the
// pause menu open; walked on into its meeting, it saves a checkpoint there. Each run is a few
// hundred passes past its start.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "game/routes/support/play/live_play.h"
#include "game/routes/support/walks/new_game_walks.h"
#include "game/routes/support/play/slot_runs.h"
#include "runtime/scene/hashtable.h"

namespace room_edges_test {

using namespace demo_route;

class DemoRouteRooms : public SlotRoute {
 public:
  // Runs the script; returns the log.
  std::string play(const RouteScript& route) {
    std::ofstream(folder() / "route.txt") << route.text();
    std::string out;
    const long quit = route.now() + 5;
    EXPECT_EQ(run_game(script_run("route.txt", quit), out,
                       kRouteTimeLimit),
              0)
        << out;
    return out;
  }

  // Whether the stop's picture shows more than one colour.
  bool picture_shows_something(const std::string& stop) { return has_several_colours(folder() / (stop + ".png")); }
};

struct Edge {
  const char* room;                       // "area room"
  std::vector<std::string> way = {};      // the rooms the way there enters before it
  int held_x = 0;                         // where the room's side holds the protagonist's feet
  int side = 0;                           // -1 the left side, 1 the right
};

// The run's log and the passes of its stops "entered", "walked" and "standing".
struct EdgeRun {
  std::string log;
  long entered = -1, walked = -1, standing = -1;
};

// The checks of a walk to a room's side: the room is not loaded again after "entered", the
// protagonist reaches the side and stays on the room's side of it, no room change is pending or
// refused and the enemies the room had are still there.
void expect_edge_held(DemoRouteRooms& test, const Edge& edge, const EdgeRun& run) {
  const std::string& log = run.log;
  const std::string room = edge.room;
  const size_t settled = log.find("Input script: pass " + std::to_string(run.entered) + " ");
  ASSERT_NE(settled, std::string::npos) << log;
  const std::vector<std::string> before = room_loads(log.substr(0, settled));
  ASSERT_GT(before.size(), edge.way.size()) << log;
  EXPECT_EQ(std::vector<std::string>(before.begin(), before.begin() + long(edge.way.size())), edge.way) << log;
  for (size_t i = edge.way.size(); i < before.size(); ++i) EXPECT_EQ(before[i], room) << log;
  EXPECT_EQ(room_loads(log.substr(settled)), std::vector<std::string>{}) << "loaded again at the side: " << room << "\n" << log;
  EXPECT_EQ(log.find("Room change refused"), std::string::npos) << "the side is walked out of: " << room;
  const std::map<long, Report> at = reports(log);
  const auto stop = [&](long pass) {
    const auto found = at.find(pass);
    return found == at.end() ? Report() : found->second;
  };
  const Report entered = stop(run.entered), walked = stop(run.walked), standing = stop(run.standing);
  ASSERT_TRUE(entered.found() && walked.found() && standing.found()) << log;
  for (const Report& r : {entered, walked, standing}) {
    EXPECT_EQ(r.room(), room) << r.line();
    EXPECT_GE(feet_x(r), 0) << r.line();
    EXPECT_LE(feet_x(r), 1280 * 3) << r.line();
    EXPECT_EQ(r.field("newpause"), "0") << r.line();
  }
  EXPECT_LT(std::abs(feet_x(walked) - edge.held_x), 20) << "walked to the side: " << walked.line();
  EXPECT_EQ(standing.field("enemies"), entered.field("enemies")) << standing.line();
  // A fight may knock him back into the room, never out past the side.
  EXPECT_LE((feet_x(standing) - edge.held_x) * edge.side, 0) << "the protagonist stays inside the side: " << standing.line();
  EXPECT_TRUE(test.picture_shows_something("standing")) << room;
}

// A player's keys into a room and on to its side: the way there (a start point or a new game's
// walk) up to the stop "entered", once the room has settled (its entry scenes played), then a walk
// into the side; the stops "walked" (30 passes after the last key) and "standing" (40 more) follow.
void expect_edge_holds(DemoRouteRooms& test, const Edge& edge, RouteScript& route) {
  route.wait(30).stop("walked").wait(40).stop("standing");
  expect_edge_held(test, edge, {test.play(route), route.pass_of("entered"), route.pass_of("walked"), route.pass_of("standing")});
}

// Where a fight goes on in the room, a walk to its side as a player walks it: from the pass after
// "entered", the side's key held until the side has held him 30 passes running with the key down
// (his feet not moving; a fighter's blow that knocks him back only starts that again), then the
// stop "walked", the key let go, and "standing" 40 passes later.
class SideWalker : public LivePlayer {
 public:
  SideWalker(long from, int side) : from_(from), side_(side) {}
  void play(const Screen& s, Hands& h) override {
    constexpr long kHeld = 30, kStanding = 40;
    if (s.pass() < from_) return h.wait_until(from_);
    if (walked_at_ >= 0) {
      if (s.pass() < walked_at_ + kStanding) return h.wait_until(walked_at_ + kStanding);
      if (standing_) return h.finish();
      h.stop("standing");
      standing_ = true;
      return h.wait(5);
    }
    if (s.x() != last_x_) still_from_ = s.pass();
    last_x_ = s.x();
    h.press(side_ < 0 ? kLeft : kRight);
    if (s.pass() - still_from_ >= kHeld) {
      h.release_all();
      h.stop("walked");
      walked_at_ = s.pass();
    }
    h.wait(1);
  }

 private:
  long from_;
  int side_;
  long still_from_ = 0, walked_at_ = -1;
  double last_x_ = -1;
  bool standing_ = false;
};

// Edges that once loaded their room again and again. (The bridge's left edge is not walked here:
// its entry scene and fight hold the protagonist far longer than a short run.)

// Start point 16, the square by day (point 1's night walls the square at x 960 for its boss's
// introduction): from the arrival at x 120, right to the room's right edge (x 1280), where the
// edge wall stops his feet at x 1232.
TEST_F(DemoRouteRooms, TheVillageSquaresRightEdgeHolds) {
  RouteScript r;
  start_at_point(r, 16);
  r.wait(30).stop("entered").hold(kRight, 160);
  expect_edge_holds(*this, {"blocky 12+", {}, 1232, 1}, r);
}

// A new game over the jumps room's tall wall to its door at x 1075, into the mass-attack arena
// (house 27+), arrived at x 1400 as the fight starts: its walls (x 960 and 2240) hold the room's
// sides until the fighters are beaten, so walking left (again after a fighter's knock) his feet
// stop at x 1024, before the room is loaded again or left.
TEST_F(DemoRouteRooms, TheMassAttackArenasLeftEdgeHolds) {
  RouteScript r;
  to_jumps_room_door(r, jumps_room_door::kMassArena).until(at_jumps_room_door(jumps_room_door::kMassArena));
  r.tap(kDown).wait(kThroughADoor).wait(30).stop("entered");
  SideWalker player(r.now() + 1, -1);
  const LiveRun::Result run = play_live(r, player, r.now() + 1500);
  ASSERT_EQ(run.stops.count("standing"), 1u) << "the side never held him\n" << run.log;
  expect_edge_held(*this, {"house 27+", {"house 29+", "house 30+"}, 1024, -1},
                   {run.log, r.pass_of("entered"), run.stops.at("walked"), run.stops.at("standing")});
}

// Start point 67, the final battle's first entry: arrived at its door (x 1800), its opening lets
// him go; the battle's arena holds the room's left side, his feet stopping at x 544 (the room's
// own wall at x 0 lies beyond it, and the battle's end carries him home).
TEST_F(DemoRouteRooms, TheFinalBattlesLeftEdgeHolds) {
  RouteScript r;
  start_at_point(r, 67);
  r.wait(60).stop("entered").hold(kLeft, 180);
  expect_edge_holds(*this, {"descent 10+", {}, 544, -1}, r);
}

// Walked off, the room came back with a second machine built over the first; and while its fight
// held the view, walking right past the view's side (x 2560, when the room was three screens wide)
// loaded it again. Start point 9: from the arrival (x 200) right through the walk-in's scene to
// the edge wall, which stops his feet at x 2512.
TEST_F(DemoRouteRooms, TheShockMachinesRightEdgeHolds) {
  RouteScript r;
  start_at_point(r, 9);
  r.wait(30).stop("entered").hold(kRight, 400);
  expect_edge_holds(*this, {"vesh 29+", {}, 2512, 1}, r);
}

// Start point 68, the nightmare's room (house 22+): from the bed at x 488, where the dream's first
// stage has put him, left while the dream goes on: the dream's arena wall (its inner face at x 288)
// stops him, his whole body in the view, and the room's own side walls stand beyond it for when
// the end scene takes the arena's down (he used to walk off the room's side, stand half out of
// the view at x 18 and be put back again and again, the room loaded anew each time).
TEST_F(DemoRouteRooms, TheNightmaresLeftEdgeHolds) {
  RouteScript r;
  start_at_point(r, 68);
  r.wait(100).stop("entered").down(kLeft);
  watch(r, 150);
  r.wait(150).up(kLeft).stop("standing");
  const std::string log = play(r);
  const std::map<long, Report> at = reports(log);
  ASSERT_EQ(at_stop(at, r, "entered").room(), "house 22+") << log;
  for (const auto& [pass, report] : at) {
    if (pass < r.pass_of("entered")) continue;
    EXPECT_EQ(report.room(), "house 22+") << report.line();
    EXPECT_EQ(report.field("newpause"), "0") << "no room change: " << report.line();
    EXPECT_GE(feet_x(report), 40) << "inside the room's side, his body in the view: " << report.line();
  }
  const double held_at = feet_x(at_stop(at, r, "standing"));
  EXPECT_GE(held_at, 288) << at_stop(at, r, "standing").line();
  EXPECT_LT(held_at, 340) << "stopped by the arena's wall: " << at_stop(at, r, "standing").line();
  EXPECT_EQ(room_loads(log), std::vector<std::string>{"house 22+"}) << "loaded again at the side";
  EXPECT_TRUE(picture_shows_something("standing"));
}

// From a new game through the sixth room to the villager's door at x 1560, into the sniper duel's
// room: entered once, the view on the floor where the protagonist arrives (not a black screen),
// the sniper made, and the pause menu opens there. Closed again, a walk right starts the meeting's
// scene, which saves a checkpoint in the duel's room: a death in the duel starts again there.
TEST_F(DemoRouteRooms, TheSniperDuelsRoomIsEnteredOnceAndPlays) {
  RouteScript r;
  through_villagers_door(r, villagers_room_door::kSniper);
  r.wait(150).stop("duel").wait(60).stop("duel_later");
  r.tap(kPause).wait(40).stop("pause");
  r.tap(kPause).wait(40);
  into_the_sniper_duels_meeting(r).stop("meeting");
  const std::string log = play(r);
  EXPECT_EQ(room_loads(log), (std::vector<std::string>{"house 29+", "house 34+", "house 40+", "house 6+"})) << log;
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
  const Report meeting = at_stop(at, r, "meeting");
  EXPECT_EQ(meeting.field("cutscene"), "1") << "the meeting's scene: " << meeting.line();
  Hashtable point(0, 0, 0);
  ASSERT_TRUE(point.load((folder() / "data" / "point").string()));
  EXPECT_EQ(point.get_string("file"), "6+");
}

}  // namespace
