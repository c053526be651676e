#pragma once
// The Omega ride played as a player plays it, by what the screen shows: the pit "mountain 43+"
// whose floor carries the protagonist up while Pimbrel calls out (X moves her lines on once read)
// and summons goop (he faces the nearest and swings the wrench), the shaft "41+" whose floor
// carries him up again to its exit, the Omega Eye rising under both floors and kept off by bombs
// (the fights room's: to_the_pit_with_the_bombs), the machine room "42+", whose chase he keeps at
// the view's right wall, a bomb thrown back at the eye whenever it rolls within reach of one, and
// the boat's fight there: with the eye's bar up, the standard shot chosen (V), Up held and the arm
// gun (C) fired every nine passes bring it down, while he keeps on the hull's drawn deck. The ride
// ends in the crash room "44+". A death's Try Again starts again at the last room's checkpoint.

#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/play/live_play.h"
#include "game/routes/support/play/live_reports.h"
#include "game/routes/support/play/pictures.h"
#include "game/routes/support/play/reports.h"
#include "game/routes/support/play/route_script.h"
#include "game/routes/support/walks/new_game_walks.h"
#include "runtime/scene/numbers.h"

namespace demo_route {

inline constexpr const char* kPitRoom = "mountain 43+";
inline constexpr const char* kShaftRoom = "mountain 41+";
inline constexpr const char* kMachineRoom = "mountain 42+";
inline constexpr const char* kCrashRoom = "mountain 44+";

// The mountain's room "5+" entered from a new game by the villager's door 8 with the fights room's
// bombs taken and chosen on the way (to_villagers_room_with_the_bombs: stops "bombs" to
// "villager"), then its door 12 (x 880) into the pit, Down there at the stop "pit_door".
inline constexpr int kPitDoor = 880, kMountainArrival = 120;
inline RouteScript& to_the_pit_with_the_bombs(RouteScript& r) {
  to_villagers_room_with_the_bombs(r);
  through_door_at(r, kWithTheBombsAtTheVillager, villagers_room_door::kMountain).stop("mountain");
  return r.hold(kRight, passes_to_walk(kMountainArrival, kPitDoor)).wait(30).stop("pit_door").tap(kDown).wait(60);
}

class RidePlayer : public LivePlayer {
 public:
  // A line is read for 40 passes before X; a second X a second after the first while lines show.
  static constexpr long kReadFor = 40, kNextLineAfter = 60, kSwingEvery = 8, kShotEvery = 9;
  static constexpr long kCrashLook = 120, kPitLookAfter = 700, kShaftLookAfter = 600, kChaseLookAfter = 1400, kOnDeckLook = 300;

  // A bomb rolls some 600 px back along the floor before its fuse is out, and bursts within 350
  // px of the eye's centre: thrown once the eye is drawn within kThrowWithin of him, it reaches the
  // eye before the eye reaches him (a bite at 280 px). The gun is cool again 67 passes after a
  // bomb; Left is held kTurnFor passes to face the eye and C let go in them throws.
  static constexpr double kThrowWithin = 640;
  static constexpr long kThrowEvery = 72, kLetGoAfter = 3, kTurnFor = 6;
  // Goop this near is wrenched first; he stands within kOverTheEye of the eye's x.
  static constexpr double kGoopNear = 300, kOverTheEye = 40, kBesideTheEye = 400;

  explicit RidePlayer(long from, long until) : from_(from), until_(until) {}

  void play(const Screen& s, Hands& h) override {
    if (s.pass() < from_) return h.wait_until(from_);
    if (!looking_) {
      h.look(type_id::FirstAreaEnemyBody);
      h.look(type_id::BossPart);
      h.look(type_id::Effects);
      looking_ = true;
      return;
    }
    if (tries_.on_death_screen(s, h)) {
      room_.clear();
      throw_at_ = -1000;
      last_try_from_ = -1;
      lowest_health_ = kHealthATryHolds;
      goop_came_ = false;
      return h.wait(2);
    }
    if (s.pass() >= until_) return h.finish();
    if (!s.in_play()) return;
    if (last_try_from_ < 0) last_try_from_ = s.pass();
    if (s.room() != room_) {
      room_ = s.room();
      entered_.push_back({room_, s.pass()});
      h.release_all();
    }
    lowest_health_ = std::min(lowest_health_, s.health());
    look_around(s, h);
    if (room_ == kCrashRoom) {
      if (s.pass() == entered_.back().second + kCrashLook) h.stop("crash");
      if (s.pass() > entered_.back().second + kCrashLook + 2) h.finish();
      return;
    }
    read_lines(s, h);
    if (room_ == kPitRoom || room_ == kShaftRoom) return climb(s, h);
    if (room_ == kMachineRoom && s.boss_bar() > 0) return shoot_up(s, h);
    h.release(kUp);
    if (room_ == kMachineRoom) keep_the_eye_off(s, h);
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
  const Tries& tries() const { return tries_; }
  // The lowest health the last try showed.
  double lowest_health() const { return lowest_health_; }
  // The first pass in play of the last try.
  long last_try_from() const { return last_try_from_; }
  int bombs_thrown() const { return bombs_thrown_; }
  // The stops of the looks at the boat's deck: "on_deck", "on_deck_2", ...
  static constexpr int kOnDeckLooks = 3;
  static std::string on_deck_stop(int look) { return look == 0 ? "on_deck" : "on_deck_" + std::to_string(look + 1); }
  // The looks at the shaft's floor, "shaft", "shaft_2", ..., kShaftLookEvery passes apart from
  // kShaftLookAfter on: a bomb thrown up lands at his feet and bursts there, its box, flash and
  // smoke over the floor for some 30 passes of the 72 between throws, so that one look at least
  // falls between them.
  static constexpr int kShaftLooks = 4;
  static constexpr long kShaftLookEvery = 18;
  static std::string shaft_stop(int look) { return look == 0 ? "shaft" : "shaft_" + std::to_string(look + 1); }

 private:
  // A stop a while into each room (its rising floor, the chase), with the state for the test.
  void look_around(const Screen& s, Hands& h) {
    const long in = s.pass() - first_pass_in(room_);
    const auto look = [&](const char* room, long after, long& at, const std::string& name) {
      if (room_ == room && at < 0 && in >= after) {
        at = s.pass();
        h.stop(name);
        dump_state_with_report(h);
      }
    };
    look(kPitRoom, kPitLookAfter, pit_look_, "pit");
    for (int i = 0; i < kShaftLooks; ++i) look(kShaftRoom, kShaftLookAfter + i * kShaftLookEvery, shaft_looks_[i], shaft_stop(i));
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
  // The climbs, the pit's and the shaft's: the eye rises under the floor. He stands over it and
  // throws a bomb straight up every time the gun has cooled, so that one lies at his feet, nearer
  // the eye than he is, as it comes up (in the pit once the goop has come, beside it, a bomb rolled
  // over it); he steps out from under a falling glob, and the goop that comes at him he faces and
  // wrenches.
  void climb(const Screen& s, Hands& h) {
    const long since = s.pass() - throw_at_;
    if (since == kLetGoAfter) h.release(kShoot);
    if (since < kTurnFor) return;
    h.release(kUp);
    const std::optional<double> eye_x = drawn_rig_x(s);
    const bool in_the_pit = room_ == kPitRoom;
    if (s.bullet() == 2 && since >= kThrowEvery && !s.in_scene()) {
      throw_at_ = s.pass();
      ++bombs_thrown_;
      // In the pit, a bomb rolled along the floor over the eye; in the shaft, one thrown up.
      if (in_the_pit && eye_x.has_value()) {
        h.walk(*eye_x > s.x() ? kRight : kLeft);
      } else {
        h.walk(0);
        h.press(kUp);
      }
      h.press(kShoot);
      return;
    }
    const Falling above = falling_over(s);
    if (above.away != 0) return h.walk(above.away);
    const std::vector<ShownSprite> goop = s.sprites(type_id::FirstAreaEnemyBody);
    goop_came_ = goop_came_ || (in_the_pit && !goop.empty());
    const bool goop_near = std::any_of(goop.begin(), goop.end(), [&](const ShownSprite& g) { return std::abs(g.x - s.x()) < kGoopNear; });
    if (goop_near) {
      h.walk(0);
      return clear_goop(s, h);
    }
    if (!eye_x.has_value()) return h.walk(0);
    // The pit holds the eye at its lowest (y 1274) once knocked, which its floor nears as the goop
    // comes: from then on he stands kBesideTheEye to its right, out of its reach there. Before, while
    // Pimbrel's lines show, and in the shaft he stands over it.
    const double spot = in_the_pit && goop_came_ ? *eye_x + kBesideTheEye : *eye_x;
    h.walk(std::abs(spot - s.x()) > kOverTheEye ? (spot > s.x() ? kRight : kLeft) : 0);
  }
  // The middle of the eye's rig as drawn: its pieces sit round the eye's centre.
  static std::optional<double> drawn_rig_x(const Screen& s) {
    const std::vector<ShownSprite> rig = s.sprites(type_id::BossPart);
    if (rig.empty()) return std::nullopt;
    for (const ShownSprite& part : rig) {
      if (part.animation == "Omega_Eye") return part.x;
    }
    double sum = 0;
    for (const ShownSprite& part : rig) sum += part.x;
    return sum / static_cast<double>(rig.size());
  }
  // The chase: the eye drawn rolling after him ("Omega Eye"). He keeps to the view's right wall
  // (Right held), and with the bombs chosen throws one back at it whenever it is within reach and
  // the gun has cooled: Left held a moment to face it, C tapped.
  void keep_the_eye_off(const Screen& s, Hands& h) {
    const std::optional<ShownSprite> eye = drawn_eye(s);
    if (!eye.has_value() || s.in_scene()) return;
    const long since = s.pass() - throw_at_;
    if (since == kLetGoAfter) h.release(kShoot);
    if (since < kTurnFor) return;
    h.walk(kRight);
    if (s.bullet() != 2 || since < kThrowEvery || std::abs(eye->x - s.x()) > kThrowWithin) return;
    throw_at_ = s.pass();
    ++bombs_thrown_;
    h.walk(kLeft);
    h.press(kShoot);
  }
  static std::optional<ShownSprite> drawn_eye(const Screen& s) {
    for (const ShownSprite& part : s.sprites(type_id::BossPart)) {
      if (part.animation == "Omega_Eye") return part;
    }
    return std::nullopt;
  }
  // What falls at him: the small round things drawn at one x a pass lower each time ("Default":
  // the pit's goop globs, the eye's bombs), above his feet. `away` is the side to step to when one
  // is over him (0: none), `clear` whether none falls within kClearOfBombs of him.
  struct Falling {
    int away = 0;
    bool clear = true;
  };
  Falling falling_over(const Screen& s) {
    Falling out;
    std::map<int, double> seen;
    for (const ShownSprite& e : s.sprites(type_id::Effects)) {
      if (e.animation != "Default" || e.right - e.left > kBombWidest) continue;
      const int x = trunc_i32(e.x);
      seen[x] = e.y;
      const auto before = falling_seen_.find(x);
      if (before == falling_seen_.end() || before->second >= e.y || e.y > s.y()) continue;
      if (std::abs(e.x - s.x()) < kClearOfBombs) out.clear = false;
      if (std::abs(e.x - s.x()) < kStepOutFrom) out.away = e.x > s.x() ? kLeft : kRight;
    }
    falling_seen_ = seen;
    return out;
  }
  // The boat's hull as drawn (its two pieces, "Random"), from its stern to its bow.
  struct Hull {
    int left = 0, right = 0;
    double middle() const { return (left + right) / 2.0; }
  };
  static std::optional<Hull> drawn_hull(const Screen& s) {
    std::optional<Hull> hull;
    for (const ShownSprite& part : s.sprites(type_id::BossPart)) {
      if (part.animation != "Random") continue;
      if (!hull.has_value()) hull = Hull{part.left, part.right};
      hull->left = std::min(hull->left, part.left);
      hull->right = std::max(hull->right, part.right);
    }
    return hull;
  }
  // The boat's fight: the eye above, the standard shot chosen, Up held and C every nine passes.
  void shoot_up(const Screen& s, Hands& h) {
    if (boat_fight_ < 0) {
      boat_fight_ = s.pass();
      h.stop("boat");
      h.walk(0);
      h.release(kShoot);
    }
    // The eye's bombs fall straight down where it threw them; he steps out from under any, but
    // never off the hull as drawn: the deck holds him up to 25 px past its drawn stern, his feet in
    // the air there.
    const Falling above = falling_over(s);
    const std::optional<Hull> hull = drawn_hull(s);
    int step = above.away;
    if (hull.has_value()) {
      if ((step == kLeft && s.x() - kOnTheHull < hull->left) || (step == kRight && s.x() + kOnTheHull > hull->right)) step = 0;
    }
    h.walk(step);
    // Looks at the deck under his feet, kOnDeckLooks of them kOnDeckLook passes apart, each once he
    // stands clear of the bombs, well inside the drawn hull's ends and away from the smoke that
    // falls under the eye: the deck rocks with the swing.
    const std::optional<ShownSprite> eye = drawn_eye(s);
    const bool on_the_deck = hull.has_value() && s.x() - kInsideTheEnds >= hull->left && s.x() + kInsideTheEnds <= hull->right;
    const bool out_of_the_smoke = !eye.has_value() || std::abs(eye->x - s.x()) > kClearOfTheSmoke;
    const long next_look = boat_fight_ + kOnDeckLook * (deck_looks_ + 1);
    if (deck_looks_ < kOnDeckLooks && s.pass() >= next_look && !s.in_scene() && above.away == 0 && above.clear && on_the_deck &&
        out_of_the_smoke) {
      h.stop(on_deck_stop(deck_looks_++));
    }
    if (s.bullet() == 2 && s.pass() - chose_at_ >= kChooseAgainAfter) {
      chose_at_ = s.pass();
      h.tap(SDLK_v);
    }
    h.press(kUp);
    if (++shot_count_ % kShotEvery == 0) h.tap(kShoot);
  }

  // The area's name in the view's corner, which shows as a room comes in: no line to read.
  static constexpr int kAreaNameText = 3538;
  long from_, until_;
  bool looking_ = false;
  std::string room_;
  std::vector<std::pair<std::string, long>> entered_;
  // What falls at him is drawn at most this wide; he keeps this far from under it.
  static constexpr int kBombWidest = 200;
  static constexpr double kStepOutFrom = 110, kClearOfBombs = 300;
  // His feet stay this far inside the drawn hull's ends (his half width and the hull's tilt), and
  // a look waits until he stands kInsideTheEnds inside them. The smoke falls from the eye's centre
  // up to 75 px to either side of it, a puff some 100 px wide: at kClearOfTheSmoke none lies under
  // his feet.
  static constexpr double kOnTheHull = 40, kInsideTheEnds = 80, kClearOfTheSmoke = 330;
  std::map<int, double> falling_seen_;
  // V again if the HUD still shows the bombs half a second on.
  static constexpr long kChooseAgainAfter = 30;
  long line_from_ = -1, last_x_ = -1000, goop_count_ = 0, shot_count_ = 0, boat_fight_ = -1;
  long throw_at_ = -1000, chose_at_ = -1000, last_try_from_ = -1;
  int deck_looks_ = 0;
  int bombs_thrown_ = 0;
  bool goop_came_ = false;
  static constexpr double kHealthATryHolds = 100;
  double lowest_health_ = kHealthATryHolds;
  Tries tries_;
  long pit_look_ = -1, chase_look_ = -1;
  long shaft_looks_[kShaftLooks] = {-1, -1, -1, -1};
  int lines_moved_on_ = 0;
};

// The share of what is drawn just under the protagonist's feet (a band 300 wide and 12 high below
// them, his feet at the report's "view": wide enough that a passing puff of smoke does not hide
// it) that passes `test(r, g, b)`: the floor or deck he stands on, where the room's own backdrop
// showed when it was not drawn.
inline Rect band_under_feet(const Report& r) {
  constexpr int kHalf = 150;
  const int x = std::clamp(trunc_i32(r.view_x()), kHalf, kPictureWidth - kHalf);
  const int y = std::clamp(trunc_i32(r.view_y()), 0, kPictureHeight - 14);
  return Rect{x - kHalf, y + 2, x + kHalf, y + 14};
}
template <class Test>
double share_under_feet(const Picture& picture, const Report& r, Test test) {
  return picture.share(band_under_feet(r), test);
}
// The share of that band's columns in which some of it passes `test`: a boat's deck is drawn
// under him where its wood shows in a column at all, below its dark rim and his drawn soles,
// which cover the band's top rows, or a few pixels lower where the bobbing hull has dropped
// under him a moment before he lands on it again.
template <class Test>
double share_of_columns_under_feet(const Picture& picture, const Report& r, Test test) {
  const Rect band = band_under_feet(r);
  int shown = 0;
  for (int x = band.x0; x < band.x1; ++x) shown += picture.share(Rect{x, band.y0, x + 1, band.y1}, test) > 0 ? 1 : 0;
  return shown / static_cast<double>(band.x1 - band.x0);
}
// The pit's floor is grey stone; a boat's hull brown wood.
inline bool is_stone(int red, int green, int blue) {
  return std::abs(red - green) < 24 && std::abs(green - blue) < 24 && red > 40 && red < 220;
}
inline bool is_wood(int red, int green, int blue) { return red > green + 25 && green > blue + 15; }

}  // namespace demo_route
