#pragma once
// What the live runs of the first region's and the desert's fights share (the bridge, the village
// square, the mass-attack fighters, the train ride, the burrowing boss, the soldier camp): the walk
// over the jumps room's tall wall by its save statue, the steps every fight's player takes before
// its own answers (Try Again, and the way back to the fight's door), and the reports and state
// dumps of the stops a player made.

#include <SDL_keycode.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/routes/support/play/live_play.h"
#include "game/routes/support/walks/new_game_walks.h"
#include "game/routes/support/play/reports.h"
#include "game/routes/support/play/route_script.h"
#include "game/routes/support/play/title_keys.h"

namespace demo_route {

// The jumps room's save statue on the tall wall's top (x 900), where the climb leaves him (x 832).
inline constexpr int kWallStatueX = 900, kWallTopX = 832;
inline constexpr double kFloorY = 560, kWallHeight = 220;  // the jumps room's floor and its tall wall
// After the Down at the statue, its page is open until Escape closes it.
inline constexpr long kStatuePage = 120;

// From a new game at `difficulty` (the row taken on its difficulty page), the wrench, then the
// jumps room's block and tall wall as to_jumps_room_door walks them, and by the statue: on the wall's top, right to the statue and Down there (its
// checkpoint, stop "wall_statue"), Escape to close its page, then off the wall's far side (he lands
// at x 1093) and on to the door at `door_x` past the wall; the script at the pass the walk lets go.
inline RouteScript& over_the_tall_wall_by_the_statue(RouteScript& r, int door_x, Difficulty difficulty) {
  take_the_wrench(r, difficulty);
  r.down(kRight).until(1066).hold(kJump, 8).until(1100);
  up_the_tall_wall(r).hold(kRight, passes_to_walk(kWallTopX, kWallStatueX)).wait(20).tap(kDown).wait(kStatuePage).stop("wall_statue");
  r.tap(SDLK_ESCAPE).wait(60).hold(kRight, 20).wait(60);
  constexpr int kLanded = 1093;
  return r.hold(door_x > kLanded ? kRight : kLeft, passes_to_walk(kLanded, door_x));
}

// What every fight's player here does before its fight's own answers: nothing before the pass
// `from`; from then on it looks at the types it names; once the fight has let him go (`freed`) it
// is done `linger` passes later; it answers the death screen's Try Again and is done once the tries
// are spent; and it waits while the game shows no play. `taken_before_the_fight` is true when it
// has answered the pass so.
class FirstRegionFightPlayer : public LivePlayer {
 public:
  // The passes the fight showed its bar, emptied it and let the player go (-1 until then).
  long fight_shown = -1, bar_emptied = -1, freed = -1;
  const Tries& tries() const { return tries_; }
  // After a death's Try Again puts him back in `room` (at a checkpoint short of the fight's door),
  // he walks to its door at `door_x` and takes it.
  void come_back_by(const std::string& room, double door_x) {
    comeback_room_ = room;
    comeback_door_ = door_x;
  }

 protected:
  FirstRegionFightPlayer(long from, long linger, std::vector<int> looks) : from_(from), linger_(linger), looks_(std::move(looks)) {}
  bool taken_before_the_fight(const Screen& s, Hands& h) {
    if (s.pass() < from_) {
      h.wait_until(from_);
      return true;
    }
    for (int type : looks_) h.look(type);
    looks_.clear();
    if (freed >= 0) {
      if (s.pass() >= freed + linger_) h.finish();
      return true;
    }
    if (tries_.on_death_screen(s, h)) {
      if (tries_.out_of_tries()) h.finish();
      h.wait(5);
      return true;
    }
    if (!s.in_play()) {
      h.wait(3);
      return true;
    }
    if (tries_.deaths() > 0 && !comeback_room_.empty() && s.room() == comeback_room_) {
      const double off = comeback_door_ - s.x();
      const bool still = std::abs(s.x() - last_x_) < 0.5;
      if (!s.in_scene() && std::abs(off) > kCreepWithin) {
        walk_to(s, h, comeback_door_, 6);
      } else if (!s.in_scene() && std::abs(off) > 6) {
        // A run carries him past the door: short steps, each once he has come to a stop.
        h.walk(0);
        if (still) h.tap(off > 0 ? kRight : kLeft, 2);
      } else if (!s.in_scene()) {
        h.walk(0);
        if (still) h.tap(kDown);  // standing still at the door
      }
      last_x_ = s.x();
      h.wait(3);
      return true;
    }
    return false;
  }

 private:
  static constexpr double kCreepWithin = 48;
  std::string comeback_room_;
  double comeback_door_ = 0, last_x_ = -1;
  long from_, linger_;
  std::vector<int> looks_;
  Tries tries_;
};

// A fight's player, then, once it has let him go, Left held for `passes` (from `after` passes
// later) and a stop `name` with a state dump where he stops; then the run ends.
class FirstRegionFightThenLeft : public LivePlayer {
 public:
  FirstRegionFightThenLeft(FirstRegionFightPlayer& fight, long after, long passes, std::string name)
      : fight_(fight), after_(after), passes_(passes), name_(std::move(name)) {}
  void play(const Screen& s, Hands& h) override {
    if (fight_.freed < 0) {
      fight_.play(s, h);
      if (fight_.freed >= 0) from_ = s.pass() + after_;
      return;
    }
    if (s.pass() < from_) return h.wait_until(from_);
    if (s.pass() < from_ + passes_) {
      h.press(kLeft);
      return h.wait_until(from_ + passes_);
    }
    if (h.holding(kLeft)) {
      h.release(kLeft);
      h.stop(name_);
      h.dump_state();
      return h.wait(5);
    }
    h.finish();
  }

 private:
  FirstRegionFightPlayer& fight_;
  long after_, passes_, from_ = -1;
  std::string name_;
};

// A walk saved at the wall's statue (its stop "wall_statue"), then one death, and Try Again stood
// him at the statue on the wall's top with his health full (the player's stop "tried_again").
inline void expect_tried_again_at_the_wall_statue(const Report& statue, const Report& tried, int deaths) {
  ASSERT_EQ(statue.room(), "house 30+") << statue.line();
  EXPECT_EQ(statue.field("move1"), "19") << "the statue's save: " << statue.line();
  ASSERT_EQ(deaths, 1) << "he never fell";
  ASSERT_TRUE(tried.found()) << "no Try Again into the jumps room";
  EXPECT_LT(std::abs(feet_x(tried) - kWallStatueX), 30) << "at the statue: " << tried.line();
  EXPECT_EQ(tried.y(), kFloorY - kWallHeight) << "on the wall's top: " << tried.line();
  EXPECT_EQ(tried.field("health"), "100") << tried.line();
}

// A key's value in the state dump the player asked for at its stop `name` (a "state" line sent with
// the stop, so that the dump comes just before the stop's report); empty without one.
inline std::string first_region_dumped(const std::string& log, const LiveRun::Result& run, const std::string& name,
                                       const std::string& part, const std::string& key) {
  const auto pass = run.stops.find(name);
  if (pass == run.stops.end()) return "";
  const size_t report = log.find("Input script: pass " + std::to_string(pass->second) + " ");
  const size_t before = report == std::string::npos ? std::string::npos : log.rfind("Input script: pass ", report - 1);
  const size_t dump = report == std::string::npos ? std::string::npos : log.rfind("Game state, " + part + ":", report);
  if (dump == std::string::npos || (before != std::string::npos && dump < before)) return "";
  return dumped_value(log, dump, part, key);
}

}  // namespace demo_route
