#pragma once
// The final rider's two tells played as a player answers them, from the last phase's checkpoint.

#include <cmath>
#include <string>
#include <vector>

#include "game/objects/object_types.h"
#include "game/routes/support/play/live_play.h"

namespace demo_route {

// The rider's two tells at the normal difficulty, from the last phase's checkpoint (point 70):
// his hop (he takes off, "Jump", and lands where the protagonist stood as he took off): a step
// aside (Right held 15 passes, about 117 px), a turn back to him and wrench swings as he lands;
// then his punch, whose blow reaches from 80 to some 430 px ahead of him and from the floor to
// above a jump: out of its reach (470 px or more off, a step aside at each hop on the way) his
// wind-up ("Attack") comes and goes without a hit. What the screen showed at each tell is kept.
class RiderTellsPlayer : public LivePlayer {
 public:
  static constexpr long kStepAside = 15, kSwingEvery = 8, kSwings = 12, kWatchPunch = 60;
  static constexpr double kOutOfReach = 470, kPunchSeenFrom = 440;

  explicit RiderTellsPlayer(long from) : from_(from) {}
  void play(const Screen& s, Hands& h) override {
    if (s.pass() < from_) return h.wait_until(from_);
    if (!looking_) {
      h.look(type_id::R_Oduzereze);
      looking_ = true;
      return;
    }
    const std::vector<ShownSprite> rider = s.sprites(type_id::R_Oduzereze);
    if (rider.empty()) return;
    const ShownSprite& him = rider.front();
    const bool changed = him.animation != last_animation_ || him.frame != last_frame_;
    last_animation_ = him.animation;
    last_frame_ = him.frame;
    const double off = him.x - s.x();
    const int away = off < 0 ? kRight : kLeft;
    switch (step_) {
      case Step::wait_for_hop:
        if (him.animation != "Jump") return;
        took_off = s;
        step_ = Step::step_aside;
        step_from_ = s.pass();
        return h.hold_only({kRight});
      case Step::step_aside:
        if (s.pass() - step_from_ < kStepAside) return;
        h.release(kRight);
        h.tap(off < 0 ? kLeft : kRight, 1);
        step_ = Step::swing_at_landing;
        step_from_ = s.pass();
        return;
      case Step::swing_at_landing: {
        if (him.animation == "Land" && !landed.in_play()) landed = s;
        const long c = s.pass() - step_from_;
        if (c > 0 && c % kSwingEvery == 0) h.tap(kWrench, 3);
        if (c >= kSwingEvery * kSwings) step_ = Step::out_of_reach;
        return;
      }
      case Step::out_of_reach:
        if (him.animation == "Jump" && him.frame == 1 && changed) hop_from_ = s.pass();
        if (hop_from_ >= 0 && s.pass() - hop_from_ < kStepAside) return h.hold_only({away});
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
        }
        return;
    }
  }
  // What the screen showed as he took off, as he landed, at the punch's wind-up and after it.
  Screen took_off, landed, wind_up, after_punch;

 private:
  enum class Step { wait_for_hop, step_aside, swing_at_landing, out_of_reach, watch_punch };
  long from_;
  bool looking_ = false;
  Step step_ = Step::wait_for_hop;
  long step_from_ = 0, hop_from_ = -1;
  std::string last_animation_;
  int last_frame_ = 0;
};

}  // namespace demo_route
