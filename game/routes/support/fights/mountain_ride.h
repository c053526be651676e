#pragma once
// The Omega ride played as a player plays it, by what the screen shows: the pit "mountain 43+"
// whose floor carries the protagonist up while Pimbrel calls out (X moves her lines on once read)
// and summons goop (he faces the nearest and swings the wrench), the shaft "41+" whose floor
// carries him up again to its exit, the machine room "42+", whose chase needs no keys, and the
// boat's fight there: with the eye's bar up, Up held and the arm gun (C) fired every nine passes
// bring it down. The ride ends in the crash room "44+".

#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/play/live_play.h"
#include "game/routes/support/play/live_reports.h"
#include "game/routes/support/play/pictures.h"
#include "game/routes/support/play/reports.h"
#include "game/routes/support/play/route_script.h"
#include "runtime/scene/numbers.h"

namespace demo_route {

inline constexpr const char* kPitRoom = "mountain 43+";
inline constexpr const char* kShaftRoom = "mountain 41+";
inline constexpr const char* kMachineRoom = "mountain 42+";
inline constexpr const char* kCrashRoom = "mountain 44+";

class RidePlayer : public LivePlayer {
 public:
  // A line is read for 40 passes before X; a second X a second after the first while lines show.
  static constexpr long kReadFor = 40, kNextLineAfter = 60, kSwingEvery = 8, kShotEvery = 9;
  static constexpr long kCrashLook = 120, kPitLookAfter = 700, kShaftLookAfter = 600, kChaseLookAfter = 1400, kOnDeckLook = 300;

  explicit RidePlayer(long from, long until) : from_(from), until_(until) {}

  void play(const Screen& s, Hands& h) override {
    if (s.pass() < from_) return h.wait_until(from_);
    if (!looking_) {
      h.look(type_id::FirstAreaEnemyBody);
      looking_ = true;
      return;
    }
    if (s.room() != room_ && !s.room().empty()) {
      room_ = s.room();
      entered_.push_back({room_, s.pass()});
      h.release_all();
    }
    if (s.pass() >= until_) return h.finish();
    look_around(s, h);
    if (room_ == kCrashRoom) {
      if (s.pass() == entered_.back().second + kCrashLook) h.stop("crash");
      if (s.pass() > entered_.back().second + kCrashLook + 2) h.finish();
      return;
    }
    read_lines(s, h);
    if (room_ == kPitRoom) return clear_goop(s, h);
    if (room_ == kMachineRoom && s.boss_bar() > 0) return shoot_up(s, h);
    h.release(kUp);
  }
  // The rooms in the order the ride entered them, each with the first pass it was seen.
  const std::vector<std::pair<std::string, long>>& entered() const { return entered_; }
  long first_pass_in(const std::string& room) const {
    for (const auto& [r, pass] : entered_) {
      if (r == room) return pass;
    }
    return -1;
  }
  long boat_fight() const { return boat_fight_; }
  // The passes of the stops a while into each room: the pit's rise, the shaft's, the chase.
  long pit_look() const { return pit_look_; }
  long chase_look() const { return chase_look_; }
  int lines_moved_on() const { return lines_moved_on_; }

 private:
  // A stop a while into each room (its rising floor, the chase), with the state for the test.
  void look_around(const Screen& s, Hands& h) {
    const long in = s.pass() - first_pass_in(room_);
    const auto look = [&](const char* room, long after, long& at, const char* name) {
      if (room_ == room && at < 0 && in >= after) {
        at = s.pass();
        h.stop(name);
        dump_state_with_report(h);
      }
    };
    look(kPitRoom, kPitLookAfter, pit_look_, "pit");
    look(kShaftRoom, kShaftLookAfter, shaft_look_, "shaft");
    look(kMachineRoom, kChaseLookAfter, chase_look_, "chase");
  }
  // Pimbrel's lines and any other line of play: read, then X.
  void read_lines(const Screen& s, Hands& h) {
    const std::set<int> texts = s.texts();
    const bool line = std::any_of(texts.begin(), texts.end(), [](int t) { return t != kAreaNameText; });
    if (!line) {
      line_from_ = -1;
      return;
    }
    if (line_from_ < 0) line_from_ = s.pass();
    if (s.pass() - line_from_ >= kReadFor && s.pass() - last_x_ >= kNextLineAfter) {
      h.tap(kJump);
      last_x_ = s.pass();
      ++lines_moved_on_;
    }
  }
  // The goop that comes at him: a turn to the nearest, then the wrench.
  void clear_goop(const Screen& s, Hands& h) {
    const std::vector<ShownSprite> goop = s.sprites(type_id::FirstAreaEnemyBody);
    if (goop.empty()) return;
    const auto nearest = std::min_element(goop.begin(), goop.end(), [&](const ShownSprite& a, const ShownSprite& b) {
      return std::abs(a.x - s.x()) < std::abs(b.x - s.x());
    });
    const long c = ++goop_count_;
    if (c % kSwingEvery == 0) h.tap(nearest->x > s.x() ? kRight : kLeft, 1);
    if (c % kSwingEvery == 2) h.tap(kWrench, 3);
  }
  // The boat's fight: the eye above, Up held and C every nine passes.
  void shoot_up(const Screen& s, Hands& h) {
    if (boat_fight_ < 0) {
      boat_fight_ = s.pass();
      h.stop("boat");
    }
    if (s.pass() == boat_fight_ + kOnDeckLook) h.stop("on_deck");
    h.press(kUp);
    if (++shot_count_ % kShotEvery == 0) h.tap(kShoot);
  }

  // The area's name in the view's corner, which shows as a room comes in: no line to read.
  static constexpr int kAreaNameText = 3538;
  long from_, until_;
  bool looking_ = false;
  std::string room_;
  std::vector<std::pair<std::string, long>> entered_;
  long line_from_ = -1, last_x_ = -1000, goop_count_ = 0, shot_count_ = 0, boat_fight_ = -1;
  long pit_look_ = -1, shaft_look_ = -1, chase_look_ = -1;
  int lines_moved_on_ = 0;
};

// The share of what is drawn just under the protagonist's feet (a band 300 wide and 12 high below
// them, his feet at the report's "view": wide enough that a passing puff of smoke does not hide
// it) that passes `test(r, g, b)`: the floor or deck he stands on, where the room's own backdrop
// showed when it was not drawn.
template <class Test>
double share_under_feet(const Picture& picture, const Report& r, Test test) {
  constexpr int kHalf = 150;
  const int x = std::clamp(trunc_i32(r.view_x()), kHalf, kPictureWidth - kHalf);
  const int y = std::clamp(trunc_i32(r.view_y()), 0, kPictureHeight - 14);
  return picture.share(Rect{x - kHalf, y + 2, x + kHalf, y + 14}, test);
}
// The pit's floor is grey stone; a boat's hull brown wood.
inline bool is_stone(int red, int green, int blue) {
  return std::abs(red - green) < 24 && std::abs(green - blue) < 24 && red > 40 && red < 220;
}
inline bool is_wood(int red, int green, int blue) { return red > green + 25 && green > blue + 15; }

}  // namespace demo_route
