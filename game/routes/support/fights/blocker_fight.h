#pragma once
// The blocker's fight in its arena "veldrane" "33+" (behind the first fortress's door 10), played as
// a player plays it through the lockstep channel (live_play.h), by what the screen shows of the
// blocker (its body's place and pose) and of the boss bar; and the way out of the beaten blocker's
// arena.

#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/play/live_play.h"

namespace demo_route {

namespace blocker_arena {
// The arena "33+": its floor at y 448 and the pit of its trap from x 1520 to 1760, its floor at
// y 560, spikes at both ends; the scene walks him from the door (x 3000) to the gate (x 1920).
inline constexpr int kFloor = 448, kPitFloor = 560, kPitLeft = 1520, kPitRight = 1760, kDoor = 3000;
// Crouched this far from the pit's edge he stands on the floor, over the pit.
inline constexpr int kAtTheEdge = 20;
// The usurper is charged once C has been held this long.
inline constexpr long kCharged = 60;
}  // namespace blocker_arena

// The blocker fought as its row says, by what the screen shows of it (its body's place and pose)
// and of the boss bar. Once the scene lets go: a running jump left over the pit brings it in from
// the arena's left; back right over the pit before it comes near, and it walks at him and drops
// onto the spikes at the pit's near end (90 off the bar). Crouched at the pit's edge facing it, C
// held: once it stands in the pit out of its hurt stagger (its "Hurt", "Thump", "Confused" and
// "Turn" poses, which the demo draws with stars circling over it, over), C let go fires the charged
// usurper, which swaps the two: he stands in the pit,
// it on his floor, and it walks at him and drops in against the other end. Once the bar has fallen
// he jumps out of the pit to the far side and swaps again. Seven drops empty its 550.
class BlockerFight {
 public:
  void again() {
    phase_ = Phase::wait;
    looked_ = false;
    turned_ = at_edge_ = long_ = false;
    bar_before_ = -1;
  }
  bool won() const { return won_; }
  int swaps() const { return swaps_; }
  // Out of the pit after the drop that leaves `bar`, the key held on through the whole jump and
  // for `passes` in all, toward the view's side; the passes it was held from and to.
  void hold_on_jumping_out_at(double bar, long passes) {
    long_jump_bar_ = bar;
    long_jump_passes_ = passes;
  }
  std::pair<long, long> long_jump() const { return long_jump_; }
  // Back right of the pit after the lure: the blocker comes at him from the left.
  bool lured() const { return lured_; }
  // The boss bar's values as they changed, and the passes they showed from.
  const std::vector<std::pair<long, double>>& bars() const { return bars_; }
  // Plays the fight; true once its bar, seen up, is gone.
  bool play(const Screen& s, Hands& h) {
    namespace ba = blocker_arena;
    if (won_) return true;
    if (!s.in_play() || s.room() != "veldrane 33+") return h.wait(5), false;
    if (!looked_) {
      h.look(type_id::BlockerBossBody);
      h.look(type_id::Tavik);
      looked_ = true;
    }
    const double bar = s.boss_bar();
    if (bar > 0 && (bars_.empty() || bars_.back().second != bar)) bars_.emplace_back(s.pass(), bar);
    if (bar <= 0 && !bars_.empty() && s.health() > 0) {
      won_ = true;
      h.release_all();
      return true;
    }
    const std::vector<ShownSprite> bodies = s.sprites(type_id::BlockerBossBody);
    const ShownSprite* blocker = bodies.empty() ? nullptr : &bodies[0];
    const bool on_floor = s.y() == ba::kFloor;
    switch (phase_) {
      case Phase::wait:
        if (s.in_scene()) return h.wait(3), false;
        phase_ = Phase::run_left;
        return h.wait(1), false;
      case Phase::run_left:
        h.press(kLeft);
        if (s.x() < ba::kPitRight + 60 && on_floor) {
          h.tap(kJump, 20);
          go(Phase::over_left, s);
        }
        return h.wait(1), false;
      case Phase::over_left:
        if (s.pass() - since_ > 20 && on_floor && s.x() < ba::kPitLeft - 40) {
          h.release(kLeft);
          go(Phase::lure, s);
        }
        return h.wait(1), false;
      case Phase::lure:
        // It comes in from the left: back over the pit once it shows.
        if (blocker == nullptr && s.pass() - since_ < 200) return h.wait(1), false;
        h.press(kRight);
        if (s.x() > ba::kPitLeft - 50 && on_floor) {
          h.tap(kJump, 20);
          go(Phase::over_right, s);
        }
        return h.wait(1), false;
      case Phase::over_right:
        if (s.pass() - since_ > 20 && on_floor && s.x() > ba::kPitRight + 40) {
          h.release(kRight);
          side_ = 1;
          lured_ = true;
          go(Phase::face, s);
        }
        return h.wait(1), false;
      case Phase::face: {
        const int edge = side_ == 1 ? ba::kPitRight + ba::kAtTheEdge : ba::kPitLeft - ba::kAtTheEdge;
        if (!at_edge_) {
          at_edge_ = walk_to(s, h, edge, 5);
          return h.wait(1), false;
        }
        if (!turned_) {
          h.tap(side_ == 1 ? kLeft : kRight, 1);
          turned_ = true;
          return h.wait(3), false;
        }
        h.press(kDown);
        h.press(kShoot);
        charged_from_ = s.pass();
        at_edge_ = turned_ = false;
        go(Phase::charge, s);
        return h.wait(1), false;
      }
      case Phase::charge: {
        const bool in_pit = blocker != nullptr && blocker->y >= ba::kPitFloor - 25;
        if (s.pass() - charged_from_ >= ba::kCharged && in_pit && !staggering(*blocker)) {
          h.release(kShoot);
          go(Phase::swap, s);
        }
        return h.wait(1), false;
      }
      case Phase::swap:
        if (s.pass() - since_ == 30) h.release(kDown);
        if (s.pass() - since_ < 30) return h.wait(1), false;
        if (s.y() == ba::kPitFloor) {
          ++swaps_;
          bar_before_ = bar;
          go(Phase::in_pit, s);
        } else if (s.pass() - since_ > 90) {
          go(Phase::face, s);  // no swap: charge again
        }
        return h.wait(1), false;
      case Phase::in_pit:
        // It walks at him from his old side and drops in: once the bar has fallen, out to the other.
        if (bar < bar_before_) {
          side_ = -side_;
          long_ = bar == long_jump_bar_;
          if (long_) long_jump_.first = s.pass();
          go(Phase::jump_out, s);
        }
        return h.wait(1), false;
      case Phase::jump_out: {
        const int key = side_ == 1 ? kRight : kLeft;
        const long d = s.pass() - since_;
        if (d == 0) {
          h.press(key);
          h.press(kJump);
        }
        if (d == (long_ ? long_jump_passes_ : 8)) h.release(key);
        if (d == 14) h.release(kJump);
        if (d > (long_ ? long_jump_passes_ : 20) && on_floor) {
          h.release(key);
          if (long_) long_jump_.second = s.pass();
          long_ = false;
          go(Phase::face, s);
        } else if (d > 60 && s.y() == ba::kPitFloor) {
          since_ = s.pass() + 1;  // still in the pit: the jump again
        }
        return h.wait(1), false;
      }
    }
    return false;
  }

 private:
  enum class Phase { wait, run_left, over_left, lure, over_right, face, charge, swap, in_pit, jump_out };
  static bool staggering(const ShownSprite& b) {
    return b.animation == "Hurt" || b.animation == "Thump" || b.animation == "Confused" || b.animation == "Turn";
  }
  void go(Phase p, const Screen& s) {
    phase_ = p;
    since_ = s.pass();
  }
  Phase phase_ = Phase::wait;
  long since_ = 0, charged_from_ = 0;
  int side_ = 1, swaps_ = 0;
  bool looked_ = false, turned_ = false, at_edge_ = false, won_ = false, lured_ = false, long_ = false;
  double bar_before_ = -1, long_jump_bar_ = -1;
  long long_jump_passes_ = 0;
  std::pair<long, long> long_jump_{-1, -1};
  std::vector<std::pair<long, double>> bars_;
};

// Out of the beaten blocker's arena: once the defeat lets him go, Right held (with a jump while he
// stands in the pit) to the arena's door (x 3000), and Down there. True once Down was pressed.
class OutOfTheArena {
 public:
  // The first pass he moved with Right held: the defeat has let him go.
  long free_at() const { return free_at_; }
  bool play(const Screen& s, Hands& h) {
    namespace ba = blocker_arena;
    if (pressed_) return true;
    if (!s.in_play() || s.room() != "veldrane 33+" || s.in_scene()) return h.wait(5), false;
    if (held_at_x_ < 0) held_at_x_ = s.x();
    if (free_at_ < 0 && s.x() != held_at_x_) free_at_ = s.pass();
    if (s.x() < ba::kDoor - 10) {
      h.press(kRight);
      if (s.y() > ba::kFloor && s.pass() - jumped_at_ > 30) {
        h.tap(kJump, 20);
        jumped_at_ = s.pass();
      }
      return h.wait(1), false;
    }
    h.release(kRight);
    if (stood_from_ < 0) stood_from_ = s.pass();
    if (s.pass() - stood_from_ < 6) return h.wait(1), false;
    h.tap(kDown, 3);
    pressed_ = true;
    return h.wait(10), true;
  }

 private:
  bool pressed_ = false;
  long jumped_at_ = -100, stood_from_ = -1, free_at_ = -1;
  double held_at_x_ = -1;
};

}  // namespace demo_route
