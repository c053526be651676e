#pragma once
// The final rider's tells played as a player answers them, from the last phase's checkpoint.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/objects/kinds.h"
#include "game/objects/object_types.h"
#include "game/routes/support/fights/final_battle_looks.h"
#include "game/routes/support/play/live_play.h"

namespace demo_route {

// The rider's tells at the normal difficulty, from the last phase's checkpoint (point 70):
// his hop (he takes off, "Jump", and lands where the protagonist stood as he took off): a step
// aside away from him (held 15 passes, about 117 px), a turn back to where he will land and wrench swings
// as he lands; then his punch (or a spin that ends in one), begun by its mark drawn over his
// fist's side, whose blow ("Attack" at its seventh frame) reaches from 80 to some 430 px ahead of
// him and from the floor to above a jump: walked out of its reach at the mark (470 px or more
// off), he watches the blow land short. On the way every tell he shows is answered: a hop seen
// coming is stepped aside from (under his flight, where the floor's end is too near); a dive (up
// out of the view and straight down onto the spot he stands on, three times, each landing knocking
// down whoever stands on the floor) is walked out from under and jumped as it lands; the two
// runners a stomp sends along the floor are jumped as they come. The orbs his charged blows fling
// up fall in arcs as far out as where he waits, and burn a while as flames where they land: a step
// to the nearest spot clear of where each orb drawn falling may come down and of each flame (still
// out of the punch's reach while it comes). He keeps to the floor over which the view shows the
// rider. What the screen showed at each tell is kept.
class RiderTellsPlayer : public LivePlayer {
 public:
  static constexpr long kStepAside = 15, kSwingEvery = 8, kSwings = 12, kTurnAgain = 4, kDiveJump = 24;
  // A dive is jumped once its fall is drawn this near his feet' height (it falls some 33 px a pass);
  // drawn going straight up or down, or hanging, it is walked out from under to this far off, his
  // body knocking within 96 px.
  static constexpr double kJumpDiveFrom = 260, kDiveClear = 170;
  // Out of the punch's reach he stands this far off; its blow misses him this far off or more.
  static constexpr double kOutOfReach = 470, kBlowMissesFrom = 440;
  // A stomp's runners run along the floor at some 15 px a pass and hurt at a touch: one coming at
  // him drawn this near is jumped.
  static constexpr double kRunnerJumpFrom = 300, kRunnerLevel = 8;
  // The floor's ends, where his feet stop short of the rider's wall on the left and the room's
  // wall on the right: a step from a spot goes the other way where it would end past one.
  static constexpr double kLeftEnd = 544, kRightEnd = 2480;
  // How far the step aside from a hop carries him (kStepAside passes held).
  static constexpr double kStepAcross = 120;
  // The view keeps within 128 px of the arena's middle (x 1280) until he walks within 96 px of its
  // edge, and then follows him: past these what lies beyond him toward the wall is out of view. He
  // keeps inside them (but for a punch's blow, which he runs from out to the walls).
  static constexpr double kInViewLeft = 1280 - 128 - 544, kInViewRight = 1280 + 128 + 544;
  // A punch is coming this long after its mark was last drawn.
  static constexpr long kPunchComing = 80;
  // A falling orb hurts within some 30 px of his middle (48 px over his feet): a spot this far from
  // where it comes down at that height is clear; an orb is followed from pass to pass this near.
  static constexpr double kOrbClear = 64, kOrbMiddle = 48, kOrbFollow = 60, kOrbSpotStep = 8;
  // A flame on the floor burns within 32 px of his feet' x: a spot this far from it is clear. His
  // run slides on some 30 px once let go, so a walk stops where the floor that far ahead is not.
  static constexpr double kFlameClear = 44, kSlide = 32;
  static constexpr int kOrbSpots = 80;
  // Orbs falling within this height over his middle are watched, and the stretch one may come
  // down on reaches this far out from under it.
  static constexpr double kOrbHigh = 240, kOrbAhead = 480;

  explicit RiderTellsPlayer(long from) : from_(from) {}
  void play(const Screen& s, Hands& h) override {
    if (s.pass() < from_) return h.wait_until(from_);
    if (!looking_) {
      for (int type : {type_id::R_Oduzereze, type_id::Tavik, type_id::Effects}) h.look(type);
      looking_ = true;
      return;
    }
    const std::vector<ShownSprite> rider = s.sprites(type_id::R_Oduzereze);
    if (rider.empty()) {
      // Out of the view (up in a dive's rise, or beyond him by a wall): back inside the stretch
      // of floor where the view shows him.
      if (step_ == Step::out_of_reach) h.walk(s.x() < kInViewLeft ? kRight : (s.x() > kInViewRight ? kLeft : 0));
      return;
    }
    const ShownSprite& him = rider.front();
    const Seen last{last_x_, last_y_};
    last_x_ = him.x;
    last_y_ = him.y;
    const double off = him.x - s.x();
    const int away = off < 0 ? kRight : kLeft;
    switch (step_) {
      case Step::wait_for_hop:
        if (him.animation == "Jump") {
          took_off = s;
          first_x_ = him.x;
          step_ = Step::judge_flight;
          step_key_ = away_from_the_hop(s, him);
          // Flames across the step both ways: jumped over as he steps.
          if (flame_across_the_step(s, step_key_)) h.tap(kJump, kDiveJump);
          return h.walk(step_key_);
        }
        // Whatever comes before his first hop: his runners jumped, the orbs his charged blows
        // fling stepped clear of, his punch walked out of.
        over_the_runners(s, h, him);
        if (clear_of_orbs(s, h, him, orb_landings(s))) return;
        if (punch_coming(s, him) && std::abs(off) < kOutOfReach) return h.walk(away);
        return h.walk(0);
      case Step::judge_flight:
        // A hop comes at him on a slant; a dive goes straight up out of the view and falls straight
        // down where he stands then (as does a hop from straight over him): answered as it falls,
        // then the wait for his hop goes on.
        step_from_ = s.pass();
        if (std::abs(him.x - first_x_) >= 1) {
          step_ = Step::step_aside;
          return;
        }
        step_ = Step::dodge_dive;
        return h.walk(0);
      case Step::dodge_dive:
        if (from_the_dive(s, h, him, last, off)) return;
        h.walk(0);
        if (him.animation != "Jump" && him.animation != "Land" && on_floor(s) && s.pass() - dive_jumped_at_ > kDiveJump) {
          step_ = Step::wait_for_hop;
        }
        return;
      case Step::step_aside:
        if (s.pass() - step_from_ < kStepAside) return;
        h.release(step_key_);
        step_ = Step::swing_at_landing;
        step_from_ = s.pass();
        return;
      case Step::swing_at_landing: {
        if (him.animation == "Land" && !landed.in_play()) landed = s;
        // Once he has landed, whatever he draws next but a turn is a tell to answer from out of
        // reach.
        const bool idle = him.animation == "Land" || him.animation == "Default" || him.animation == "Turn";
        if (landed.in_play() && (!idle || punch_coming(s, him))) {
          step_ = Step::out_of_reach;
          return play_out_of_reach(s, h, him, last, off);
        }
        // He comes down where the protagonist stood as he took off, wherever his flight is drawn
        // now (at some seeds still over the far side): a turn to face that spot, tapped again
        // until the figure is drawn facing it (a tap as the step's run slows can go unheeded).
        const bool spot_left = took_off.x() < s.x();
        if (spot_left != s.faces_left() && s.pass() - turned_at_ >= kTurnAgain) {
          h.tap(spot_left ? kLeft : kRight, 1);
          turned_at_ = s.pass();
        }
        const long c = s.pass() - step_from_;
        if (c > 0 && c % kSwingEvery == 0) h.tap(kWrench, 3);
        if (c >= kSwingEvery * kSwings) step_ = Step::out_of_reach;
        return;
      }
      case Step::out_of_reach:
        return play_out_of_reach(s, h, him, last, off);
    }
  }
  // What the screen showed as he took off, as he landed, at the punch's mark (its wind-up), at its
  // blow and after it.
  Screen took_off, landed, wind_up, blow, after_punch;

 private:
  struct Seen {
    double x, y;
  };
  struct Stretch {
    double from, to, clear;
  };
  static bool on_floor(const Screen& s) { return s.y() >= final_looks::kFloor - 1; }

  // Out of the punch's reach, answering each tell, until a punch has come and gone: from its mark
  // (a punch's, or a spin's that ends in one) to its blow ("Attack" at its seventh frame) and a
  // while after it.
  void play_out_of_reach(const Screen& s, Hands& h, const ShownSprite& him, const Seen& last, double off) {
    const long marked = mark_at_;
    punch_coming(s, him);
    if (wind_from_ >= 0 && s.pass() - wind_from_ > kMarkToBlow && !blow.in_play()) wind_from_ = -1;
    if (wind_from_ < 0 && mark_at_ == s.pass() && marked != s.pass() - 1) {
      wind_up = s;
      wind_from_ = s.pass();
    }
    if (wind_from_ >= 0 && !blow.in_play() && him.animation == "Attack" && him.frame >= kBlowFrame) blow = s;
    if (blow.in_play() && s.pass() - blow.pass() >= kAfterBlow) {
      after_punch = s;
      return h.finish();
    }
    over_the_runners(s, h, him);
    if (from_the_dive(s, h, him, last, off)) return;
    if (from_the_hop(s, h, him, last)) return;
    const std::vector<Stretch> landings = orb_landings(s);
    if (clear_of_orbs(s, h, him, landings)) return;
    const int away = off < 0 ? kRight : kLeft;
    const bool past = (away == kRight && s.x() >= kInViewRight) || (away == kLeft && s.x() <= kInViewLeft);
    const double ahead = away == kRight ? kSlide : -kSlide;
    const bool room_ahead = clear_of(landings, s.x() + ahead) && clear_of(landings, s.x() + ahead / 2);
    if (std::abs(off) < kOutOfReach && room_ahead && (!past || s.pass() - mark_at_ < kPunchComing)) return h.walk(away);
    h.walk(0);
  }

  // The way out from a spot: away from it (toward the floor's middle when he stands on it), or the
  // other way when that end of the floor lies short of a step out from it.
  // A flame burning that way across the step's length turns it too.
  static int step_from(const Screen& s, double spot) {
    int way = s.x() - spot > 0.5 ? kRight : (spot - s.x() > 0.5 ? kLeft : 0);
    if (way == 0) way = s.x() < (kLeftEnd + kRightEnd) / 2 ? kRight : kLeft;
    const std::vector<double> burn = flames_on_floor(s, kRunnerLevel);
    const auto burning = [&s, &burn](int side) {
      const double sign = side == kRight ? 1 : -1;
      return std::any_of(burn.begin(), burn.end(), [&](double x) {
        const double ahead = (x - s.x()) * sign;
        return ahead > -kOrbClear && ahead < kDiveClear + kOrbClear;
      });
    };
    if (burning(way) && !burning(way == kRight ? kLeft : kRight)) way = way == kRight ? kLeft : kRight;
    if (way == kRight && spot + kDiveClear > kRightEnd) way = kLeft;
    if (way == kLeft && spot - kDiveClear < kLeftEnd) way = kRight;
    return way;
  }

  // His dive (or a hop from straight over him): drawn in the air going straight up or down, or
  // hanging over where he stands; walked out from under, and jumped as it falls near the floor, so
  // that he is in the air as it lands.
  bool from_the_dive(const Screen& s, Hands& h, const ShownSprite& him, const Seen& last, double off) {
    const bool straight = him.animation == "Jump" && std::abs(him.x - last.x) < 1;
    if (!straight || him.y < last.y - 0.5) dive_jumped_ = false;
    if (!straight) return false;
    const bool falling = him.y > last.y + 0.5;
    if (falling && !dive_jumped_ && on_floor(s) && him.y > s.y() - kJumpDiveFrom) {
      h.tap(kJump, kDiveJump);
      dive_jumped_ = true;
      dive_jumped_at_ = s.pass();
    }
    if (std::abs(off) >= kDiveClear) return false;
    h.walk(step_from(s, him.x));
    return true;
  }

  // The step aside from where he stands as the rider takes off for a hop: away from the rider's
  // side, so that it does not pass under the flight coming down at him (his body knocks within
  // 96 px as he comes down), but under it where that end of the floor lies short of the step, or a
  // flame burns across it.
  static int away_from_the_hop(const Screen& s, const ShownSprite& him) {
    const int away = him.x > s.x() ? kLeft : kRight;
    if (away == kLeft && s.x() - kStepAcross < kLeftEnd) return kRight;
    if (away == kRight && s.x() + kStepAcross > kRightEnd) return kLeft;
    const int under = away == kRight ? kLeft : kRight;
    if (flame_across_the_step(s, away) && !flame_across_the_step(s, under)) return under;
    return away;
  }
  static bool flame_across_the_step(const Screen& s, int way) {
    const double sign = way == kRight ? 1 : -1;
    const std::vector<double> burn = flames_on_floor(s, kRunnerLevel);
    return std::any_of(burn.begin(), burn.end(), [&](double x) {
      const double ahead = (x - s.x()) * sign;
      return ahead > -kFlameClear && ahead < kStepAcross + kSlide + kFlameClear;
    });
  }

  // His hop seen coming (a slant toward him): out of where he stood as it was first seen, a step
  // aside.
  bool from_the_hop(const Screen& s, Hands& h, const ShownSprite& him, const Seen& last) {
    const bool coming = him.animation == "Jump" && std::abs(him.x - last.x) >= 1 && (him.x - last.x > 0) == (s.x() > him.x);
    if (!coming) {
      hop_spot_ = -1;
      return false;
    }
    if (hop_spot_ < 0) hop_spot_ = s.x();
    if (std::abs(s.x() - hop_spot_) >= kDiveClear) return false;
    h.walk(step_from(s, hop_spot_));
    return true;
  }

  // A stomp's runners run out along the floor from under his foot, each away from him: one on his
  // side coming this near is jumped.
  void over_the_runners(const Screen& s, Hands& h, const ShownSprite& him) {
    if (!on_floor(s) || s.pass() < runner_jump_until_) return;
    for (const ShownBody& b : s.bodies_in_view()) {
      if (b.kind != npc_kind::marker_41 || std::abs(b.y - final_looks::kFloor) > kRunnerLevel) continue;
      const double runner = b.x - him.x, me = s.x() - him.x;
      if ((runner > 0) != (me > 0) || std::abs(runner) > std::abs(me) || std::abs(b.x - s.x()) > kRunnerJumpFrom) continue;
      h.tap(kJump, kDiveJump);
      runner_jump_until_ = s.pass() + kDiveJump;
      return;
    }
  }

  // His punch coming: its mark drawn over his fist's side, and the passes after it to the blow.
  bool punch_coming(const Screen& s, const ShownSprite& him) {
    if (punch_mark_shown(s, him)) mark_at_ = s.pass();
    return mark_at_ >= 0 && s.pass() - mark_at_ < kPunchComing;
  }

  // The stretch of floor each orb drawn falling over him may come down on to his middle's height:
  // from under it now to where its step since the last pass would take it at that slant (it falls
  // ever steeper, so it comes down short of that, within the stretch). Each flame burning on the
  // floor is a stretch of its own.
  std::vector<Stretch> orb_landings(const Screen& s) {
    std::vector<Stretch> landings;
    std::vector<Seen> now;
    const double middle = final_looks::kFloor - kOrbMiddle;
    for (const ShownSprite& o : shown_with(s, type_id::Effects, final_looks::kThrownOrb)) {
      const Seen at{o.middle_x(), o.middle_y()};
      now.push_back(at);
      const Seen* before = nullptr;
      for (const Seen& b : last_orbs_) {
        if (std::hypot(b.x - at.x, b.y - at.y) < kOrbFollow && (before == nullptr || b.y < before->y)) before = &b;
      }
      if (before == nullptr || at.y <= before->y || at.y > middle + kOrbClear || at.y < middle - kOrbHigh) continue;
      const double ahead = std::clamp((at.x - before->x) * std::max(0.0, middle - at.y) / (at.y - before->y), -kOrbAhead, kOrbAhead);
      landings.push_back({std::min(at.x, at.x + ahead), std::max(at.x, at.x + ahead), kOrbClear});
    }
    last_orbs_ = now;
    for (const double x : flames_on_floor(s, kRunnerLevel)) landings.push_back({x, x, kFlameClear});
    return landings;
  }
  static bool clear_of(const std::vector<Stretch>& landings, double x) {
    return std::all_of(landings.begin(), landings.end(), [x](const Stretch& l) { return x < l.from - l.clear || x > l.to + l.clear; });
  }
  // A walk to the nearest spot clear of where every falling orb may come down and of every
  // burning flame (and out of the punch's reach while it comes), while he stands near one.
  bool clear_of_orbs(const Screen& s, Hands& h, const ShownSprite& him, const std::vector<Stretch>& landings) {
    const auto clear = [&landings](double x) { return clear_of(landings, x); };
    if (clear(s.x())) return false;
    const bool punch = s.pass() - mark_at_ < kPunchComing;
    for (int k = 1; k <= kOrbSpots; ++k) {
      for (const double x : {s.x() - k * kOrbSpotStep, s.x() + k * kOrbSpotStep}) {
        if ((punch && std::abs(him.x - x) < kBlowMissesFrom) || !clear(x)) continue;
        h.walk(x < s.x() ? kLeft : kRight);
        return true;
      }
    }
    return false;
  }

  // The punch's blow lands at this frame of "Attack", within this many passes of its mark (a
  // spin's some 130 passes on); what follows it is watched this long.
  static constexpr int kBlowFrame = 7;
  static constexpr long kMarkToBlow = 200, kAfterBlow = 30;
  enum class Step { wait_for_hop, judge_flight, dodge_dive, step_aside, swing_at_landing, out_of_reach };
  long from_;
  bool looking_ = false;
  Step step_ = Step::wait_for_hop;
  long step_from_ = 0, turned_at_ = -100, dive_jumped_at_ = -100, runner_jump_until_ = -1, mark_at_ = -100, wind_from_ = -1;
  bool dive_jumped_ = false;
  double first_x_ = 0, last_x_ = 0, last_y_ = 0, hop_spot_ = -1;
  int step_key_ = kRight;
  std::vector<Seen> last_orbs_;
};

}  // namespace demo_route
