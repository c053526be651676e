// The sword boss won on the game binary as a player wins him, at the default difficulty: the lunch
// room's scene hands the party over to the sword ally and sends him along Harrik's path to the
// boss's room, whose arrival saves a checkpoint and starts the fight; the ally answers each attack
// by the wind-up the boss shows (game/routes/support/fights/sword_boss_play.h), twelve sword hits beat
// him, the closing scene plays and the room hands the protagonist on to house 10+. From start
// point 56 (the lunch room's door), and from a new game's walk (the villager's door 11, the storm
// fortress's door 14 into the lunch room) in the same run. Every seed tried won on the first try
// (the ally's health at worst 49 of 100); a player's wait for the closing scene and the room after
// it is part of the run.
//
// Tried and not kept: the old timetable of 25 answers at fixed passes, found on one seed, whose
// ally died off it with the bar at 520; answering the low knife from 140 px (a jump that late
// leaves him in its path as it arrives) and standing up as the gun is lowered (its last shots are
// still on their way: the crouch lasts until they have passed).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/routes/support/walks/new_game_walks.h"
#include "game/routes/support/play/point_runs.h"
#include "game/routes/support/play/slot_runs.h"
#include "game/routes/support/fights/sword_boss_play.h"

namespace sword_boss_won_test {

using namespace demo_route;

class DemoRouteSwordBossWon : public SlotRoute {};

// The effects' frame of the alert mark.
constexpr int kAlertMarkFrame = 33;

// The taunts the boss says after a hit (texts 3087 to 3102).
bool is_taunt(int text) { return text >= 3087 && text <= 3102; }

// The sword boss's fight as the player plays it, with what the test checks: each fall of the bar
// in the room (the try it came in), the ally's lowest health, where a taunt's words stand beside
// the boss, and the stops of the run's pictures.
class WatchedSwordFight : public SwordBossPlayer {
 public:
  struct Fall {
    int tried;  // the deaths before it
    long pass;
    double from, to;
  };
  std::vector<Fall> falls;
  double lowest_health = 100;
  bool taunt_seen = false, taunt_over_him = false;
  // The alert mark's shows (each a run of passes it is drawn in), and those of them that stood
  // off his head or out of the view on some pass.
  int marks = 0, marks_off = 0;
  Screen arrival, home;

  void play(const Screen& s, Hands& h) override {
    if (s.pass() >= from) watch(s, h);
    SwordBossPlayer::play(s, h);
  }

 private:
  double bar_ = -1;
  long taunt_from_ = -1;
  bool marked_ = false, mark_off_ = false;

  // The yellow "!" the boss winds each attack up under (the effects' frame 33): while it shows,
  // whether it stands inside the view, above his head and across his middle.
  void watch_mark(const Screen& s) {
    const std::vector<ShownSprite> boss = s.sprites(type_id::N_Gorwin);
    std::optional<ShownSprite> mark;
    for (const ShownSprite& e : s.sprites(type_id::Effects)) {
      if (e.animation == "Default" && e.frame == kAlertMarkFrame) mark = e;
    }
    if (!mark || boss.empty()) {
      marked_ = false;
      return;
    }
    if (!marked_) {
      ++marks;
      mark_off_ = false;
    }
    marked_ = true;
    const bool in_view = mark->left >= s.view_left() && mark->right <= s.view_left() + kViewWidth && mark->top >= s.view_top();
    const bool over = mark->top < boss[0].top && mark->left < boss[0].x && mark->right > boss[0].x;
    if (in_view && over) return;
    if (!mark_off_) ++marks_off;
    mark_off_ = true;
  }

  void watch(const Screen& s, Hands& h) {
    if (s.pass() == from) h.look(type_id::TextBoxPiece);
    if (s.in_play() && s.room() == "house 10+" && !home.in_play()) home = s;
    if (!s.in_play() || s.room() != kSwordBossRoom) return;
    if (!arrival.in_play() && s.boss_bar() > 0) {
      arrival = s;
      h.stop("arrived");
    }
    lowest_health = std::min(lowest_health, s.health());
    const double bar = s.boss_bar();
    if (bar >= 0 && bar_ >= 0 && bar < bar_) falls.push_back({tries.deaths(), s.pass(), bar_, bar});
    if (bar >= 0) bar_ = bar;
    if (bar == 0 && beaten < 0) h.stop("won");
    watch_mark(s);
    // A taunt, once its words are laid out: where they stand against the boss.
    bool taunting = false;
    for (int text : s.texts()) taunting = taunting || is_taunt(text);
    if (!taunting || taunt_seen) return;
    if (taunt_from_ < 0) taunt_from_ = s.pass();
    if (s.pass() < taunt_from_ + 40) return;
    taunt_seen = true;
    h.stop("taunt");
    const std::vector<ShownSprite> boss = s.sprites(type_id::N_Gorwin);
    if (boss.empty()) return;
    double left = 1e9, right = -1e9, lowest = -1e9;
    for (const ShownSprite& glyph : s.sprites(type_id::TextBoxPiece)) {
      if (glyph.y < 200) continue;  // the area's banner, under the HUD
      left = std::min<double>(left, glyph.left);
      right = std::max<double>(right, glyph.right);
      lowest = std::max<double>(lowest, glyph.bottom);
    }
    taunt_over_him = right > left && left < boss[0].x && right > boss[0].x && lowest < boss[0].top;
  }
};

// The lunch room from its door: Right a second into its scene, X for each of its ten lines, and
// Down at Harrik's path's door (veldraneb 28+, x 200), where the scene leaves the ally; the path's
// scene sends him on into the boss's room.
RouteScript& through_the_lunch_room(RouteScript& r) {
  r.hold(kRight, 60);
  for (int line = 0; line < 10; ++line) r.wait(20).tap(kJump);
  r.stop("path").wait(60).tap(kDown);
  return r;
}

// Three tries of some 11,000 passes each at most, and the walk before them.
constexpr long kFightPasses = 36000;

// What the fight's run shows, as the game shows it: the ally played into the boss's room with his
// 800 on the bar, the boss alone at x 2256; in the try that won, twelve falls of the bar, each a
// sword hit's 70; the alert mark over his head, inside the view, at each wind-up; a taunt's words
// over the boss's head; the bar empty, the closing scene, and the protagonist handed on to house
// 10+; the arrival's checkpoint saved; the win within three tries.
void expect_won(const WatchedSwordFight& fight, const LiveRun::Result& run) {
  ASSERT_TRUE(fight.arrival.in_play()) << run.log.substr(run.log.size() > 4000 ? run.log.size() - 4000 : 0);
  EXPECT_EQ(fight.arrival.record().field("character"), "2") << "the sword ally is played: " << fight.arrival.line();
  EXPECT_EQ(fight.arrival.boss_bar(), 800) << fight.arrival.line();
  const std::vector<ReportedNpc> boxes = npcs_in(fight.arrival.record());
  ASSERT_FALSE(boxes.empty()) << fight.arrival.line();
  EXPECT_TRUE(boxes.front().kind == 1005 && boxes.front().x == 2256) << "the boss alone: " << fight.arrival.line();
  ASSERT_GE(fight.beaten, 0) << "the bar never emptied; deaths: " << fight.tries.deaths();
  EXPECT_LT(fight.tries.deaths(), Tries::kTries);
  int hits = 0;
  for (const WatchedSwordFight::Fall& f : fight.falls) {
    if (f.tried != fight.tries.deaths()) continue;
    EXPECT_EQ(f.from - f.to, std::min(70.0, f.from)) << "70 a sword hit, at pass " << f.pass;
    ++hits;
  }
  EXPECT_EQ(hits, 12) << "twelve hits in the try that won";
  // His attacks came and were answered: blocks, jumps and crouches between the swings.
  const long answered = std::count_if(fight.answers.begin(), fight.answers.end(),
                                      [](const SwordBossPlayer::Answer& a) { return a.key != 'C'; });
  EXPECT_GE(answered, 3) << "his attacks were answered";
  // Every wind-up shows the "!" over his head, inside the view.
  EXPECT_GE(fight.marks, 3) << "no alert mark over his wind-ups";
  EXPECT_EQ(fight.marks_off, 0) << "an alert mark stood off his head or the view";
  EXPECT_TRUE(fight.taunt_seen) << "no taunt after a hit";
  EXPECT_TRUE(fight.taunt_over_him) << "the taunt's words stand over the boss's head";
  ASSERT_TRUE(fight.home.in_play()) << "no room after the closing scene";
  EXPECT_EQ(fight.home.record().field("character"), "0") << "the protagonist is played again: " << fight.home.line();
  EXPECT_EQ(fight.home.boss_bar(), -1) << fight.home.line();
  EXPECT_LT(fight.home.pass(), fight.beaten + 200) << "the closing scene sends him on";
  const std::map<long, Report> at = reports(run.log);
  const auto won = at.find(run.stops.count("won") ? run.stops.at("won") : -1);
  ASSERT_NE(won, at.end());
  EXPECT_EQ(won->second.field("cutscene"), "1") << "the closing scene plays: " << won->second.line();
  const size_t arrival = run.log.find("Load ./data\\lvl\\veldraneb\\31+.lvl");
  ASSERT_NE(arrival, std::string::npos);
  EXPECT_NE(run.log.find("Save ./data\\point", arrival), std::string::npos) << "no checkpoint at the arrival";
}

// From start point 56, the lunch room's door, at the default difficulty: the lunch room's scene on
// its floor (y 1280), Harrik's path with the sword ally played, the boss's room, won; each room
// loads once but for the boss's, which a death's Try Again loads again.
TEST_F(DemoRouteSwordBossWon, FromTheLunchRoomTheAllyAnswersEachWindUpAndTwelveSwordHitsBeatHim) {
  RouteScript r;
  start_at_point(r, 56);
  const long level_from = r.now() - kPointLevelPasses;
  constexpr long kLunchWalkIn = 53;
  r.until(level_from + kLunchWalkIn).stop("lunch");
  through_the_lunch_room(r);
  WatchedSwordFight fight;
  fight.from = r.now();
  const LiveRun::Result run = play_live(r, fight, r.now() + kFightPasses, "sword2_");
  const std::map<long, Report> at = reports(run.log);
  const Report lunch = at_stop(at, r, "lunch"), path = at_stop(at, r, "path");
  EXPECT_EQ(lunch.room(), "veldraneb 27+") << lunch.line();
  EXPECT_EQ(lunch.y(), 1280) << "on the lunch room's floor: " << lunch.line();
  EXPECT_EQ(path.room(), "veldraneb 28+") << path.line();
  EXPECT_EQ(path.field("character"), "2") << "the sword ally is played: " << path.line();
  expect_won(fight, run);
  const std::vector<std::string> loads = room_loads(run.log);
  for (const char* room : {"veldraneb 27+", "veldraneb 28+", "house 10+"}) {
    EXPECT_EQ(std::count(loads.begin(), loads.end(), room), 1) << room;
  }
  EXPECT_EQ(std::count(loads.begin(), loads.end(), "veldraneb 31+"), 1 + fight.tries.deaths());
}

// From a new game at the default difficulty: the villager's door 11 into the storm fortress
// (veldraneb 5+, at x 200), right to its door 14 (x 800) into the lunch room (veldraneb 27+, at x
// 200 on its floor), its scene, Harrik's path, and the boss's room, won in the same run.
TEST_F(DemoRouteSwordBossWon, FromANewGameTheLunchRoomLeadsToTheSwordBossAndTheAllyWins) {
  RouteScript r;
  through_villagers_door(r, villagers_room_door::kStormFortress).wait(kThroughADoor).stop("fortress");
  through_door_at(r, 200, 800).stop("lunch");
  through_the_lunch_room(r);
  WatchedSwordFight fight;
  fight.from = r.now();
  const LiveRun::Result run = play_live(r, fight, r.now() + kFightPasses, "sword3_");
  const std::map<long, Report> at = reports(run.log);
  EXPECT_EQ(at_stop(at, r, "fortress").room(), "veldraneb 5+") << at_stop(at, r, "fortress").line();
  EXPECT_EQ(at_stop(at, r, "lunch").room(), "veldraneb 27+") << at_stop(at, r, "lunch").line();
  EXPECT_EQ(at_stop(at, r, "lunch").y(), 1280) << "on the lunch room's floor: " << at_stop(at, r, "lunch").line();
  expect_won(fight, run);
  std::vector<std::string> rooms = {"house 29+", "house 34+", "house 40+", "veldraneb 5+", "veldraneb 27+", "veldraneb 28+"};
  for (int tried = 0; tried <= fight.tries.deaths(); ++tried) rooms.push_back("veldraneb 31+");
  rooms.push_back("house 10+");
  std::vector<std::string> loads = room_loads(run.log);
  // House 10+'s own scene may pass him on before the run ends.
  const auto home = std::find(loads.begin(), loads.end(), "house 10+");
  if (home != loads.end()) loads.erase(home + 1, loads.end());
  EXPECT_EQ(loads, rooms);
}

}  // namespace sword_boss_won_test
