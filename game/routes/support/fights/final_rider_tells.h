#pragma once
// The final rider's two tells played as a player answers them, from the last phase's checkpoint.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/fights/final_battle_looks.h"
#include "game/routes/support/play/live_play.h"

namespace demo_route {

// The rider's two tells at the normal difficulty, from the last phase's checkpoint (point 70):
// his hop (he takes off, "Jump", and lands where the protagonist stood as he took off): a step
// aside (Right held 15 passes, about 117 px), a turn back to where he will land and wrench swings
// as he lands; then his punch, whose blow reaches from 80 to some 430 px ahead of him and from the
// floor to above a jump: out of its reach (470 px or more off, a step aside at each hop on the way)
// his wind-up ("Attack") comes and goes without a hit. The orbs his charged blows fling up fall in
// arcs as far out as where he waits: out there, a step to the nearest spot clear of where each orb
// drawn falling comes down, still out of the punch's reach. What the screen showed at each tell is
// kept.
class RiderTellsPlayer : public LivePlayer {
 public:
  static constexpr long kStepAside = 15, kSwingEvery = 8, kSwings = 12, kWatchPunch = 60, kTurnAgain = 4, kDiveJump = 24;
  // A dive is jumped once its fall is drawn this near his feet' height (it falls some 33 px a pass).
  static constexpr double kJumpDiveFrom = 260, kBodyReach = 96;
  static constexpr double kOutOfReach = 470, kPunchSeenFrom = 440;
  // A falling orb hurts within some 30 px of his middle (48 px over his feet): a spot this far from
  // where it comes down at that height is clear; an orb is followed from pass to pass this near.
  static constexpr double kOrbClear = 64, kOrbMiddle = 48, kOrbFollow = 60, kOrbSpotStep = 8;
  static constexpr int kOrbSpots = 40;

  explicit RiderTellsPlayer(long from) : from_(from) {}
  void play(const Screen& s, Hands& h) override {
    if (s.pass() < from_) return h.wait_until(from_);
    if (!looking_) {
      for (int type : {type_id::R_Oduzereze, type_id::Tavik, type_id::Effects}) h.look(type);
      looking_ = true;
      return;
    }
    const std::vector<ShownSprite> rider = s.sprites(type_id::R_Oduzereze);
    if (rider.empty()) return;
    const ShownSprite& him = rider.front();
    const bool changed = him.animation != last_animation_ || him.frame != last_frame_;
    last_animation_ = him.animation;
    last_frame_ = him.frame;
    const double last_y = last_y_;
    last_y_ = him.y;
    const double off = him.x - s.x();
    const int away = off < 0 ? kRight : kLeft;
    switch (step_) {
      case Step::wait_for_hop:
        if (him.animation != "Jump") return;
        took_off = s;
        first_x_ = him.x;
        step_ = Step::judge_flight;
        return h.hold_only({kRight});
      case Step::judge_flight:
        // A hop comes at him on a slant; a dive goes straight up out of the view and falls straight
        // down where he stands then, knocks down whoever stands on the floor as it lands and sends
        // waves along it: a step aside as it is seen falling onto him, and a jump as it comes near
        // the floor; then the wait for his hop goes on.
        step_from_ = s.pass();
        if (std::abs(him.x - first_x_) >= 1) {
          step_ = Step::step_aside;
          return;
        }
        step_ = Step::dodge_dive;
        return h.release_all();
      case Step::dodge_dive: {
        const bool falling = him.animation == "Jump" && him.y > last_y + 0.5;
        if (falling && fall_seen_ < 0 && std::abs(off) < kBodyReach) {
          fall_seen_ = s.pass();
          h.hold_only({kRight});
        }
        if (fall_seen_ >= 0 && s.pass() - fall_seen_ == kStepAside) h.release(kRight);
        if (falling && jumped_at_ < 0 && him.y > s.y() - kJumpDiveFrom) {
          h.tap(kJump, kDiveJump);
          jumped_at_ = s.pass();
        }
        if (jumped_at_ >= 0 && s.pass() - jumped_at_ > kDiveJump && him.animation != "Jump" && s.y() >= took_off.y() - 1) {
          h.release_all();
          jumped_at_ = fall_seen_ = -1;
          step_ = Step::wait_for_hop;
        }
        return;
      }
      case Step::step_aside:
        if (s.pass() - step_from_ < kStepAside) return;
        h.release(kRight);
        step_ = Step::swing_at_landing;
        step_from_ = s.pass();
        return;
      case Step::swing_at_landing: {
        // He comes down where the protagonist stood as he took off, wherever his flight is drawn
        // now (at some seeds still over the far side): a turn to face that spot, tapped again
        // until the figure is drawn facing it (a tap as the step's run slows can go unheeded).
        const bool spot_left = took_off.x() < s.x();
        if (spot_left != s.faces_left() && s.pass() - turned_at_ >= kTurnAgain) {
          h.tap(spot_left ? kLeft : kRight, 1);
          turned_at_ = s.pass();
        }
        if (him.animation == "Land" && !landed.in_play()) landed = s;
        const long c = s.pass() - step_from_;
        if (c > 0 && c % kSwingEvery == 0) h.tap(kWrench, 3);
        if (c >= kSwingEvery * kSwings) step_ = Step::out_of_reach;
        return;
      }
      case Step::out_of_reach:
        if (him.animation == "Jump" && him.frame == 1 && changed) hop_from_ = s.pass();
        if (hop_from_ >= 0 && s.pass() - hop_from_ < kStepAside) return h.hold_only({away});
        if (clear_of_orbs(s, h, him)) return;
        if (him.animation == "Attack" && him.frame == 1 && changed && std::abs(off) >= kPunchSeenFrom) {
          wind_up = s;
          step_ = Step::watch_punch;
          return h.release_all();
        }
        if (std::abs(off) < kOutOfReach) return h.hold_only({away});
        return h.release_all();
      case Step::watch_punch:
        if (s.pass() - wind_up.pass() >= kWatchPunch) {
          after_punch = s;
          h.finish();
          return;
        }
        if (!clear_of_orbs(s, h, him)) h.release_all();
        return;
    }
  }
  // What the screen showed as he took off, as he landed, at the punch's wind-up and after it.
  Screen took_off, landed, wind_up, after_punch;

 private:
  struct Seen {
    double x, y;
  };
  // Where each orb drawn falling comes down to his middle's height, from its step since the last
  // pass (a pass's step keeps its slant to the end, near enough for the last few hundred px).
  std::vector<double> orb_landings(const Screen& s) {
    std::vector<double> landings;
    std::vector<Seen> now;
    const double middle = s.y() - kOrbMiddle;
    for (const ShownSprite& o : shown_with(s, type_id::Effects, final_looks::kThrownOrb)) {
      const Seen at{o.middle_x(), o.middle_y()};
      now.push_back(at);
      const Seen* before = nullptr;
      for (const Seen& b : last_orbs_) {
        if (std::hypot(b.x - at.x, b.y - at.y) < kOrbFollow && (before == nullptr || b.y < before->y)) before = &b;
      }
      if (before == nullptr || at.y <= before->y || at.y > middle + kOrbClear) continue;
      landings.push_back(at.x + (at.x - before->x) * std::max(0.0, middle - at.y) / (at.y - before->y));
    }
    last_orbs_ = now;
    return landings;
  }
  // A walk to the nearest spot clear of every falling orb and out of the punch's reach, while one
  // comes down near him.
  bool clear_of_orbs(const Screen& s, Hands& h, const ShownSprite& him) {
    const std::vector<double> landings = orb_landings(s);
    const auto clear = [&](double x) {
      return std::all_of(landings.begin(), landings.end(), [x](double l) { return std::abs(l - x) >= kOrbClear; });
    };
    if (clear(s.x())) return false;
    for (int k = 1; k <= kOrbSpots; ++k) {
      for (const double x : {s.x() - k * kOrbSpotStep, s.x() + k * kOrbSpotStep}) {
        if (std::abs(him.x - x) < kPunchSeenFrom || !clear(x)) continue;
        head_for(h, x - s.x());
        return true;
      }
    }
    return false;
  }

  enum class Step { wait_for_hop, judge_flight, dodge_dive, step_aside, swing_at_landing, out_of_reach, watch_punch };
  long from_;
  bool looking_ = false;
  Step step_ = Step::wait_for_hop;
  long step_from_ = 0, hop_from_ = -1, turned_at_ = -100, jumped_at_ = -1, fall_seen_ = -1;
  double first_x_ = 0, last_y_ = 0;
  std::string last_animation_;
  int last_frame_ = 0;
  std::vector<Seen> last_orbs_;
};

}  // namespace demo_route
