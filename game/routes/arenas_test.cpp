// Three fight rooms of the demo on the game binary, each from a new game and the doors a player
// takes to it (the villager's room's doors, or the jumps room's and the lifts room's), with a
// player's keys: the content each fight needs is there and does what the fight expects of it, and
// each room loads once on the way. The pictures of the stops stay
// in the build folder (demo-route/) and none is a single flat colour.

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/objects/kinds.h"
#include "game/objects/object_types.h"
#include "game/routes/support/fights/blocker_fight.h"
#include "game/routes/support/walks/fortress_play.h"
#include "game/routes/support/play/live_play.h"
#include "game/routes/support/walks/new_game_walks.h"
#include "game/routes/support/walks/shaft_walk.h"
#include "game/routes/support/play/slot_runs.h"

namespace arenas_test {

using namespace demo_route;

constexpr int kBombs = SDLK_v;

double number(const Report& r, const char* field) { return std::atof(r.field(field).c_str()); }

// The game's state reported in the log at the script's pass, without a picture.
void report(RouteScript& r) { r.at(r.now(), "report"); }

// The value of a key in the last "Game state, scene variables" line of a log ("" when absent).
std::string scene_variable(const std::string& log, const std::string& key) {
  const std::string marker = "Game state, scene variables: ";
  const size_t line = log.rfind(marker);
  if (line == std::string::npos) return {};
  const std::string text = log.substr(line, log.find('\n', line) - line);
  const size_t at = text.find(" " + key + "=");
  if (at == std::string::npos) return {};
  const size_t from = at + key.size() + 2;
  return text.substr(from, text.find(' ', from) - from);
}

class DemoRouteArenas : public SlotRoute {};

// The npc of a kind in a report's list ("kind:health@x:y,..."): its y, or 0 when it is not there.
double npc_y(const Report& r, int kind) {
  const std::optional<ReportedNpc> n = npc_in(r, kind);
  return n ? n->y : 0;
}

// The blocker's arena "veldrane" "33+" from its door: its scene walks the protagonist to the gate
// at x 1920, and a running jump left over the pit (spikes line both its ends) brings the blocker
// in from x 672, its bar with its 550. Jumping back right, he is followed: the blocker walks at
// him, reaches the pit and falls in, its box (kind 624) and shield (623) at the pit's floor, y 560,
// below the line of 490 from which its trap counts; it stays there. The way there from a new game
// (the fortress run through past its soldiers, door 10 and the gate room's door 12) and the jumps are a player's, answering
// the screen (support/walks/fortress_play.h, support/fights/blocker_fight.h).
TEST_F(DemoRouteArenas, TheBlockerWalkingAtTheProtagonistFallsIntoThePitOfItsTrap) {
  struct ToThePit : LivePlayer {
    FortressWalk walk{steps_through_the_villagers_door(280)};
    FortressCrossing crossing{false};
    BlockerFight fight;
    long arrived = -1, lured = -1;
    std::vector<long> watched;
    void play(const Screen& s, Hands& h) override {
      if (!walk.play(s, h) || !crossing.play(s, h)) return;
      if (arrived < 0 && s.in_play() && s.room() == "veldrane 33+" && s.in_scene()) {
        arrived = s.pass();
        h.stop("blocker_arrival");
      }
      if (lured < 0) {
        if (s.boss_bar() > 0 && fight.bars().empty()) h.stop("blocker_entrance");
        fight.play(s, h);
        if (fight.lured()) {
          lured = s.pass();
          h.release_all();
        }
        return;
      }
      if (watched.size() < 10) {
        h.report();
        watched.push_back(s.pass());
        return h.wait(60);
      }
      if (stopped) return h.finish();
      h.stop("blocker_in_pit");
      stopped = true;
      h.wait(6);
    }
    bool stopped = false;
  };
  RouteScript r;
  start_new_game(r);
  ToThePit player;
  const LiveRun::Result run = play_live(r, player, 8000);
  const std::map<long, Report> at = reports(run.log);
  const auto stop = [&](const char* name) {
    return live_stop(run, at, name);
  };
  const Report arrival = stop("blocker_arrival");
  ASSERT_EQ(arrival.room(), "veldrane 33+") << arrival.line() << "\n" << run.log;
  const Report entrance = stop("blocker_entrance");
  EXPECT_EQ(entrance.field("boss_bar"), "550") << entrance.line();
  ASSERT_EQ(player.watched.size(), 10u) << run.log;
  // Once it has fallen in, it stays: every later report has it below the line.
  bool fallen = false;
  for (const long pass : player.watched) {
    ASSERT_EQ(at.count(pass), 1u) << pass;
    const Report seen = at.at(pass);
    if (npc_y(seen, 624) > 490) fallen = true;
    if (fallen) {
      EXPECT_GT(npc_y(seen, 624), 490) << "it climbed out: " << seen.line();
    }
  }
  const Report in_pit = stop("blocker_in_pit");
  EXPECT_GT(npc_y(in_pit, 624), 490) << in_pit.line();
  EXPECT_GT(npc_y(in_pit, 623), 490) << "its shield with it: " << in_pit.line();
  EXPECT_EQ(room_loads(run.log),
            (std::vector<std::string>{"house 29+", "house 34+", "house 40+", "veldrane 31+", "veldrane 32+", "veldrane 33+"}))
      << "a room loaded again";
}

// The sniper duel's room "house" "6+", through door 5 of the villager's room: walking right past
// x 1248 starts the meeting's scene, which shows the duel's bar (3400) and holds the view on the
// ledge (x 1280 to 2560). The two planks left of the ledge, inside that view, take the
// protagonist up from the low floor (y 1820) a jump at a time, and a last jump with Right held
// lands him on the ledge (y 1424) beside the sniper and its target box; the room loads once.
TEST_F(DemoRouteArenas, TwoPlanksInsideTheDuelsViewLeadUpToTheSnipersLedge) {
  RouteScript r;
  through_villagers_door(r, villagers_room_door::kSniper).wait(150).stop("duel_arrival");
  r.hold(kRight, 230).wait(300).stop("duel_bar");
  r.hold(kJump, 14).wait(40);
  report(r);
  const long lower_plank = r.now();
  r.hold(kRight, 8).hold(kJump, 14).wait(40);
  report(r);
  const long upper_plank = r.now();
  r.hold(kRight, 20).down(kRight).hold(kJump, 14).wait(30).up(kRight).wait(70).stop("duel_ledge");
  const std::string out = play(r, "");
  const std::map<long, Report> at = reports(out);
  const Report arrival = at.count(r.pass_of("duel_arrival")) ? at.at(r.pass_of("duel_arrival")) : Report();
  ASSERT_EQ(arrival.room(), "house 6+") << arrival.line() << "\n" << out;
  EXPECT_EQ(arrival.y(), 1820) << arrival.line();
  EXPECT_EQ(at.at(r.pass_of("duel_bar")).field("boss_bar"), "3400") << at.at(r.pass_of("duel_bar")).line();
  EXPECT_EQ(at.at(lower_plank).y(), 1688) << "on the lower plank: " << at.at(lower_plank).line();
  EXPECT_EQ(at.at(upper_plank).y(), 1556) << "on the upper plank: " << at.at(upper_plank).line();
  const Report ledge = at.at(r.pass_of("duel_ledge"));
  EXPECT_EQ(ledge.y(), 1424) << ledge.line();
  EXPECT_GE(number(ledge, "at"), 1560) << "on the ledge, right of its left end: " << ledge.line();
  EXPECT_EQ(room_loads(out), (std::vector<std::string>{"house 29+", "house 34+", "house 40+", "house 6+"})) << "a room loaded again";
}

// The brawler's shaft "house" "18+" from its door on the top storey, played by what the screen
// shows (shaft_walk.h): walking in past x 780 plays the arena's scene, which walks the protagonist
// to x 864, where he drops through the opening to the middle storey, and starts the fight (his bar,
// 750). On through the next opening (Down lets go of its edge) to the bottom storey, where the
// three generators stand and where the brawler comes down after him: at each, a wrench swing
// facing its bolt locks on and Z turns it until its gauge stands full. With all three on, the
// shaft's elevator is charged ("charged_vator", which counts 50 ticks up to its sound), and the
// room has loaded once. On every storey the view holds him: each report in the shaft has his feet
// inside the view, also as he walks on right along the bottom storey to the side of the room the
// view shows, and back left to its left side, which the charge lets him walk off: no room lies
// beyond, and the side holds him (the room is not loaded again) while the ally has run off
// through it. A death (the brawler's blows) tries again at the shaft's arrival, which saves.
struct ShaftAndItsSides : LivePlayer {
  long from = 0;
  shaft_walk::ShaftPlayer shaft;
  Tries tries;
  std::vector<long> reports;
  long charged = -1, right_until = -1, at_the_side = -1, left_until = -1;
  void play(const Screen& s, Hands& h) override {
    if (s.pass() < from) return h.wait_until(from);
    if (s.pass() == from) {
      shaft_walk::ShaftPlayer::look(h);
      h.look(type_id::N_Pimbrel);
    }
    if (tries.on_death_screen(s, h)) {
      // Tried again at the shaft's arrival: the generators stand uncharged again.
      shaft = shaft_walk::ShaftPlayer();
      charged = right_until = at_the_side = left_until = -1;
      return h.wait(5);
    }
    if (tries.out_of_tries() || s.pass() > from + 20000) return h.finish();
    if (s.room() == "house 18+" && s.pass() % 10 == 0) {
      h.report();
      reports.push_back(s.pass());
    }
    h.wait(s.pass() % 2 == 0 ? 2 : 1);
    if (!shaft.charged()) return shaft.play(s, h);
    if (charged < 0) {
      charged = s.pass();
      h.stop("shaft_charged");
    }
    // Right along the bottom storey, past where the view's reach ends (x 1920), for 450 passes at
    // most; then all the way left, to the room's left side (x 56): once the elevator is
    // charged the room lets him walk off it, but no room lies beyond; the side holds him (the
    // brawler's blows knock him about on the way), and the ally has run off through it.
    if (right_until < 0) {
      if (s.x() < 1880 && s.pass() < charged + 450) return h.hold_only({kRight});
      if (s.y() != shaft_walk::kStoreys[2]) return h.release_all();  // knocked up: down first
      right_until = s.pass();
      h.release_all();
      return h.stop("right_side");
    }
    if (left_until < 0) {
      // There he waits, Left held, for the ally, who runs off through the side, to be gone from
      // the room (its figure wholly past the side, x 0), some seconds at most.
      bool ally_in_view = false;
      for (const ShownSprite& ally : s.sprites(type_id::N_Pimbrel)) ally_in_view = ally_in_view || ally.right > 0;
      if (at_the_side < 0 && s.x() <= 56) at_the_side = s.pass();
      if (s.x() > 56 || s.y() != shaft_walk::kStoreys[2] || (ally_in_view && s.pass() < at_the_side + 400)) {
        return h.hold_only({kLeft});
      }
      left_until = s.pass();
      h.release_all();
      h.dump_state();
      return h.stop("left_side");
    }
    if (s.pass() > left_until + 10) h.finish();
  }
};

TEST_F(DemoRouteArenas, OnEveryStoreyTheViewHoldsHimAndThreeGeneratorsChargeTheBrawlersElevator) {
  RouteScript r;
  shaft_walk::into_the_shaft(r).stop("shaft_arrival");
  ShaftAndItsSides player;
  player.from = r.now();
  const LiveRun::Result run = play_live(r, player, player.from + 21000);
  const std::string& out = run.log;
  const std::map<long, Report> at = reports(out);
  const Report arrival = at_stop(at, r, "shaft_arrival");
  ASSERT_EQ(arrival.room(), "house 18+") << arrival.line() << "\n" << out;
  ASSERT_GT(player.left_until, 0) << "the generators were not all turned: " << player.shaft.charged_at().size() << " of 3";
  RecordProperty("tries", player.tries.deaths() + 1);
  EXPECT_LT(player.tries.deaths(), Tries::kTries);
  // The fight's bar on the middle storey, and the bottom storey reached.
  bool fight = false, bottom = false;
  std::set<double> storeys_seen;
  for (const long pass : player.reports) {
    const auto seen_at = at.find(pass);
    if (seen_at == at.end()) continue;
    const Report& seen = seen_at->second;
    if (seen.room() != "house 18+") continue;
    fight = fight || (seen.y() == shaft_walk::kStoreys[1] && seen.field("boss_bar") == "750");
    bottom = bottom || seen.y() == shaft_walk::kStoreys[2];
    // The view: his feet inside it on each storey he stands on, from the top one to the bottom.
    EXPECT_GE(seen.view_x(), 0) << "left of the view: " << seen.line();
    EXPECT_LE(seen.view_x(), 1280) << "right of the view: " << seen.line();
    EXPECT_GE(seen.view_y(), 0) << "above the view: " << seen.line();
    EXPECT_LE(seen.view_y(), 720) << "below the view: " << seen.line();
    for (const double floor : shaft_walk::kStoreys) {
      if (seen.y() == floor) storeys_seen.insert(floor);
    }
  }
  EXPECT_TRUE(fight) << "the fight's bar (750) on the middle storey";
  EXPECT_TRUE(bottom) << "on the bottom storey";
  // The room places the brawler, where his fight starts him.
  EXPECT_EQ(out.find("placed no N_Black2"), std::string::npos) << "the brawler's room placed no N_Black2";
  EXPECT_EQ(storeys_seen.size(), std::size(shaft_walk::kStoreys)) << "a storey he stood on went unreported";
  const Report right_side = at.at(run.stops.at("right_side"));
  EXPECT_EQ(right_side.y(), 2000) << "still on the bottom storey: " << right_side.line();
  EXPECT_GT(feet_x(right_side), 1800) << "walked right: " << right_side.line();
  const Report left_side = at.at(run.stops.at("left_side"));
  EXPECT_EQ(left_side.room(), "house 18+") << left_side.line();
  EXPECT_EQ(left_side.y(), 2000) << "on the bottom storey: " << left_side.line();
  EXPECT_LT(feet_x(left_side), 64) << "walked to the left side: " << left_side.line();
  EXPECT_FALSE(npc_in(left_side, npc_kind::bomb_ally).has_value()) << "the ally has left: " << left_side.line();
  const std::string charged = scene_variable(out, "charged_vator");
  ASSERT_FALSE(charged.empty()) << "the elevator is not charged";
  EXPECT_GE(std::atof(charged.c_str()), 50) << charged;
  std::vector<std::string> loads = {"house 29+", "house 30+", "house 36+", "house 18+"};
  for (int death = 0; death < player.tries.deaths(); ++death) loads.push_back("house 18+");
  EXPECT_EQ(room_loads(out), loads) << "a room loaded again";
}

}  // namespace
