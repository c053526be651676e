// The storm's way from a new game on the game binary, played as a player plays it: the keys of
// the walk to the brawler's shaft (it meets no enemy), then a player who answers what the screen
// shows (game/routes/support/play/live_play.h) through the shaft's fight and its three generators
// (shaft_walk.h), the lift, the storm's approach and the brawler's second fight
// (storm_brawler_keys.h), the save statue beyond the opened west wall, the beast (storm_beast.h)
// and the launch after it, in one run at the default difficulty; a death tries again at the last
// checkpoint the game saved (the shaft's arrival, the storm's approach, the statue), within three
// tries. Each stop's picture stays in the build folder (demo-route/walks-*.png).
//
// Tried and left: the fixed keys this walk and the fights after it had (a step of keys every 25
// passes, jumps at listed passes, the beast's rounds and jumps counted) won on their own seed
// only, and a game continued from the approach's checkpoint copied into a slot, which the game
// never writes.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/objects/kinds.h"
#include "game/objects/object_types.h"
#include "game/routes/support/play/live_play.h"
#include "game/routes/support/walks/new_game_walks.h"
#include "game/routes/support/play/pictures.h"
#include "game/routes/support/walks/shaft_walk.h"
#include "game/routes/support/play/slot_runs.h"
#include "game/routes/support/fights/storm_beast.h"
#include "game/routes/support/fights/storm_brawler_keys.h"
#include "runtime/scene/hashtable.h"

namespace storm_walk_test {

using namespace demo_route;
namespace fs = std::filesystem;

class DemoRouteStormWalk : public SlotRoute {};

double number(const Report& r, const char* field) { return std::atof(r.field(field).c_str()); }

// The storm's places: where the lift's door sets him down, the approach (the checkpoint and the
// first scene), the brawler's arena between its walls, the statue beyond its west wall, the beast's
// scene and the arena's west side that holds him once the beast fights.
constexpr double kStormArrivalX = 4000, kStormApproachX = 3840, kStormWestWall = 2528, kStormEastWall = 3808;
constexpr double kStormStatueX = 2420, kBeastSceneX = 1980, kBeastArenaLeft = 1216;
// The storm's first line (its scene's) and the brawler's seeds' lines: the first seed, the third
// to the fifth.
constexpr int kStormLine = 3132;
constexpr int kSeedLines[] = {3192, 3182, 3183, 3184, 3185};
constexpr double kSecondFightBar = 500;
// While the beast fights, the view is held with its middle on the beast's wall: what stands in
// the view lies less than its height below its top. Its body (kind -86) stands on the arena's
// ground line, y 576, and its cores (kind -85) are 800, 350 and 200 on the bar.
constexpr double kViewHeight = 720, kBeastGround = 576;
const std::vector<double> kBeastCores = {800, 350, 200};
constexpr double kClimbingBody = 800;
// The launch after the storm: what it holds him against (Left held through it and after it).
constexpr long kLaunchLeftHeld = 900;
// (a moment after he comes in, the room's cover lifted; the launch holds the view some 2 s).
constexpr double kLaunchFloor = 560;
constexpr long kLaunchCover = 20;

// The launch (house 20+) as a player with Left held through it and after it meets it: it holds
// him where he arrived, in the view on the room's floor, and once it has let him go the room's
// left side holds him in the room. (Come in from the storm, the room change's cover can stand
// over most of the launch's two seconds: then `seen_held` is false.)
void expect_the_launch_holds_him(const std::map<long, Report>& at, const std::vector<long>& reports, long launch_pass,
                                 const Report& left_side, bool seen_held = true) {
  const auto found = at.find(launch_pass);
  ASSERT_NE(found, at.end()) << "the launch was not reached";
  const Report& launch = found->second;
  ASSERT_EQ(launch.room(), "house 20+") << launch.line();
  EXPECT_EQ(launch.field("boss_bar"), "none") << launch.line();
  if (seen_held) {
    EXPECT_EQ(launch.field("cutscene"), "1") << "the launch holds the view: " << launch.line();
  }
  long held = 0;
  for (const long pass : reports) {
    const auto seen = at.find(pass);
    if (seen == at.end() || pass < launch_pass) continue;
    const Report& report = seen->second;
    EXPECT_EQ(report.room(), "house 20+") << report.line();
    EXPECT_EQ(report.y(), kLaunchFloor) << "on the room's floor: " << report.line();
    EXPECT_GE(report.view_x(), 0) << "in the view: " << report.line();
    if (report.in_scene()) {
      ++held;
      EXPECT_NEAR(feet_x(report), feet_x(launch), 2) << "Left walks him in the launch: " << report.line();
    }
  }
  if (seen_held) {
    EXPECT_GT(held, 0) << "the launch never held the view";
  }
  ASSERT_TRUE(left_side.found());
  EXPECT_EQ(left_side.room(), "house 20+") << left_side.line();
  EXPECT_NE(left_side.field("cutscene"), "1") << "the launch has let him go: " << left_side.line();
  EXPECT_LT(feet_x(left_side), 64) << "walked to the room's left side: " << left_side.line();
  EXPECT_GE(feet_x(left_side), 0) << "off the room's left side: " << left_side.line();
}

// The run, by room; a death sends the fights' players back to where the checkpoint stands.
struct StormRoute : LivePlayer {
  enum class Storm { to_the_fight, fight, fallen, to_the_statue, at_the_statue, to_the_beast, beast, over };
  long from = 0;
  Tries tries;
  shaft_walk::ShaftPlayer shaft;
  StormBrawlerPlayer brawler;
  StormBeastPlayer beast{kStormBeastArena};
  Storm storm = Storm::to_the_fight;
  bool statue_used = false, held_by_the_arena = false;
  std::string room;
  std::vector<long> reports;
  std::map<std::string, long> first_seen;
  std::map<std::string, int> deaths_in;
  int counted_deaths = 0;
  bool lift_held = false;
  long entered_lift = -1;
  long still_since = -1, statue_page = -1;
  long statue_down = -1, entered_launch = -1, launch = -1, launch_over = -1;

  void seen(Hands& h, const std::string& stop, long pass) {
    if (first_seen.count(stop) != 0) return;
    first_seen[stop] = pass;
    h.stop(stop);
  }
  void play(const Screen& s, Hands& h) override {
    if (s.pass() < from) return h.wait_until(from);
    if (s.pass() == from) {
      shaft_walk::ShaftPlayer::look(h);
      seen(h, "shaft_arrival", s.pass());
    }
    if (tries.on_death_screen(s, h)) {
      if (tries.deaths() > counted_deaths) {
        counted_deaths = tries.deaths();
        ++deaths_in[room];
      }
      // The fight of the room he died in starts again from its checkpoint.
      if (room == "house 18+") shaft = shaft_walk::ShaftPlayer();
      brawler = StormBrawlerPlayer();
      beast = StormBeastPlayer(kStormBeastArena);
      storm = statue_used ? Storm::to_the_beast : Storm::to_the_fight;
      return h.wait(5);
    }
    if (tries.out_of_tries() || s.pass() > from + 60000 || (launch_over > 0 && s.pass() > launch_over + 10)) return h.finish();
    if (s.room() != room) {
      room = s.room();
      if (room == "house 19+") {
        h.unlook(type_id::Effects);
        StormBrawlerPlayer::look(h);
        StormBeastPlayer::look(h);
      }
    }
    if (s.pass() % 10 == 0) {
      h.report();
      reports.push_back(s.pass());
    }
    h.wait(s.pass() % 2 == 0 ? 2 : 1);
    if (room == "house 18+") return shaft.play(s, h);
    if (room == "house 17+") return in_the_lift(s, h);
    if (room == "house 19+") return in_the_storm(s, h);
    if (room == "house 20+") return in_the_launch(s, h);
  }

  // The lift's scene holds him a moment (it comes a moment after he comes in); then Down at its
  // door, where he stands, to the storm.
  static constexpr long kLiftCover = 30, kLiftScene = 90;
  void in_the_lift(const Screen& s, Hands& h) {
    if (entered_lift < 0) entered_lift = s.pass();
    if (s.pass() >= entered_lift + kLiftCover) seen(h, "lift", s.pass());
    if (s.in_scene()) lift_held = true;
    if (s.in_scene() || (!lift_held && s.pass() < entered_lift + kLiftScene)) return h.release_all();
    h.tap(kDown);
    h.wait(20);
  }

  void in_the_storm(const Screen& s, Hands& h) {
    seen(h, "storm", s.pass());
    if (s.in_scene()) {
      if (storm == Storm::fallen) storm = Storm::to_the_statue;  // his closing scene
      return h.release_all();
    }
    const bool brawler_in_view = !s.sprites(type_id::N_Black2).empty();
    switch (storm) {
      case Storm::to_the_fight:
        if (s.boss_bar() > 0 && brawler_in_view) {
          storm = Storm::fight;
          seen(h, "storm_fight", s.pass());
          return brawler.play(s, h);
        }
        return h.hold_only({kLeft});
      case Storm::fight: {
        if (s.boss_bar() <= 0) {
          storm = Storm::fallen;
          seen(h, "fallen", s.pass());
          return h.release_all();
        }
        const std::vector<ShownSprite> figures = s.sprites(type_id::N_Black2);
        if (!figures.empty() && StormBrawlerPlayer::down(figures.front())) seen(h, "brawler_down", s.pass());
        return brawler.play(s, h);
      }
      case Storm::fallen:
        return h.release_all();
      case Storm::to_the_statue:
        // Through the opened west wall to the statue; standing there, Down: its page opens (the
        // pause page 15), and Return closes it.
        if (s.x() < kStormStatueX + 200) seen(h, "statue_ahead", s.pass());
        if (!walk_to(s, h, kStormStatueX, 16)) {
          still_since = -1;
          return;
        }
        if (still_since < 0) still_since = s.pass();
        if (s.pass() < still_since + 10) return;
        h.tap(kDown);
        statue_down = s.pass();
        storm = Storm::at_the_statue;
        seen(h, "statue", s.pass());
        return h.wait(10);
      case Storm::at_the_statue:
        if (s.page() == 15 || s.page() == 16) {
          if (!statue_used) statue_page = s.pass();
          statue_used = true;
        }
        if (!statue_used && s.pass() > statue_down + 60) {
          storm = Storm::to_the_statue;  // no page: Down again
          still_since = -1;
          return;
        }
        if (!statue_used || s.pass() < statue_page + 40) return;
        h.tap(kPause);
        storm = Storm::to_the_beast;
        return h.wait(40);
      case Storm::to_the_beast:
        if (s.boss_bar() > 0) {
          storm = Storm::beast;
          seen(h, "beast_risen", s.pass());
          return beast.play(s, h);
        }
        return h.hold_only({kLeft});
      case Storm::beast:
        if (beast.part() == StormBeastPlayer::Part::climber && s.boss_bar() < 0) {
          storm = Storm::over;
          return h.release_all();
        }
        if (beast.part() == StormBeastPlayer::Part::low_cores && !held_by_the_arena) {
          // Once core 1 has fallen, a walk left into the arena's west side, which holds him in the
          // held view, before the low cores.
          if (s.x() > kBeastArenaLeft + 40 && s.pass() < first_seen["beast_risen"] + 20000) {
            seen(h, "at_the_beast", s.pass());
            return h.hold_only({kLeft});
          }
          held_by_the_arena = true;
          seen(h, "held_by_the_arena", s.pass());
        }
        return beast.play(s, h);
      case Storm::over:
        return h.release_all();
    }
  }

  // The launch holds the view; Left held through it and after it.
  void in_the_launch(const Screen& s, Hands& h) {
    if (entered_launch < 0) entered_launch = s.pass();
    if (launch < 0 && s.y() == kLaunchFloor && s.pass() >= entered_launch + kLaunchCover &&
        (s.in_scene() || s.pass() >= entered_launch + 6 * kLaunchCover)) {
      launch = s.pass();
      seen(h, "launch", s.pass());
    }
    if (launch < 0 || s.pass() < launch + kLaunchLeftHeld) return h.hold_only({kLeft});
    if (launch_over < 0) launch_over = s.pass();
    h.release_all();
    seen(h, "launch_left_side", s.pass());
  }
};

// From a new game through the shaft, the lift and the storm at the default difficulty, as the
// screen shows them: on every storey of the shaft the fight's bar, the three gauges filled, door 19
// up to the lift; the lift's door into the storm, at x 4000; left past x 3840 the checkpoint, the
// storm's first line, and the brawler's second fight (his box and his bar at 500) between the
// arena's walls. Walking at him with the wrench throws him back dazed at half health, and Down
// beside him then plants a seed: with five (his lines for the first, the third to the fifth and
// for being full of seeds) he can fall below 200, and the wrench beats him. His closing scene
// opens the west wall; beyond it the statue saves a checkpoint, and past x 1980 the beast wakes.
// Its body stands in the view on the floor he walks, its first core falls to the shots from before
// its wall; walked left, he stays in the held view; the other cores fall one by one, the bar
// showing what they have left; their loss breaks it open, and its climbing body falls to the shots
// from below. The closing scene fills his health and ends in the room after the storm, whose
// launch holds him with Left held, and whose sides hold him once it has let him go. Each death
// (three tries at most) loads its checkpoint's room again.
TEST_F(DemoRouteStormWalk, FromANewGameTheShaftTheStormsBrawlerAndItsBeastAreWonAndTheLaunchHoldsHim) {
  RouteScript r;
  shaft_walk::into_the_shaft(r);
  StormRoute player;
  player.from = r.now();
  const LiveRun::Result run = play_live(r, player, player.from + 61000, "walks-");
  const std::string& out = run.log;
  const std::map<long, Report> at = reports(out);
  const auto stop = [&](const std::string& name) {
    return live_stop(run, at, name);
  };
  const auto shown_from = [&](const std::string& name) { return run.stops.count(name) ? run.stops.at(name) : 1L << 40; };
  RecordProperty("shaft_tries", player.deaths_in["house 18+"] + 1);
  RecordProperty("storm_tries", player.deaths_in["house 19+"] + 1);
  EXPECT_LT(player.tries.deaths(), Tries::kTries);
  ASSERT_EQ(stop("shaft_arrival").room(), "house 18+") << stop("shaft_arrival").line() << "\n" << out;
  EXPECT_EQ(player.shaft.charged_at().size(), 3u) << "the shaft's generators";
  const Report lift = stop("lift"), storm = stop("storm"), fight = stop("storm_fight");
  ASSERT_EQ(lift.room(), "house 17+") << lift.line();
  ASSERT_EQ(storm.room(), "house 19+") << storm.line();
  EXPECT_NEAR(feet_x(storm), kStormArrivalX, 8) << storm.line();
  EXPECT_TRUE(texts_shown(at, shown_from("storm")).count(kStormLine) != 0) << "the storm's scene";
  EXPECT_GT(feet_x(fight), kStormWestWall) << "between the arena's walls: " << fight.line();
  EXPECT_LT(feet_x(fight), kStormEastWall) << fight.line();
  EXPECT_EQ(number(fight, "boss_bar"), kSecondFightBar) << fight.line();
  EXPECT_EQ(npc_health(fight, kStormBrawler), kSecondFightBar) << "the brawler stands in the storm: " << fight.line();
  // The brawler: below 200 once full of seeds, his seeds' lines, fallen with his bar gone.
  double lowest = kSecondFightBar;
  for (const long pass : player.reports) {
    const auto seen = at.find(pass);
    if (seen == at.end() || pass < shown_from("storm_fight") || pass > shown_from("fallen")) continue;
    if (npc_health(seen->second, kStormBrawler) >= 0) lowest = std::min(lowest, npc_health(seen->second, kStormBrawler));
  }
  EXPECT_LT(lowest, 200) << "the health floor stays until he is full of seeds";
  const std::set<int> lines = texts_shown(at, shown_from("storm_fight"));
  for (const int line : kSeedLines) EXPECT_EQ(lines.count(line), 1u) << line;
  const Report fallen = stop("fallen");
  ASSERT_TRUE(fallen.found()) << "the brawler stood";
  EXPECT_TRUE(fallen.field("boss_bar") == "none" || fallen.field("boss_bar") == "0") << fallen.line();
  // The statue beyond the opened west wall saves the checkpoint, the storm's, with his fall kept
  // only as far as the story keeps it: the beast's scene plays again from it.
  const Report statue = stop("statue");
  ASSERT_TRUE(statue.found()) << "the statue was not reached";
  EXPECT_LT(feet_x(statue), kStormWestWall) << "through the opened west wall: " << statue.line();
  EXPECT_GT(feet_x(statue), kBeastSceneX) << statue.line();
  long before_the_statue = 0;
  for (const long pass : player.reports) {
    if (pass < player.statue_down) before_the_statue = pass;
  }
  const size_t statue_log = out.find("Input script: pass " + std::to_string(before_the_statue) + " ");
  ASSERT_NE(statue_log, std::string::npos);
  EXPECT_NE(out.find("Save ./data\\point", statue_log), std::string::npos) << "the statue saves no checkpoint";
  // The beast on the protagonist's floor, in the view: its body's height over his feet, and his
  // feet's height in the view, give its place there.
  const Report risen = stop("beast_risen"), shot = stop("at_the_beast"), held = stop("held_by_the_arena");
  ASSERT_TRUE(risen.found() && shot.found() && held.found()) << "the beast's fight";
  EXPECT_LT(feet_x(risen), kBeastSceneX) << risen.line();
  EXPECT_EQ(risen.field("boss_bar"), "1350") << "the beast wakes: " << risen.line();
  const std::optional<ReportedNpc> body = npc_in(shot, -86);
  ASSERT_TRUE(body.has_value()) << shot.line();
  EXPECT_EQ(body->y, kBeastGround) << shot.line();
  const double body_in_view = body->y - shot.y() + shot.view_y();
  EXPECT_GE(body_in_view, 0) << "the beast's body stands above the view: " << shot.line();
  EXPECT_LT(body_in_view, kViewHeight) << "the beast's body stands below the view: " << shot.line();
  const std::vector<double> cores_at_the_beast = kind_health(shot, -85);
  EXPECT_EQ(std::count_if(cores_at_the_beast.begin(), cores_at_the_beast.end(), [](double health) { return health > 0; }), 2)
      << "core 1 falls to the shots: " << shot.line();
  // The floor he stands on is drawn there, in front of the storm's backdrops: under the view's
  // left part (x 1276 to 1516 of the room) its earth is brown (far more red than blue) where the
  // storm's air above it is grey-blue, whatever light of the storm drifts over either.
  const Picture beast_picture(folder() / "at_the_beast.png");
  ASSERT_TRUE(beast_picture.full_size());
  const std::array<double, 3> floor = beast_picture.mean_colour({60, 620, 300, 700}), air = beast_picture.mean_colour({60, 150, 300, 250});
  EXPECT_GT((floor[0] - floor[2]) - (air[0] - air[2]), 40)
      << "no floor drawn under the beast's arena: floor " << floor[0] << "," << floor[1] << "," << floor[2] << " air " << air[0]
      << "," << air[1] << "," << air[2];
  // Walked left, the arena's west side holds him at the held view's left edge, in the view.
  EXPECT_GE(feet_x(held), kBeastArenaLeft) << held.line();
  EXPECT_GE(held.view_x(), 0) << "in the view: " << held.line();
  EXPECT_EQ(held.room(), "house 19+") << held.line();
  // The cores fall one by one, the bar showing what they have left; then the climbing body comes
  // and goes, and the closing scene holds him with his health full.
  std::vector<bool> cores_left(4, false);
  long climber_from = -1, climber_gone = -1, closing = -1;
  for (const long pass : player.reports) {
    const auto seen = at.find(pass);
    if (seen == at.end() || pass < shown_from("beast_risen") || seen->second.room() != "house 19+") continue;
    const Report& report = seen->second;
    const std::vector<double> cores = kind_health(report, -85), climber = kind_health(report, -87);
    if (climber_from < 0 && !cores.empty()) {
      cores_left[cores.size()] = true;
      if (report.field("boss_bar") != "none") {
        EXPECT_EQ(number(report, "boss_bar"), std::accumulate(cores.begin(), cores.end(), 0.0)) << report.line();
      }
    }
    if (climber_from < 0 && !climber.empty()) {
      climber_from = pass;
      EXPECT_TRUE(cores.empty()) << report.line();
      EXPECT_EQ(climber, std::vector<double>{kClimbingBody}) << report.line();
    }
    if (climber_from >= 0 && climber_gone < 0 && climber.empty()) climber_gone = pass;
    if (climber_gone >= 0 && closing < 0 && report.in_scene()) {
      closing = pass;
      EXPECT_EQ(number(report, "health"), 100) << "the closing scene fills his health: " << report.line();
    }
  }
  EXPECT_TRUE(cores_left[3] && cores_left[2] && cores_left[1]) << "the cores fell one by one";
  ASSERT_GT(climber_from, 0) << "the beast never broke open";
  ASSERT_GT(climber_gone, climber_from) << "the climbing body stood";
  EXPECT_GE(closing, climber_gone) << "the closing scene never held the protagonist";
  // The room after the storm: its launch holds him while Left is held, in the view on its floor,
  // and once it has let him go its left side holds him in the room.
  expect_the_launch_holds_him(at, player.reports, shown_from("launch"), stop("launch_left_side"), false);
  // The rooms: the walk's, the shaft's again for each death there, and the storm's for each after.
  std::vector<std::string> loads = room_loads(out);
  const long shaft_loads = std::count(loads.begin(), loads.end(), "house 18+");
  const long storm_loads = std::count(loads.begin(), loads.end(), "house 19+");
  EXPECT_EQ(shaft_loads + storm_loads, 2 + player.tries.deaths()) << out.substr(0, 0);
  loads.erase(std::unique(loads.begin(), loads.end()), loads.end());
  EXPECT_EQ(loads, (std::vector<std::string>{"house 29+", "house 30+", "house 36+", "house 18+", "house 17+", "house 19+", "house 20+"}));
  // The checkpoint the run leaves: the statue's, in the storm, where he stood at it, with the
  // storm's story before the beast's scene (its sequence at the first scene's step), so that a death
  // at the beast tries again at the statue and the beast's scene plays again.
  Hashtable point(0, 0, 0);
  ASSERT_TRUE(point.load((folder() / "data" / "point").string()));
  EXPECT_EQ(point.get_string("file"), "19+");
  EXPECT_NEAR(std::atof(point.get_string("position").c_str()), kStormStatueX, 40) << point.get_string("position");
  EXPECT_EQ(point.get_number("mad_black3"), 1);
}


// The launch from start point 61 (house 20+, at the default difficulty): Left held from the
// arrival on, through the launch and after it; the launch holds him, and then the room's left side.
struct LeftThroughTheLaunch : LivePlayer {
  long from = 0, entered = -1, launch = -1, over = -1;
  std::vector<long> reports;
  void play(const Screen& s, Hands& h) override {
    if (s.pass() < from) return h.wait_until(from);
    if (over > 0) return h.finish();
    if (s.pass() % 10 == 0) {
      h.report();
      reports.push_back(s.pass());
    }
    h.wait(s.pass() % 2 == 0 ? 2 : 1);
    if (entered < 0 && s.room() == "house 20+") entered = s.pass();
    if (launch < 0 && entered >= 0 && s.y() == kLaunchFloor && s.in_scene() && s.pass() >= entered + kLaunchCover) {
      launch = s.pass();
      h.stop("launch");
    }
    if (launch < 0 || s.pass() < launch + kLaunchLeftHeld) return h.hold_only({kLeft});
    over = s.pass();
    h.release_all();
    h.stop("launch_left_side");
  }
};

TEST_F(DemoRouteStormWalk, TheLaunchAfterTheStormHoldsHimAndThenItsLeftSide) {
  RouteScript r;
  start_at_point(r, 61);
  LeftThroughTheLaunch player;
  player.from = r.now() - kPointArrival;
  const LiveRun::Result run = play_live(r, player, player.from + kLaunchLeftHeld + 200, "walks-point61-");
  const std::map<long, Report> at = reports(run.log);
  const auto stop = [&](const std::string& name) {
    return live_stop(run, at, name);
  };
  ASSERT_EQ(run.stops.count("launch"), 1u);
  expect_the_launch_holds_him(at, player.reports, run.stops.at("launch"), stop("launch_left_side"));
  EXPECT_EQ(room_loads(run.log), std::vector<std::string>{"house 20+"});
}

}  // namespace storm_walk_test
