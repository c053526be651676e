// The arena boss stunned (mode 99) after the companion's shot reached the spear: the first update
// advances the stage, the pieces blink red and white while the body shakes, the spear stops with
// a sound and lets go of a protagonist still holding on, the body settles, and after 110 ticks the
// mode ends and the spear's debris is cleared (as at the spear's own end).

#include <cmath>

#include "game/areas/area01/arena_boss_internal.h"
#include "game/areas/home/home_rooms.h"
#include "game/common/player_hold.h"

using namespace arena;

namespace {

constexpr double kStageTickEnd = 5, kBlinkEnd = 70, kStillEnd = 75, kSpearStopEnd = 80, kSettleEnd = 115;
constexpr double kStunEnd = 110;

void reset_movechanger(GameFrame& f) { value(*first_of(f, type_id::Tavik), alt::Tavik::movechanger) = 0; }

void stun_flash(GameFrame& f, FrameObject& c) {
  const double t = mode_timer(c);
  if (in_open(t, 0, kStageTickEnd)) {
    mode_timer(c) = kStageTickEnd;
    value(c, C::stage) += 1;
    reset_movechanger(f);
  }
  const double now = mode_timer(c);
  const bool red = std::fmod(round_half_up(now), 8) > 3;
  if (in_open(now, 0, kBlinkEnd)) {
    for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
      if (part_of(p) < 0 || part_of(p) == piece::spear) return;
      home::tint_keeping_alpha(p, kOpaque, kOpaque, kOpaque);
      if (red) home::tint_keeping_alpha(p, kOpaque, 0, 0);
    });
  }
  if (in_open(now, kBlinkEnd, kStillEnd)) {
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
      if (part_of(p) >= 0) home::tint_keeping_alpha(p, kOpaque, kOpaque, kOpaque);
    });
  }
}

void stun_body(GameFrame& f, FrameObject& c) {
  const double t = mode_timer(c), d = dt();
  for_part(f, piece::body, [&](FrameObject& b) {
    if (in_open(t, 0, kBlinkEnd)) set_angle(b, random_int(31) - 15);
    if (in_open(t, kBlinkEnd, kStillEnd)) set_angle(b, 0);
    if (in_open(t, kStillEnd, kSettleEnd)) b.set_y(b.exact_y + (value(b, P::rest_y) + 20 - b.exact_y) * d * 8);
  });
}

void stun_spear(GameFrame& f, FrameObject& c) {
  FrameObject* spear = first_part(f, piece::spear);
  if (spear == nullptr || !in_open(mode_timer(c), kStillEnd, kSpearStopEnd)) return;
  if (!memo(f).stun_stop.starts_run(pass(f))) return;
  for_part(f, piece::spear, [](FrameObject& p) { value(p, P::offset1_y) = 0; });
  boss_sound(f, sound_id::swing, 0.75, spear->exact_x, 0);
  if (value(mother(f), M::move1) == special_state::bolt_turn) {
    run_with_all(f, zero_player_state, {type_id::BossPart, type_id::N_Controller});
  }
}

}  // namespace

namespace arena {

void stunned_mode(GameFrame& f, FrameObject& c) {
  if (f.instances(type_id::BossPart).size() > 0) stun_flash(f, c);
  stun_body(f, c);
  stun_spear(f, c);
  // The end latches: a long frame that carries the timer past the five-tick window still ends it;
  // otherwise the boss would stay stunned for good.
  if (mode_timer(c) < kStunEnd) return;
  value(c, C::mode) = n(ArenaMode::normal);
  mode_timer(c) = 0;
  reset_movechanger(f);
  clear_spear_debris(f);
}

void clear_spear_debris(GameFrame& f) {
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (value(g, alt::Gadget::kind) == gadget_kind::pulley) g.destroy();
  });
  for_effects(f, area01_effect_kind::arena_debris, [](FrameObject& e) { e.destroy(); });
  for_effects(f, area01_effect_kind::arena_cover, [](FrameObject& e) { e.destroy(); });
}

}  // namespace arena
