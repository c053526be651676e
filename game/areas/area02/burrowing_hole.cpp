// The burrowing boss's hole group: the motion of its body in and out of the sand, one mode at a
// time (the controller's `mode`, HoleMode), each mode's clock in `mode_timer`. The stages only
// choose a mode and set its clock; the modes play it out.

#include "game/areas/area02/burrowing_boss_internal.h"
#include "runtime/scene/sprite.h"

namespace burrowing {

namespace {

constexpr double kSwayStart = 180;          // the rock starts upright
constexpr double kSwayRate = 600;           // degrees a second through the fast half of the rock
constexpr double kSwaySlowing = 200;        // taken off through the slow half (90 to 270)
constexpr double kSwayTilt = 7, kMouthNod = 4, kMouthSwing = 7, kMouthAim = 40;
constexpr double kQuakeShakeRate = 1200;    // the quake's shake speed grows this much a second

bool mode_is(const FrameObject& c, HoleMode m) { return value(c, C::mode) == n(m); }

bool side_piece(const FrameObject& p) { return piece_of(p) >= 1 && piece_of(p) <= 2; }
bool mouth_piece(const FrameObject& p) { return piece_of(p) >= 5 && piece_of(p) <= 6; }

void sway_step(GameFrame& f) {
  const double d = dt();
  // Entering the sway plants the side pieces and starts the rock upright.
  with_controllers(f, [](FrameObject& c) { return value(c, C::mode_timer) == 0; }, [&](InstanceList&) {
    SelectionGuard parts(f, type_id::BossPart, SelectionStart::select_all);
    if (keep_selected(f.instances(type_id::BossPart), side_piece) == 0) return;
    with_controllers(f, [](FrameObject& c) { return value(c, C::stage) < n(BurrowingStage::second_form); }, [&](InstanceList& cs) {
      for_each_selected(f.instances(type_id::BossPart), [](FrameObject& p) { value(p, P::planted) = 1; });
      for_each_selected(cs, [](FrameObject& c) { value(c, C::sway_angle) = kSwayStart; });
    });
  });
  with_controllers(f, [](FrameObject& c) { return value(c, C::mode_timer) >= 0; }, [&](InstanceList& cs) {
    for_each_selected(cs, [&](FrameObject& c) { value(c, C::sway_angle) += kSwayRate * d; });
    for_each_selected(cs, [&](FrameObject& c) {
      double& a = value(c, C::sway_angle);
      if (a >= kQuarterTurn && a < kHalfTurn + kQuarterTurn) a -= kSwaySlowing * d;
    });
    for_each_selected(cs, [](FrameObject& c) {
      double& a = value(c, C::sway_angle);
      if (a >= kFullTurn) {
        a -= kFullTurn;
        value(c, C::mode_timer) = 0;
      }
    });
    for_pieces(f, [](FrameObject& p) { return is_piece(p, piece::head); }, [](FrameObject& p, FrameObject& c) {
      sprite_of(p).set_angle(static_cast<float>(sin_deg(value(c, C::facing) * value(c, C::sway_angle)) * kSwayTilt));
    });
    for_pieces(f, mouth_piece, [](FrameObject& p, FrameObject& c) {
      value(p, P::part_turn) = sin_deg(-(value(c, C::sway_angle) + kQuarterTurn)) * kMouthNod;
      value(p, P::orbit_angle) = sin_deg(-value(c, C::sway_angle)) * kMouthSwing + kMouthAim;
    });
  });
}

// Least bodies: the leap, the dive, the quake and the spin come with the fight's later stages.
void leap_step(GameFrame&) {}
void dive_step(GameFrame&) {}
void quake_step(GameFrame&) {}
void spin_step(GameFrame&) {}

using HoleStep = void (*)(GameFrame&);
constexpr StateStep<HoleMode, HoleStep> kHoleSteps[] = {
    {HoleMode::sway, sway_step}, {HoleMode::leap, leap_step}, {HoleMode::dive, dive_step},
    {HoleMode::quake, quake_step}, {HoleMode::spin, spin_step},
};

// Each mode's step, with the controllers of that mode selected; a mode changed by an earlier
// step is seen by the later tests of the same update.
void run_mode(GameFrame& f, HoleMode m) {
  with_controllers(f, [m](FrameObject& c) { return mode_is(c, m); }, [&](InstanceList& cs) {
    if (m == HoleMode::quake) {
      for_each_selected(cs, [](FrameObject& c) {
        value(c, C::sway_angle) += kQuakeShakeRate * dt();
        value(c, C::rumble_clock) += frame_units();
      });
    }
    run_state_step(kHoleSteps, m, f);
  });
}

}  // namespace

void burrowing_boss_subsequence(GameFrame& f) {
  for (HoleMode m : {HoleMode::sway, HoleMode::leap, HoleMode::dive, HoleMode::quake, HoleMode::spin}) run_mode(f, m);
  with_controllers(f, [](FrameObject& c) { return value(c, C::mode) > 0; }, [](InstanceList& cs) {
    for_each_selected(cs, [](FrameObject& c) { value(c, C::mode_timer) += frame_units(); });
  });
}

}  // namespace burrowing
