// The tower's three fights with the watchman, on the game
// binary, each from a new game: the wrench taken in the start room, then the doors a player takes
// to the fight (the sixth room's door into the villager's room, its door 7 to the tower, and there
// door 10 to the prison or door 9 to the elevator). The
// walk is a script (it meets no enemy); each watchman fight is played through the lockstep channel
// by a player who answers what the screen shows (his figure's pose and place, the boss bar), so
// that the win holds whatever the run's seed. The reports show the boss bar falling, the fight
// won and its end; the room loads once; the pictures of the stops stay in the build folder
// (demo-route/) and none is a single flat colour.
//
// Tried and not kept: a timetable of keys read off one seeded run (the generator seeded again at
// the tower's door), which lost on every other seed; turning at his wind-up's flash and swinging
// "just before the blow", which swings into his dodge; and walking away from his overhead dash,
// which pins the protagonist against a wall, where he swings at once and cannot be parried.

#include <SDL_keycode.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/play/live_play.h"
#include "game/routes/support/walks/new_game_walks.h"
#include "game/routes/support/play/pictures.h"
#include "game/routes/support/play/slot_runs.h"

namespace watchman_duels_test {

using namespace demo_route;
namespace fs = std::filesystem;

// Short steps right from a door at x 200, each held so many passes from standing and 20 passes
// apart: {13} leaves him at x 295, {13, 2, 1} at x 300, where the fights' keys begin.
void step_right(RouteScript& r, std::initializer_list<long> holds) {
  for (long passes : holds) {
    if (passes != *holds.begin()) r.wait(20);
    r.hold(kRight, passes);
  }
}

// A number of the reports that fell from one stop to a later one.
void expect_fell(const Report& before, const Report& after, const std::string& field) {
  EXPECT_LT(std::atof(after.field(field).c_str()), std::atof(before.field(field).c_str()))
      << field << ":\n" << before.line() << "\n" << after.line();
}

// How often the game wrote its checkpoint after the report of pass `from` (and before that of
// pass `to`, when given).
int checkpoints_saved(const std::string& log, long from, long to = -1) {
  int saves = 0;
  const std::string marker = "Save ./data\\point";
  const size_t start = log.find("Input script: pass " + std::to_string(from) + " ");
  if (start == std::string::npos) return -1;
  const size_t end = to < 0 ? std::string::npos : log.find("Input script: pass " + std::to_string(to) + " ", start);
  for (size_t at = log.find(marker, start); at != std::string::npos && at < end; at = log.find(marker, at + 1)) ++saves;
  return saves;
}

// The watchman's box among a report's NPCs.
constexpr int kWatchmansBox = -159;

// Out of his reel after a hit the watchman dashes after the baton the parry knocked from his hand,
// on through it and out of the view, far from the floor (y 512) that he stands on and the height
// (his middle) that he dashes back at.
::testing::AssertionResult gone_after_his_baton(const Report& r) {
  const std::optional<ReportedNpc> him = npc_in(r, kWatchmansBox);  // "-159:820@3110:-515"
  if (!him) return ::testing::AssertionFailure() << "no watchman: " << r.line();
  if (std::abs(him->y - 512) <= 100) {
    return ::testing::AssertionFailure() << "he did not go after his baton: " << r.line();
  }
  return ::testing::AssertionSuccess();
}


// The protagonist at the stop in `room`, with no boss bar up yet.
::testing::AssertionResult entered_before_the_fight(const std::map<long, Report>& reports, const RouteScript& route,
                                                    const std::string& stop, const std::string& room) {
  const auto found = reports.find(route.pass_of(stop));
  if (found == reports.end()) return ::testing::AssertionFailure() << "no report at " << stop;
  if (found->second.room() != room || found->second.field("boss_bar") != "none") {
    return ::testing::AssertionFailure() << stop << ": " << found->second.line();
  }
  return ::testing::AssertionSuccess();
}

// What every fight's player here does first, each pass: nothing before `from` (the walk's script
// plays) or past `until` (the run ends, also once the tries are spent); on the death screen the
// Try Again; out of play nothing; in play, once, a look at the types it watches. True when the
// player plays this pass.
class TowerFightPlayer : public LivePlayer {
 public:
  TowerFightPlayer(long from, long until, std::initializer_list<int> looked) : from_(from), until_(until), looked_(looked) {}
  Tries tries;

 protected:
  bool plays(const Screen& s, Hands& h) {
    if (s.pass() < from_) {
      h.wait_until(from_);
      return false;
    }
    if (s.pass() > until_ || tries.out_of_tries()) {
      h.finish();
      return false;
    }
    if (tries.on_death_screen(s, h)) {
      looking_ = false;
      return false;
    }
    if (!s.in_play()) return false;
    if (!looking_) {
      for (int type : looked_) h.look(type);
      looking_ = true;
      return false;
    }
    return true;
  }

 private:
  long from_, until_;
  std::vector<int> looked_;
  bool looking_ = false;
};

// The watchman's first and second fights played by what the screen shows: his figure (N_Silver,
// with his baton) and the protagonist's (Tavik). His blows read by the baton:
// - the dash strike winds up with the baton drawn back low behind him (and a pale flash over him),
//   held about a second; then he vanishes and lands behind the protagonist in the same low pose,
//   and strikes some 12 passes later. Where he lands the player faces him and swings at once: the
//   swing meets his strike from its fourth pass (the parry), and he reels;
// - the overhead dash lands him beside the protagonist with the baton over his head, which he
//   holds some three quarters of a second (45 passes) and then brings down: the player faces him
//   and swings 36 passes after he landed, so that the wrench is out as the baton comes down;
// - reeling without his baton: the player walks after him and swings, a life off his bar;
// - otherwise the player keeps some steps from him (close by he swings at once, with no parry),
//   facing him, and from up against a wall he jumps over him.
// The second fight adds his guard, his blocks and his stab, which the same keys meet.
class WatchmanDuelist : public TowerFightPlayer {
 public:
  // From the pass `from` on (the walk's script ends there), at most `until`, in an arena with the
  // walls the room shows at `left_wall` and `right_wall`.
  WatchmanDuelist(long from, long until, double left_wall, double right_wall)
      : TowerFightPlayer(from, until, {type_id::N_Silver, type_id::Tavik}), left_wall_(left_wall), right_wall_(right_wall) {}

  // His figure as seen when a stop's picture was asked for, by the stop's name.
  std::map<std::string, ShownSprite> seen_at;
  long won_at = -1;

  void play(const Screen& s, Hands& h) override {
    if (!plays(s, h)) return;
    const std::vector<ShownSprite> silver = s.sprites(type_id::N_Silver);
    if (watch_the_end(s, h)) return;
    note_the_stops(s, h, silver);
    if (silver.empty()) {
      // Before the fight the player walks right into the arena; while he dashes, the player stands.
      shown_ = false;
      h.hold_only(s.boss_bar() < 0 && bar_seen_ < 0 ? std::initializer_list<int>{kRight} : std::initializer_list<int>{});
      return;
    }
    const ShownSprite& him = silver.front();
    if (!shown_ && him.animation == "Underswing") landed_ = s.pass();
    if (!shown_ && him.animation == "Overswing") overhead_ = s.pass();
    shown_ = true;
    const double off = him.x - s.x();
    const bool he_is_left = off < 0, facing_left = s.faces_left();
    const int toward = he_is_left ? kLeft : kRight, away = he_is_left ? kRight : kLeft;
    const auto face_and_swing = [&](long after, long from) {
      if (he_is_left != facing_left) return h.hold_only({toward});
      h.hold_only({});
      if (s.pass() - from >= after && swung_ < from) {
        h.tap(kWrench, 3);
        swung_ = s.pass();
      }
    };
    if (landed_ >= 0 && s.pass() - landed_ < kStrikeWatch) return face_and_swing(0, landed_);
    if (overhead_ >= 0 && s.pass() - overhead_ < kOverheadWatch) return face_and_swing(kOverheadSwing, overhead_);
    if (him.animation == "Stumble") {
      if (std::abs(off) > kReach) return h.hold_only({toward});
      h.hold_only({});
      if (s.pass() - swung_ >= kSwingAgain) {
        h.tap(kWrench, 3);
        swung_ = s.pass();
      }
      return;
    }
    const double room_behind = he_is_left ? right_wall_ - s.x() : s.x() - left_wall_;
    if (std::abs(off) < kKeepAway) {
      if (room_behind > kWallRoom) return h.hold_only({away});
      if (s.pass() - jumped_ > kJumpAgain) {
        jumped_ = s.pass();
        h.hold_only({toward});
        h.tap(kJump, 20);
      }
      return;
    }
    if (he_is_left != facing_left) return h.hold_only({toward});
    h.hold_only({});
  }

 private:
  // The overhead's picture, some way into the loop he holds.
  static constexpr long kOverheadSeen = 20;
  // His dash after the baton leaves the floor some 10 passes after he vanished into it.
  static constexpr long kDashUnderWay = 20;
  static constexpr long kStrikeWatch = 20, kOverheadWatch = 60, kOverheadSwing = 36, kSwingAgain = 14, kJumpAgain = 40;
  static constexpr double kReach = 70, kKeepAway = 160, kWallRoom = 120;

  // The stops a test keeps: the duel's start, his first held wind-up, his first overhead, his
  // dash after the first life off his bar, the win (the bar gone after it showed); the run ends
  // after the win.
  void note_the_stops(const Screen& s, Hands& h, const std::vector<ShownSprite>& silver) {
    const ShownSprite him = silver.empty() ? ShownSprite() : silver.front();
    const auto once = [&](const std::string& name) {
      if (seen_at.count(name) != 0) return;
      seen_at[name] = him;
      h.stop(name);
    };
    if (bar_seen_ < 0 && s.boss_bar() > 0) bar_seen_ = s.pass();
    if (bar_seen_ >= 0 && s.pass() >= bar_seen_ + 20) once("duel");
    const bool held = !silver.empty() && him.animation == "Underswing" && him.frame == 5 &&
                      (landed_ < 0 || s.pass() - landed_ >= kStrikeWatch);
    held_for_ = held ? held_for_ + 1 : 0;
    if (held_for_ == 15) once("wind_up");
    if (!silver.empty() && overhead_ >= 0 && s.pass() >= overhead_ + kOverheadSeen && s.pass() < overhead_ + 44) once("overhead");
    if (first_bar_ < 0 && s.boss_bar() > 0) first_bar_ = s.boss_bar();
    if (hit_at_ < 0 && s.boss_bar() > 0 && s.boss_bar() < first_bar_) hit_at_ = s.pass();
    // Out of his reel he vanishes into his dash after the baton, whose path takes his box from
    // the floor some passes later: the stop waits for the vanishing, then for the dash to be under
    // way (a stop at a fixed pass after the bar fell can come before the dash leaves the floor).
    if (hit_at_ >= 0 && vanished_at_ < 0 && silver.empty()) vanished_at_ = s.pass();
    if (vanished_at_ >= 0 && s.pass() >= vanished_at_ + kDashUnderWay) once("hit");
  }
  bool watch_the_end(const Screen& s, Hands& h) {
    if (won_at < 0 && bar_seen_ >= 0 && s.in_play() && !s.shows_boss_bar()) {
      won_at = s.pass();
      h.release_all();
    }
    if (won_at < 0) return false;
    if (s.pass() == won_at + 200) h.stop("won");
    if (s.pass() > won_at + 210) h.finish();
    return true;
  }

  double left_wall_, right_wall_;
  bool shown_ = false;
  long landed_ = -1, overhead_ = -1, swung_ = -100, jumped_ = -100, bar_seen_ = -1, hit_at_ = -1, vanished_at_ = -1;
  double first_bar_ = -1;
  int held_for_ = 0;
};

// The baton's dark red in a picture (also under the pale flashes he lands in; not the skin's
// paler red, nor the brown of the earth), over a rectangle of the view (clamped to it).
int baton_pixels(const Picture& picture, Rect r) {
  r = {std::max(r.x0, 0), std::max(r.y0, 0), std::min(r.x1, kPictureWidth), std::min(r.y1, kPictureHeight)};
  if (r.x1 <= r.x0 || r.y1 <= r.y0) return 0;
  const double share = picture.share(r, [](int red, int green, int blue) {
    return red >= 90 && red < 235 && red - green >= 28 && red - blue >= 30 && green - blue <= 16;
  });
  return static_cast<int>(std::lround(share * (r.x1 - r.x0) * (r.y1 - r.y0)));
}

// Where his baton shows in a stop's picture: above his head, or low on his back's side.
struct BatonPlace {
  int above_head = 0, low_behind = 0;
};
BatonPlace baton_in(const Picture& picture, const Report& at, const ShownSprite& him) {
  const double left = feet_x(at) - at.view_x(), top = at.y() - at.view_y();  // the view's corner in the room
  const int x = static_cast<int>(him.x - left), feet = static_cast<int>(him.y - top);
  BatonPlace place;
  place.above_head = baton_pixels(picture, {x - 90, feet - 145, x + 90, feet - 103});
  place.low_behind = him.mirrored ? baton_pixels(picture, {x + 24, feet - 38, x + 110, feet + 4})
                                  : baton_pixels(picture, {x - 110, feet - 38, x - 24, feet + 4});
  return place;
}

class DemoRouteVillageTower : public SlotRoute {
 protected:
  // A watchman fight's run: the walk's script to the stop `entrance` in `room`, then `player`;
  // the stops of the duel's start, its first hit and its win.
  struct DuelRun {
    LiveRun::Result run;
    std::map<long, Report> at;
    Report duel, hit, won;
  };
  DuelRun play_duel(const RouteScript& r, WatchmanDuelist& player, long passes, const std::string& entrance,
                    const std::string& room) {
    DuelRun d;
    d.run = play_live(r, player, passes);
    d.at = reports(d.run.log);
    EXPECT_TRUE(entered_before_the_fight(d.at, r, entrance, room)) << d.run.log;
    EXPECT_GE(player.won_at, 0) << "not won in " << player.tries.deaths() << " deaths";
    EXPECT_LT(player.tries.deaths(), Tries::kTries);
    RecordProperty("deaths", player.tries.deaths());
    d.duel = live_stop(d.run, d.at, "duel");
    d.hit = live_stop(d.run, d.at, "hit");
    d.won = live_stop(d.run, d.at, "won");
    EXPECT_TRUE(npc_in(d.duel, kWatchmansBox).has_value()) << d.duel.line();
    EXPECT_TRUE(gone_after_his_baton(d.hit));
    // Won: he is gone with his bar.
    EXPECT_EQ(d.won.room(), room) << d.won.line();
    EXPECT_GT(std::atof(d.won.field("health").c_str()), 0) << d.won.line();
    EXPECT_FALSE(npc_in(d.won, kWatchmansBox).has_value()) << d.won.line();
    EXPECT_EQ(d.won.field("boss_bar"), "none") << d.won.line();
    return d;
  }
};

// The tower's first duel, from a new game through the villager's door 7: walking into the arena
// shuts it on a checkpoint and brings the watchman, whose bar shows his four lives. The player
// answers his blows as they show (WatchmanDuelist): the parried dash strike or overhead staggers
// him, a wrench hit while he reels costs him a life and he dashes off after the baton the parry
// knocked away, then comes back; the fourth ends the duel, opens the arena and saves. His held
// wind-up shows the baton low behind him, nothing over his head; the overhead shows it over his
// head, nothing low behind him (the picture of each).
TEST_F(DemoRouteVillageTower, TheWatchmansFirstDuelIsWonByParryingTheBlowsHisBatonShows) {
  // Short steps right from the tower's door 7 leave him at x 300, from where the player walks on.
  constexpr long kWalkIn = 1660;
  RouteScript r;
  through_villagers_door(r, villagers_room_door::kTower);
  step_right(r.until(kWalkIn - 66), {13, 2, 1});
  r.until(kWalkIn - 1).stop("tower_entrance");
  WatchmanDuelist player(r.now(), r.now() + 9000, 2208, 3168);
  const DuelRun d = play_duel(r, player, r.now() + 9010, "tower_entrance", "tower 2+");
  const LiveRun::Result& run = d.run;
  const std::map<long, Report>& at = d.at;
  EXPECT_EQ(d.duel.field("boss_bar"), "4") << d.duel.line();
  EXPECT_EQ(d.hit.field("boss_bar"), "3") << d.hit.line();
  expect_fell(d.duel, d.hit, "enemy_health");
  // The arena opened, and the game saved as it shut and now.
  if (player.tries.deaths() == 0) {
    EXPECT_EQ(checkpoints_saved(run.log, r.pass_of("tower_entrance")), 2);
    EXPECT_EQ(room_loads(run.log), (std::vector<std::string>{"house 29+", "house 34+", "house 40+", "tower 2+"}))
        << "a room loaded again";
  }
  // The cues' pictures, of those his choices brought in this run (on the route's own seed, both).
  EXPECT_GT(player.seen_at.count("wind_up") + player.seen_at.count("overhead"), 0u) << "neither blow seen";
  if (player.seen_at.count("wind_up") != 0) {
    const BatonPlace wind_up =
        baton_in(Picture(folder() / "wind_up.png"), live_stop(run, at, "wind_up"), player.seen_at["wind_up"]);
    EXPECT_GT(wind_up.low_behind, 40) << "the dash strike's wind-up: the baton low behind him";
    EXPECT_EQ(wind_up.above_head, 0);
  }
  if (player.seen_at.count("overhead") != 0) {
    const BatonPlace overhead =
        baton_in(Picture(folder() / "overhead.png"), live_stop(run, at, "overhead"), player.seen_at["overhead"]);
    EXPECT_GT(overhead.above_head, 40) << "the overhead: the baton over his head";
    EXPECT_EQ(overhead.low_behind, 0);
  }
}

// To the prison's room (19+, door 10 of 2+) and short steps right to x 300 there, stopped at
// `stop` by pass kPrisonWalkIn, from where he may walk right into the arena.
constexpr long kPrisonWalkIn = 1954;
void to_the_prisons_arena(RouteScript& r, const std::string& stop) {
  to_tower(r);
  r.hold(kRight, passes_to_walk(kTowerArrival, 1400)).wait(8).tap(kDown);
  step_right(r.until(1874), {13, 2, 1});
  r.until(kPrisonWalkIn - 1).stop(stop);
}

// The tower's second fight (room 19+, door 10 of 2+), from a new game: the first step into the
// arena past x 2124 brings the watchman with five lives on his bar and shuts the arena on its
// right, on a checkpoint. He guards and blocks, and adds a stab that cannot be parried, but the
// player of the first duel wins it too: a parried strike staggers him, and a wrench hit while he
// reels costs him a life (after a hit he dashes off after his dropped baton and comes back to
// the arena's middle). The fifth life ends the fight: he dashes off, the bar goes, the arena
// opens on a checkpoint.
TEST_F(DemoRouteVillageTower, TheWatchmansSecondFightIsWonByParriesAndHitsAsHisBlowsShow) {
  RouteScript r;
  to_the_prisons_arena(r, "prison_entrance");
  WatchmanDuelist player(r.now(), r.now() + 9000, 2320, 3168);
  const DuelRun d = play_duel(r, player, r.now() + 9010, "prison_entrance", "tower 19+");
  const LiveRun::Result& run = d.run;
  EXPECT_EQ(d.duel.field("boss_bar"), "5") << d.duel.line();
  EXPECT_LT(std::atof(d.hit.field("boss_bar").c_str()), 5) << d.hit.line();
  if (player.tries.deaths() == 0) {
    // The arena shut on a checkpoint and opens on another.
    EXPECT_EQ(checkpoints_saved(run.log, r.pass_of("prison_entrance")), 2);
    EXPECT_EQ(room_loads(run.log), (std::vector<std::string>{"house 29+", "house 34+", "house 40+", "tower 2+", "tower 19+"}))
        << "a room loaded again";
  }
}

// The protagonist's x ("at x,y").
double x_of(const Report& r) { return std::atof(r.field("at").c_str()); }

// Walks right into the prison's arena and then stands still, whatever comes, until a blow
// knocks him back to within `near` of `wall` (then a stop there, and the run ends).
struct StandsUntilKnockedToTheWall : LivePlayer {
  long from = 0, until = 0;
  double wall = 0, near = 0;
  long knocked_at = -1;
  void play(const Screen& s, Hands& h) override {
    if (s.pass() < from) return h.wait_until(from);
    if (s.pass() > until || knocked_at >= 0) return h.finish();
    if (s.boss_bar() < 0) return h.hold_only({kRight});
    h.release_all();
    if (s.health() < 100 && s.x() <= wall + near) {
      knocked_at = s.pass();
      h.stop("knocked_to_the_wall");
      return h.wait(2);
    }
    h.wait(1);
  }
};

// The second fight holds the view on x 2048 to 3328, and the arena's left side is the corridor's
// end (x 2112), which stands inside that view: walked in up against the watchman and left standing
// there, the protagonist takes his strikes, which knock him back to that wall, where his whole body
// (32 pixels wide about his feet) stays in the view. Without the wall he was knocked on to the
// view's edge, one pixel inside it, with half his body out of the picture.
TEST_F(DemoRouteVillageTower, TheWatchmansSecondArenaHoldsAKnockedProtagonistInsideTheView) {
  constexpr double kHalfBody = 16, kViewWidth = 1280, kArenaWall = 2112;
  RouteScript r;
  to_the_prisons_arena(r, "knocked_entrance");
  StandsUntilKnockedToTheWall player;
  player.from = r.now();
  player.until = r.now() + 4000;
  player.wall = kArenaWall + kHalfBody;
  player.near = 2;
  const LiveRun::Result run = play_live(r, player, r.now() + 4010);
  const std::map<long, Report> at = reports(run.log);
  ASSERT_TRUE(entered_before_the_fight(at, r, "knocked_entrance", "tower 19+")) << run.log;
  ASSERT_GE(player.knocked_at, 0) << "never knocked back to the arena's wall";
  const Report knocked = live_stop(run, at, "knocked_to_the_wall");
  EXPECT_EQ(knocked.room(), "tower 19+") << knocked.line();
  EXPECT_NE(knocked.field("boss_bar"), "none") << "in the fight: " << knocked.line();
  EXPECT_LT(std::atof(knocked.field("health").c_str()), 100) << "struck: " << knocked.line();
  EXPECT_NEAR(x_of(knocked), kArenaWall + kHalfBody, 2) << "knocked back to the arena's wall: " << knocked.line();
  EXPECT_GE(knocked.view_x(), kHalfBody) << "his body past the view's left edge: " << knocked.line();
  EXPECT_LE(knocked.view_x(), kViewWidth - kHalfBody) << knocked.line();
  EXPECT_EQ(room_loads(run.log), (std::vector<std::string>{"house 29+", "house 34+", "house 40+", "tower 2+", "tower 19+"}))
      << "a room loaded again";
}

// The elevator's fight played by what the screen shows: the player walks to x 634, just short of
// the place the watchman comes back to between his moves (x 760), and swings the wrench whenever
// his figure is within reach there, as he lands from his leaping stab or hops beside that place
// to slash; at his home and on his far side his blows fall short of the protagonist.
class ElevatorRider : public TowerFightPlayer {
 public:
  ElevatorRider(long from, long until) : TowerFightPlayer(from, until, {type_id::N_Silver}) {}
  long won_at = -1;
  void play(const Screen& s, Hands& h) override {
    if (!plays(s, h)) return;
    if (bar_seen_ < 0 && s.boss_bar() > 0) {
      bar_seen_ = s.pass();
      h.stop("elevator_fight");
    }
    if (bar_seen_ >= 0 && hit_ < 0 && s.boss_bar() > 0 && s.boss_bar() < kFullBar) {
      hit_ = s.pass();
      h.stop("elevator_hit");
    }
    if (bar_seen_ >= 0 && won_at < 0 && s.in_play() && !s.shows_boss_bar()) {
      won_at = s.pass();
      h.release_all();
      h.stop("elevator_won");
    }
    if (won_at >= 0) {
      if (s.pass() == won_at + 300) h.stop("elevator_middle");
      if (s.pass() > won_at + 310) h.finish();
      return;
    }
    if (!walk_to(s, h, kStand, 4)) return;
    const std::vector<ShownSprite> silver = s.sprites(type_id::N_Silver);
    if (!silver.empty() && std::abs(silver.front().x - s.x()) < kReach && s.pass() - swung_ >= kSwingAgain) {
      h.tap(kWrench, 3);
      swung_ = s.pass();
    }
  }

 private:
  static constexpr double kStand = 634, kReach = 150, kFullBar = 900;
  static constexpr long kSwingAgain = 15;
  long bar_seen_ = -1, hit_ = -1, swung_ = -100;
};

// The tower's third fight, in the elevator (room 18+, door 9 of 2+), from a new game: its door
// saves a checkpoint, and the ride's scene brings the watchman down onto the elevator with his 900
// health on the bar. The player's swings as he comes within reach take it down, until it is gone:
// he dashes off, the bar goes, and the protagonist walks to the elevator's middle.
TEST_F(DemoRouteVillageTower, TheWatchmansThirdFightOnTheElevatorIsWonByWrenchSwingsWithinHisReach) {
  RouteScript r;
  to_tower(r);
  r.hold(kRight, passes_to_walk(kTowerArrival, 1000)).wait(8).stop("elevator_door").tap(kDown);
  r.until(1799).stop("elevator_entrance");
  ElevatorRider player(r.now(), r.now() + 5000);
  const LiveRun::Result run = play_live(r, player, r.now() + 5010);
  const std::map<long, Report> at = reports(run.log);
  ASSERT_TRUE(entered_before_the_fight(at, r, "elevator_entrance", "tower 18+")) << run.log;
  EXPECT_EQ(checkpoints_saved(run.log, r.pass_of("elevator_door"), r.pass_of("elevator_entrance")), 1)
      << "the elevator's door saves";
  ASSERT_GE(player.won_at, 0) << "not won in " << player.tries.deaths() << " deaths";
  EXPECT_LT(player.tries.deaths(), Tries::kTries);
  RecordProperty("deaths", player.tries.deaths());
  const Report fight = live_stop(run, at, "elevator_fight"), hit = live_stop(run, at, "elevator_hit"),
               won = live_stop(run, at, "elevator_won"), middle = live_stop(run, at, "elevator_middle");
  EXPECT_EQ(fight.field("enemies"), "1") << fight.line();
  EXPECT_EQ(fight.field("boss_bar"), "900") << fight.line();
  expect_fell(fight, hit, "boss_bar");
  EXPECT_EQ(won.field("boss_bar"), "none") << won.line();
  EXPECT_EQ(middle.room(), "tower 18+");
  EXPECT_EQ(middle.field("enemies"), "0") << middle.line();
  EXPECT_GT(std::atof(middle.field("health").c_str()), 0) << middle.line();
  EXPECT_NEAR(x_of(middle), 448, 8) << "walked to the elevator's middle: " << middle.line();
  if (player.tries.deaths() == 0) {
    EXPECT_EQ(room_loads(run.log), (std::vector<std::string>{"house 29+", "house 34+", "house 40+", "tower 2+", "tower 18+"}))
        << "a room loaded again";
  }
}

// The tower's guards' room (tower 6+, door 8 of 2+), from a new game, before the first duel is
// fought in 2+: its corridor, under a laser turret and past a shocker and an elite soldier, leads
// off its end into the same arena, where the watchman's first duel is fought as in 2+ (and won the
// same way: WatchmanDuelist, who walks the corridor on before the fight). Its arena shuts on a
// checkpoint; the turret hanging over the arena is gone once the fight starts.
TEST_F(DemoRouteVillageTower, TheGuardsRoomsCorridorLeadsIntoTheWatchmansFirstDuelThere) {
  RouteScript r;
  to_tower(r);
  r.hold(kRight, passes_to_walk(kTowerArrival, 600)).wait(8).tap(kDown);
  r.wait(kThroughADoor).stop("guards_entrance");
  WatchmanDuelist player(r.now(), r.now() + 9000, 2208, 3168);
  const DuelRun d = play_duel(r, player, r.now() + 9010, "guards_entrance", "tower 6+");
  EXPECT_EQ(d.duel.field("boss_bar"), "4") << d.duel.line();
  EXPECT_EQ(d.hit.field("boss_bar"), "3") << d.hit.line();
  constexpr int kLaserTurret = 25;
  for (const ReportedNpc& n : npcs_in(d.duel)) {
    EXPECT_FALSE(n.kind == kLaserTurret && n.x > 2208) << "the arena's turret is gone: " << d.duel.line();
  }
  if (player.tries.deaths() == 0) {
    EXPECT_EQ(checkpoints_saved(d.run.log, r.pass_of("guards_entrance")), 2);
    EXPECT_EQ(room_loads(d.run.log), (std::vector<std::string>{"house 29+", "house 34+", "house 40+", "tower 2+", "tower 6+"}))
        << "a room loaded again";
  }
}

}  // namespace

