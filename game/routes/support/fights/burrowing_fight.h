#pragma once
// The burrowing boss (desert 23+) played as a player plays it, by what the screen shows: the
// boss's pieces (type BossPart; its head the piece showing "Tazoruk_Head"), the ally (N_Pimbrel)
// and its poses, the calls on screen, the HUD's chosen bullet, the protagonist's own place and
// facing, and the bar (three points of 110 over the second form's 850). Its moves come from the
// random generator, so the player watches it and answers:
//   - right into the arena past x 672 (its checkpoint); the arrival scene: once its first line shows, Return twice, the first bringing up the skip
//     prompt, the second skipping;
//   - while the boss burrows and surfaces: away from its body (about 300 px), and, as the ally
//     summons its charge (its "Summon" pose), across to the far side of the place the charge goes
//     (256 px beyond the boss away from him, or on the first pool's last point 128 px on his side),
//     going by the boss while it is under the sand (or at once while it sways at a side of the
//     arena, where it comes no nearer and sinks only once he is behind it), so that the boss,
//     coming after him, passes over the charge and the blast throws it up;
//   - stunned, its head out on the sand (thrown up by the blast, it lies with all its pieces out and
//     none above its head; the first time the ally calls for a bomb): the bombs chosen (V while
//     the HUD shows another bullet), about 130 px from the head facing it, C tapped (the bomb thrown
//     as C is let go); again if it lies on;
//   - the second form (the bar at 850 or less): the standard shot chosen again (V), and from about
//     260 px of its head while it stands out of the sand, shots (C) facing it;
//   - the closing scene's lines moved on by X.
// What it reads of the screen (the boss as drawn, the ally's summon, his facing) and the fight's
// numbers are burrowing_screen.h's.

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/fights/burrowing_screen.h"
#include "game/routes/support/walks/first_region_play.h"
#include "game/routes/support/play/live_play.h"

namespace demo_route {

class BurrowingBossPlayer : public FirstRegionFightPlayer {
 public:
  explicit BurrowingBossPlayer(long from, long linger = 60)
      : FirstRegionFightPlayer(from, linger, {type_id::BossPart, type_id::N_Pimbrel, type_id::Tavik}) {}

  long arrival = -1, burst_out = -1, second_form = -1, closing = -1;
  int bombs_thrown = 0, stuns_seen = 0;
  double head_x = 0, head_y = 0;  // the head as it lay at the first bomb
  // The head as it lay at each bomb; the first few bombs are stops ("first_bomb", then "bomb_2"
  // on), each with its picture.
  std::vector<std::pair<double, double>> heads_at_bombs;
  static constexpr int kBombsPictured = 6;
  std::vector<double> bars_seen;

  void play(const Screen& s, Hands& h) override {
    if (taken_before_the_fight(s, h)) return;
    if (tries().deaths() != deaths_) {
      // Tried again at the arrival's checkpoint: its scene again, and the fight from its start.
      deaths_ = tries().deaths();
      returns_ = 0;
      line_.clear();
      burst_out = -1;
      stunned_ = false;
      lure_until_ = 0;
    }
    const double bar = s.boss_bar();
    const bool held = s.in_scene();
    if (bar >= 0 && (bars_seen.empty() || bars_seen.back() != bar)) bars_seen.push_back(bar);
    if (held) {
      h.release(kLeft);
      h.release(kRight);
      if (!s.texts().empty()) {
        if (arrival < 0) {
          arrival = s.pass();
          h.stop("arrival");
        }
        if (burst_out < 0 && bar_emptied < 0) {
          // The arrival scene: two Returns once its first line shows (a line that comes after
          // others gets its own two).
          if (s.texts() != line_) {
            line_ = s.texts();
            returns_ = 0;
          }
          if (returns_ < 2 && s.pass() >= next_key_) {
            h.tap(SDLK_RETURN);
            ++returns_;
            next_key_ = s.pass() + 13;
          }
        } else if (bar_emptied >= 0 && s.pass() >= next_key_) {
          if (closing < 0) closing = s.pass();
          h.tap(kJump);
          next_key_ = s.pass() + 40;
        }
      }
      return h.wait(3);
    }
    if (bar_emptied >= 0) {
      if (closing >= 0 && bar < 0) {
        freed = s.pass();
        h.release_all();
        h.stop("burrow_free");
        h.dump_state();
      }
      return h.wait(3);
    }
    if (bar < 0) {
      // Into the arena: right past x 672, where its checkpoint is saved and the arrival scene
      // takes him in hand.
      if (burst_out < 0) h.press(kRight);
      return h.wait(3);
    }
    if (burst_out < 0) {
      burst_out = s.pass();
      fight_shown = s.pass();
      h.stop("burst_out");
    }
    if (bar == 0) {
      bar_emptied = s.pass();
      h.release_all();
      h.stop("burrow_defeated");
      return h.wait(3);
    }
    fight(s, h, bar);
    h.wait(2);
  }

 private:
  double clamp_x(double x) const { return std::clamp(x, burrowing_fight::kArenaLeft, burrowing_fight::kArenaRight); }

  // Faces the point at `x`: true once he does.
  bool face(const Screen& s, Hands& h, double x) {
    if ((x < s.x()) == s.faces_left() || std::abs(x - s.x()) < 12) return true;
    h.tap(x < s.x() ? kLeft : kRight, 2);
    return false;
  }

  void fight(const Screen& s, Hands& h, double bar) {
    const burrowing_fight::ShownBoss boss = burrowing_fight::boss_of(s);
    const int bullet = s.bullet();
    const bool stunned = boss.lying;
    if (bar <= burrowing_fight::kSecondForm) {
      stunned_ = false;
      return second(s, h, boss, bullet);
    }
    if (stunned) {
      if (!stunned_) ++stuns_seen;
      stunned_ = true;
      lure_until_ = 0;
      if (bullet != burrowing_fight::kBombs) {
        if (s.pass() >= next_key_) {
          h.tap(burrowing_fight::kSwitchBullet);
          next_key_ = s.pass() + 20;
        }
        return;
      }
      const double side = s.x() < boss.head_x ? -1 : 1;
      if (!walk_to(s, h, clamp_x(boss.head_x + side * 130), 10)) return;
      if (!face(s, h, boss.head_x)) return;
      if (s.pass() >= next_throw_) {
        h.tap(kShoot, 6);
        ++bombs_thrown;
        if (bombs_thrown == 1) {
          h.stop("first_bomb");
          head_x = boss.head_x;
          head_y = boss.head_y;
        } else if (bombs_thrown <= kBombsPictured) {
          h.stop("bomb_" + std::to_string(bombs_thrown));
        }
        heads_at_bombs.emplace_back(boss.head_x, boss.head_y);
        next_throw_ = s.pass() + 90;
      }
      return;
    }
    stunned_ = false;
    if (!boss.seen) {
      // Under the sand: on to the far side of the charge while it is down.
      if (s.pass() < lure_until_) walk_to(s, h, lure_to_, 16);
      return;
    }
    // The ally's summon: where its charge goes (from the boss's head, over its hit box), and the far
    // side of it from the boss, for the few seconds the charge waits for it.
    if (burrowing_fight::ally_summons(s) && s.pass() >= lure_until_) {
      const double toward = s.x() < boss.head_x ? -1 : 1;
      const bool last_point = bar <= burrowing_fight::kSecondForm + burrowing_fight::kPoint;
      const double charge = std::clamp(boss.head_x + (last_point ? 128 * toward : -256 * toward), burrowing_fight::kChargeLeft,
                                       burrowing_fight::kChargeRight);
      lure_to_ = clamp_x(charge + (charge < boss.head_x ? -1 : 1) * kBeyondTheCharge);
      lure_until_ = s.pass() + kLure;
    }
    if (s.pass() < lure_until_) {
      // Across to the far side of the charge, but not through its body while it is up: short of it
      // until it goes under the sand (its head no longer drawn), then on. At a side of the arena,
      // though, it hops no nearer and only sways there: it sinks only once he is behind it, so
      // waiting would only let the charge go off with it far away and its skull bombs find him
      // standing; then he goes by it at once, its front knocking him once on the way.
      const bool across = (s.x() < boss.left && lure_to_ > boss.left) || (s.x() > boss.right && lure_to_ < boss.right);
      const bool at_a_side = s.x() < boss.head_x ? boss.head_x < burrowing_fight::kHopsLeftTo : boss.head_x > burrowing_fight::kHopsRightTo;
      if (boss.seen && across && !at_a_side) {
        const double short_of = lure_to_ > s.x() ? boss.left - kClearOfTheBody : boss.right + kClearOfTheBody;
        walk_to(s, h, clamp_x(short_of), 16);
        return;
      }
      walk_to(s, h, lure_to_, 16);
      return;
    }
    // Away from its body, and a step aside now and then, so that a skull bomb, which comes down
    // where he stood as it fired, comes down beside him.
    if (std::abs(boss.head_x - s.x()) < 300) {
      const double away = s.x() < boss.head_x ? boss.head_x - 320 : boss.head_x + 320;
      const double goal = away < burrowing_fight::kArenaLeft || away > burrowing_fight::kArenaRight
                              ? (s.x() < boss.head_x ? boss.head_x + 320 : boss.head_x - 320)
                              : away;
      step_to_ = clamp_x(goal);
    } else if (s.pass() >= next_step_) {
      const double side = s.x() < boss.head_x ? -1 : 1;  // the side away from the boss
      const double out = s.x() + side * kStepAside;
      step_to_ = clamp_x(out < burrowing_fight::kArenaLeft || out > burrowing_fight::kArenaRight ? s.x() - side * kStepAside : out);
      next_step_ = s.pass() + kStepEvery;
      side_ = -side_;
    }
    walk_to(s, h, step_to_, 16);
  }

  void second(const Screen& s, Hands& h, const burrowing_fight::ShownBoss& boss, int bullet) {
    if (second_form < 0) {
      second_form = s.pass();
      h.stop("second_form");
    }
    if (bullet != burrowing_fight::kStandardShot) {
      if (s.pass() >= next_key_) {
        h.tap(burrowing_fight::kSwitchBullet);
        next_key_ = s.pass() + 20;
      }
      return;
    }
    if (!boss.seen || boss.head_y > 700) {
      h.release(kLeft);
      h.release(kRight);
      return;
    }
    const double side = s.x() < boss.head_x ? -1 : 1;
    if (!walk_to(s, h, clamp_x(boss.head_x + side * kShotReach), 20)) return;
    if (!face(s, h, boss.head_x)) return;
    if (s.pass() >= next_throw_) {
      h.tap(kShoot, 2);
      next_throw_ = s.pass() + 6;
    }
  }

  // Short of its body he waits this far off its nearest piece: its front reaches about 100 px
  // ahead of its head and a hop takes it some 60 px on, before he can walk back.
  static constexpr double kClearOfTheBody = 200;
  static constexpr double kBeyondTheCharge = 90, kStepAside = 110, kShotReach = 260;
  static constexpr long kStepEvery = 70;
  static constexpr long kLure = 300;  // the summon's charge waits about five seconds for the boss
  bool stunned_ = false;
  double lure_to_ = 0, step_to_ = 0, side_ = 1;
  long next_step_ = 0;
  long lure_until_ = 0;
  int returns_ = 0, deaths_ = 0;
  std::set<int> line_;
  long next_key_ = 0, next_throw_ = 0;
};

}  // namespace demo_route
