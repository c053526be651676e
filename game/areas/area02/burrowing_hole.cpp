// The burrowing boss's hole group: the motion of its body in and out of the sand, one mode at a
// time (the controller's `mode`, HoleMode), each mode's clock in `mode_timer`. The stages only
// choose a mode and set its clock; the modes play it out.

#include "game/areas/area02/burrowing_boss.h"
#include <cmath>
#include <string>

#include "game/areas/owner_bodies.h"
#include "game/kit/event_sounds.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/sounds.h"
#include "runtime/platform/channels.h"
#include "runtime/platform/log.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace burrowing {

namespace {

// The sine of 180 is 0, which gives a tilt of 0.
constexpr double kSwayStart = 180;          // the rock starts upright
constexpr double kSwayRate = 600;           // degrees a second through the fast half of the rock
// Net speed in the slow half is 600 - 200 = 400 degrees a second, so a full rock takes 180/600 +
// 180/400 = 0.75 s.
constexpr double kSwaySlowing = 200;        // taken off through the slow half (90 to 270)
constexpr double kSwayTilt = 7, kMouthNod = 4, kMouthSwing = 7, kMouthAim = 40;
constexpr double kQuakeShakeRate = 1200;    // the quake's shake speed grows this much a second

bool mode_is(const FrameObject& c, HoleMode m) { return state_is(value(c, C::mode), m); }

// Side pieces are numbers 1 and 2. The dive relies on this numbering when it matches a piece to
// `step_side` + 1.
bool side_piece(const FrameObject& p) { return piece_of(p) >= 1 && piece_of(p) <= 2; }
bool mouth_piece(const FrameObject& p) { return piece_of(p) >= 5 && piece_of(p) <= 6; }

// Loops until something else changes the mode: nothing in this step ends it. A clock of exactly 0
// marks the entry, and a negative clock keeps the rock still.
void sway_step(GameFrame& f) {
  const double d = dt();
  // Entering the sway plants the side pieces and starts the rock upright.
  with_controllers(f, [](FrameObject& c) { return value(c, C::mode_timer) == 0; }, [&](InstanceList&) {
    SelectionGuard parts(f, type_id::BossPart, SelectionStart::select_all);
    // With no side piece present the entry stops here, so the angle is not reset either.
    if (keep_selected(f.instances(type_id::BossPart), side_piece) == 0) return;
    // From the second form on, the entry neither plants the side pieces nor resets the angle; the
    // rock carries on from the angle already stored.
    with_controllers(f, [](FrameObject& c) { return value(c, C::stage) < as_number(BurrowingStage::second_form); }, [&](InstanceList& cs) {
      for_each_selected(f.instances(type_id::BossPart), [](FrameObject& p) { value(p, P::planted) = 1; });
      for_each_selected(cs, [](FrameObject& c) { value(c, C::sway_angle) = kSwayStart; });
    });
  });
  with_controllers(f, [](FrameObject& c) { return value(c, C::mode_timer) >= 0; }, [&](InstanceList& cs) {
    for_each_selected(cs, [&](FrameObject& c) { value(c, C::sway_angle) += kSwayRate * d; });
    // Runs after the full-rate advance and tests the new angle, so it takes back part of the step
    // just made.
    for_each_selected(cs, [&](FrameObject& c) {
      double& a = value(c, C::sway_angle);
      if (a >= kQuarterTurn && a < kHalfTurn + kQuarterTurn) a -= kSwaySlowing * d;
    });
    // Subtracting a full turn keeps the overshoot, so 365 becomes 5 and the rhythm does not slip.
    // The clock written as 0 is ticked at the end of the same update, so the entry above does not
    // run again on each rock.
    for_each_selected(cs, [](FrameObject& c) {
      double& a = value(c, C::sway_angle);
      if (a >= kFullTurn) {
        a -= kFullTurn;
        value(c, C::mode_timer) = 0;
      }
    });
    // Sine is odd, so `facing` mirrors the tilt: at angle 90 the head leans +7 degrees when facing
    // 1 and -7 when facing -1.
    for_pieces(f, [](FrameObject& p) { return is_piece(p, piece::head); }, [](FrameObject& p, FrameObject& c) {
      sprite_of(p).set_angle(static_cast<float>(sin_deg(value(c, C::facing) * value(c, C::sway_angle)) * kSwayTilt));
    });
    // The nod runs a quarter turn out of step with the swing. At angle 180 the turn is +4 and the
    // orbit 40; at 90 the turn is 0 and the orbit 33; at 270 the orbit is 47. `facing` plays no
    // part here.
    for_pieces(f, mouth_piece, [](FrameObject& p, FrameObject& c) {
      value(p, P::part_turn) = sin_deg(-(value(c, C::sway_angle) + kQuarterTurn)) * kMouthNod;
      value(p, P::orbit_angle) = sin_deg(-value(c, C::sway_angle)) * kMouthSwing + kMouthAim;
    });
  });
}

// --- the shared pieces of the modes ---

constexpr double kPuffBelow = 130;  // the sand puffs rise this far below the resting line
constexpr double kDustDivisor = 1.7;

bool side_or_mouth(const FrameObject& p) { return side_piece(p) || mouth_piece(p); }

// Exact equality is enough because it is used here with 0, the value a mode starts from, and not
// with a value the clock has to reach by adding.
auto timer_is(double t) {
  return [t](FrameObject& c) { return value(c, C::mode_timer) == t; };
}
auto timer_from(double from) {
  return [from](FrameObject& c) { return value(c, C::mode_timer) >= from; };
}
// Looks at the current clock alone, so an advance can jump over the range. It suits motion spread
// over many updates and holds, while one-shot steps use `timer_step`.
auto timer_in(double from, double to) {
  return [from, to](FrameObject& c) { return value(c, C::mode_timer) >= from && value(c, C::mode_timer) < to; };
}
// A one-shot window [from, to) of the mode clock, also due when the last advance carried the clock
// over it, so a long frame never skips it (the step moves the clock on or ends the mode).
auto timer_step(double from, double to) {
  // With 12 units a frame the clock goes from 84 to 96; a window of 90 to 95 is still due, because
  // the advance crossed it.
  return [from, to](FrameObject& c) { return clock_step_due(value(c, C::mode_timer), frame_units(), from, to); };
}

// Dereferences the first selected controller without a null test, so call it only where at least
// one is selected, as inside a `with_controllers` callback.
double first_base_y(InstanceList& cs) { return value(*first_selected(cs), C::base_y); }

void sand_dust(GameFrame& f, double x, double y) {
  value(sand_puff(f, x, y, generator_kind::dust_puffs), alt::Randoms::Generator::DustPuffs::divisor) = kDustDivisor;
}

void turn_by(Sprite& s, double degrees) { s.set_angle(static_cast<float>(s.get_angle() + degrees)); }

// --- the leap (mode 2): out of the sand, held at 1 and 40 for the stage to move it on ---

constexpr double kLeapHold = 1, kLeapFreeEnd = 10, kLeapTurnFrom = 20, kLeapFastTurnEnd = 30;
constexpr double kLeapSecondHold = 40, kLeapSecondHoldEnd = 50, kLeapBurst = 60, kLeapBurstEnd = 65;
constexpr double kLeapSinkEnd = 75, kLeapBackTurnEnd = 85, kLeapEnd = 105, kLeapSettle = -50;

// The windows are tested in order against the live clock, so a value written by one block is seen
// by the blocks below it in the same update.
void leap_step(GameFrame& f) {
  const double d = dt();
  with_controllers(f, timer_is(0), [&](InstanceList& cs) {
    for_each_where(f, type_id::BossPart, SelectionStart::select_all, side_piece, [](FrameObject& p) { value(p, P::planted) = 0; });
    // Without a head the noise, shake and sand are dropped, but the mode still goes on.
    if (FrameObject* body = first_piece(f, piece::head)) {
      boss_sound(f, sound_id::boom, 0.7, box_middle_x(*body), 1);
      shake_view(f, 20, 15);
      sand_column(f, body->exact_x, first_base_y(cs) + kPuffBelow, 2, 20);
    }
  });
  with_controllers(f, timer_is(0), [&](InstanceList&) {
    for_pieces(f, body_piece, [](FrameObject& p, FrameObject& c) { sprite_of(p).set_angle(static_cast<float>(value(c, C::facing) * -45)); });
    for_each_where(f, type_id::BossPart, SelectionStart::select_all, side_piece, [](FrameObject& p) { value(p, P::orbit_angle) = 45; });
  });
  // Excludes 0 so that the entry above gets its update. The tick at the end of the update makes a
  // held clock read 2 from outside at 60 updates a second; a stage releases it by writing 10 or
  // more.
  with_controllers(f, [](FrameObject& c) { return value(c, C::mode_timer) > 0 && value(c, C::mode_timer) < kLeapFreeEnd; },
                   [](InstanceList& cs) { for_each_selected(cs, [](FrameObject& c) { value(c, C::mode_timer) = kLeapHold; }); });
  // Adds to the 50 degrees a second of the next block: 250 a second for 10 units, then 50 for 10
  // more, about 50 degrees in all. That carries the body from -45 to about +5, times `facing`.
  with_controllers(f, timer_in(kLeapTurnFrom, kLeapFastTurnEnd), [&](InstanceList&) {
    for_pieces(f, any_piece, [d](FrameObject& p, FrameObject& c) { turn_by(sprite_of(p), 200 * d * value(c, C::facing)); });
  });
  with_controllers(f, timer_in(kLeapTurnFrom, kLeapSecondHold), [&](InstanceList&) {
    for_pieces(f, any_piece, [d](FrameObject& p, FrameObject& c) { turn_by(sprite_of(p), 50 * d * value(c, C::facing)); });
    FrameObject* body = first_piece(f, piece::head);
    // `starts_run` lets the swing sound once for the whole turn, although this block runs on each
    // update of it.
    if (body != nullptr && f.state<BurrowingState>().leap_swing.starts_run(f.frame_counter)) boss_sound(f, sound_id::swing, 0.7, body->exact_x, 2);
  });
  // The turn stops here because its window ends at 40. A stage must write 50 or more to get past
  // this hold.
  with_controllers(f, timer_in(kLeapSecondHold, kLeapSecondHoldEnd),
                   [](InstanceList& cs) { for_each_selected(cs, [](FrameObject& c) { value(c, C::mode_timer) = kLeapSecondHold; }); });
  with_controllers(f, timer_step(kLeapBurst, kLeapBurstEnd), [&](InstanceList& cs) {
    // Moving the clock to 65 keeps the burst from firing again and lets the sink below start in
    // this same update, so the body ends it already a step under its resting line.
    for_each_selected(cs, [](FrameObject& c) { value(c, C::mode_timer) = kLeapBurstEnd; });
    {
      // The reset gets all controllers and parts selected, not just the leaping ones. The block
      // closes the guard before the pieces are posed.
      SelectionGuard all(f, {type_id::N_Controller, type_id::BossPart}, SelectionStart::select_all);
      section2_reset_points(f);
    }
    // Puts the body back on its line whatever height the leap left it at; the sink and the rise
    // below move it relative to this.
    for_pieces(f, body_piece, [](FrameObject& p, FrameObject& c) {
      p.set_y(value(c, C::base_y));
      sprite_of(p).set_angle(static_cast<float>(value(c, C::facing) * 35));
    });
    shake_view(f, 15, 20);
    FrameObject* body = first_piece(f, piece::head);
    if (body != nullptr) {
      // The two puffs sit a quarter of the head's width to each side of its centre: 50 pixels each
      // way for a head 200 wide.
      const double quarter = static_cast<float>(sprite_of(*body).get_width() * 0.25f);
      for (const double side : {-1.0, 1.0}) sand_puff(f, body->exact_x + side * quarter, first_base_y(cs) + kPuffBelow, generator_kind::dust_puffs);
      boss_sound(f, sound_id::boom, 1.2, box_middle_x(*body), 2);
      boss_sound(f, sound_id::boing, 1.2, box_middle_x(*body), -5);
    }
    for_each_where(f, type_id::BossPart, SelectionStart::select_all, side_piece, [](FrameObject& p) { value(p, P::planted) = 1; });
  });
  // 300 pixels a second for 10 units is about 50 pixels down.
  with_controllers(f, timer_in(kLeapBurstEnd, kLeapSinkEnd), [&](InstanceList&) {
    for_pieces(f, body_piece, [d](FrameObject& p, FrameObject&) { p.set_y(p.exact_y + 300 * d); });
  });
  with_controllers(f, timer_in(kLeapSinkEnd, kLeapEnd), [&](InstanceList&) {
    // The first 10 units turn back at 120 + 25 = 145 degrees a second, the last 20 at 25. Together
    // that is about 32 degrees, which nearly undoes the 35 set by the burst.
    with_controllers(f, [](FrameObject& c) { return value(c, C::mode_timer) < kLeapBackTurnEnd; }, [&](InstanceList&) {
      for_pieces(f, body_piece, [d](FrameObject& p, FrameObject& c) { turn_by(sprite_of(p), -120 * d * value(c, C::facing)); });
    });
    for_pieces(f, body_piece, [d](FrameObject& p, FrameObject& c) {
      p.set_y(p.exact_y - 120 * d);
      turn_by(sprite_of(p), -25 * d * value(c, C::facing));
    });
  });
  with_controllers(f, timer_from(kLeapEnd), [&](InstanceList& cs) {
    // Must come before the sway is set below, since it clears the mode and its clock. Outside the
    // story scene the mode simply stays off.
    reset_and_clear(f);
    FrameObject* anchor = first_of(f, type_id::ViewAnchor);
    if (!level_flag_on(f, level_flag::npc_scenes) || anchor == nullptr || value(*anchor, alt::ViewAnchor::scene_step) != 1) return;
    // The sway was already tested earlier in this update, so it first plays on the next one.
    for_each_selected(cs, [](FrameObject& c) {
      set_state(value(c, C::mode), HoleMode::sway);
      value(c, C::mode_timer) = kLeapSettle;
    });
  });
}

// --- the dive (mode 4): one hop along the sand, a side part stepping ---

constexpr double kHopArc = 12, kHopHeight = 24, kHopTravel = 250, kStepRate = 400;
constexpr double kStepDownFrom = 7.5, kHopEnd = 15;

// The side parts that step: those whose number is their controller's `step_side` + 1.
template <class Fn>
void for_stepping(GameFrame& f, bool stepping, Fn fn) {
  for_pieces(f, side_piece, [&](FrameObject& p, FrameObject& c) {
    // Comparing with `stepping` picks either the stepping part or the other one. With `step_side`
    // 1, piece 2 steps and piece 1 stands.
    if ((piece_of(p) == value(c, C::step_side) + 1) == stepping) fn(p, c);
  });
}
// Null when the piece whose turn it is does not exist.
FrameObject* first_stepping(GameFrame& f) {
  FrameObject* found = nullptr;
  for_stepping(f, true, [&](FrameObject& p, FrameObject&) {
    if (found == nullptr) found = &p;
  });
  return found;
}

void dive_step(GameFrame& f) {
  const double d = dt();
  if (first_piece(f, piece::head) != nullptr) {
    // Height is computed from the clock and not accumulated, so it does not drift with the frame
    // rate. The sideways travel below is summed per frame.
    for_pieces(f, body_piece, [](FrameObject& p, FrameObject& c) { p.set_y(value(c, C::base_y) - sin_deg(value(c, C::mode_timer) * kHopArc) * kHopHeight); });
    // `dive_kind` 1 hops the way the boss faces and -1 hops backwards; 0 would hop on the spot.
    for_pieces(f, body_piece, [d](FrameObject& p, FrameObject& c) { p.set_x(p.exact_x + kHopTravel * d * value(c, C::facing) * value(c, C::dive_kind)); });
    for_pieces(f, body_piece, [](FrameObject& p, FrameObject& c) {
      const double arc = sin_deg(value(c, C::mode_timer) * kHopArc);
      // The lean follows the same arc as the height, so it is 0 at both ends: up to 8 degrees on a
      // forward hop, up to 12 the other way on a backward one.
      if (value(c, C::dive_kind) == 1) sprite_of(p).set_angle(static_cast<float>(arc * 8 * value(c, C::facing)));
      if (value(c, C::dive_kind) == -1) sprite_of(p).set_angle(static_cast<float>(arc * 12 * -1 * value(c, C::facing)));
    });
  }
  // The second half of the hop, where the stepping part comes down. The selection is kept, so just
  // the diving controllers are counted.
  const bool stepping_down = count_where(f, type_id::N_Controller, SelectionStart::keep, [](FrameObject& c) {
                               return value(c, C::mode_timer) >= kStepDownFrom && value(c, C::mode_timer) <= 55;
                             }) > 0;
  for_stepping(f, true, [](FrameObject& p, FrameObject&) { value(p, P::planted) = 0; });
  for_stepping(f, true, [d](FrameObject& p, FrameObject& c) { value(p, P::target_x) += kStepRate * d * value(c, C::facing); });
  for_stepping(f, true, [d](FrameObject& p, FrameObject&) { value(p, P::target_y) -= kStepRate * d; });
  // The lift above still runs, so twice the rate leaves a net 400 pixels a second downward. The
  // part rises about 50 pixels in the first half and comes back the same distance in the second.
  if (stepping_down) for_stepping(f, true, [d](FrameObject& p, FrameObject&) { value(p, P::target_y) += 2 * kStepRate * d; });
  for_stepping(f, false, [](FrameObject& p, FrameObject&) { value(p, P::planted) = 1; });
  // The landing and the end. A clock written past the hop's end (from another group) ends it too:
  // nothing else would.
  with_controllers(f, timer_from(kHopEnd), [&](InstanceList& cs) {
    // Has to run before the block below, which clears the mode and swaps `step_side`; after that
    // the wrong part would be found.
    if (FrameObject* step = first_stepping(f)) {
      const double x = box_middle_x(*step);
      sand_dust(f, x, step->get_box_edge(BoxEdge::bottom));
      for_each_selected(cs, [&](FrameObject& c) {
        const double side = value(c, C::step_side);
        if (side != 0 && side != 1) return;
        boss_sound(f, sound_id::crash, side == 0 ? 1.6 : 1.7, x, -4);
        boss_sound(f, sound_id::boing, side == 0 ? 1.4 : 1.5, x, -9);
      });
    }
  });
  with_controllers(f, timer_from(kHopEnd), [&](InstanceList& cs) {
    reset_and_clear(f);
    shake_view(f, 6);
    // Swaps 0 and 1, so the next hop steps with the other side part.
    for_each_selected(cs, [](FrameObject& c) { value(c, C::step_side) = 1 - value(c, C::step_side); });
    // The last update can overshoot the arc: a clock of 16 gives the sine of 192 degrees, about 5
    // pixels below the line. Height and angle are therefore set outright.
    for_pieces(f, body_piece, [](FrameObject& p, FrameObject& c) {
      p.set_y(value(c, C::base_y));
      sprite_of(p).set_angle(0);
    });
  });
}

// --- the quake (mode 5): the body shudders and sinks while the ground rumbles ---

constexpr double kLean = 45, kRumbleFrom = 10, kRumbleEvery = 8, kPuffsSettle = 25;
constexpr double kBoomFrom = 45, kBoomTo = 50, kQuakeEnd = 90, kQuakeEndTo = 95;
constexpr double kPixelsPerPanDb = 22;

// Silent when effects are off, but the caller has already taken its 8 units from `rumble_clock`,
// so the beat is the same either way.
void rumble(GameFrame& f, const FrameObject& body) {
  if (effects_volume(f) <= 0) return;
  Hashtable* settings = f.settings();
  const double step = settings != nullptr ? settings->get_number_cached(HT_SLOT(), "setting3") : 0;
  play_sound_by_index(sound_id::explosion, burrowing_channel::rumble, false);
  mark_channel(burrowing_channel::rumble);
  // A zoom of 0 has no pan: the rumble plays centred.
  const double zoom = global_number(f, global_value::view_zoom);
  FrameObject* anchor = first_of(f, type_id::ViewAnchor);
  // Distance from the middle of the screen, with the anchor taken as the view's left edge. A
  // missing anchor counts as x 0.
  const float offset = static_cast<float>(body.exact_x - (anchor != nullptr ? anchor->exact_x : 0) -
                                          static_cast<float>(global_number(f, global_value::screen_width) * 0.5));
  // At zoom 1 a body 220 pixels right of centre gives a pan of 10; a zoom of 2 halves that.
  set_channel_pan(burrowing_channel::rumble, zoom != 0 ? offset / static_cast<float>(kPixelsPerPanDb) / static_cast<float>(zoom) : 0.0f);
  set_channel_frequency(burrowing_channel::rumble, 1);
  // Setting 9 gives -10 and setting 0 gives -37, in equal steps of 3. Missing settings count as 0.
  set_channel_volume(burrowing_channel::rumble, static_cast<float>(-10 - (1 - (step + 1) / 10) * 30));
}

// `run_mode` has already raised `sway_angle` and `rumble_clock` for this update. Here `sway_angle`
// is not a rock but a growing speed that drives the shake, the sink and the mouth.
void quake_step(GameFrame& f) {
  const double d = dt();
  FrameObject* body = first_piece(f, piece::head);
  with_controllers(f, timer_is(0), [&](InstanceList& cs) {
    if (body == nullptr) return;
    Sprite& puff = sand_puff(f, box_middle_x(*body), first_base_y(cs) + kPuffBelow, generator_kind::smoke_column);
    value(puff, alt::Randoms::Generator::SmokeColumn::life) = 95;
  });
  if (body != nullptr) {
    if (FrameObject* scroll = first_of(f, type_id::Scroll)) {
      // The first selected controller is dereferenced unchecked; `run_mode` calls the step with
      // the quaking controllers selected.
      shake_view(*scroll, 5, static_cast<float>(value(*first_selected(f.instances(type_id::N_Controller)), C::sway_angle) / 100));
    }
    // The sink speeds up as `sway_angle` grows: from 0 it reaches 1200 after a second, which is
    // 300 pixels a second.
    for_pieces(f, body_piece, [d](FrameObject& p, FrameObject& c) {
      p.set_y(p.exact_y + static_cast<float>(static_cast<float>(value(c, C::sway_angle) * d) * 0.25f));
    });
    // Closes a share of the remaining gap each frame, so the lean approaches 45 degrees without
    // reaching it at ordinary frame rates: from 0, about 18 degrees after half a second.
    for_each_selected(f.instances(type_id::N_Controller), [d](FrameObject& c) { value(c, C::spin_angle) += (kLean - value(c, C::spin_angle)) * d; });
    for_pieces(f, body_piece, [](FrameObject& p, FrameObject& c) { sprite_of(p).set_angle(static_cast<float>(value(c, C::facing) * value(c, C::spin_angle))); });
  }
  // Copied before the orbit moves on, so the turn trails the orbit by one update.
  for_pieces(f, mouth_piece, [](FrameObject& p, FrameObject&) { value(p, P::part_turn) = value(p, P::orbit_angle); });
  for_pieces(f, mouth_piece, [d](FrameObject& p, FrameObject& c) {
    // Pieces 5 and 6 orbit in opposite directions, so the mouth opens ever faster.
    value(p, P::orbit_angle) += (piece_of(p) == 5 ? -1 : 1) * value(c, C::sway_angle) * d;
  });
  // Applies to all smoke column generators present, not only the one the quake made.
  with_controllers(f, timer_from(kPuffsSettle), [&](InstanceList&) {
    for_each_where(f, type_id::Randoms, SelectionStart::select_all,
                   [](FrameObject& r) { return value(r, alt::Randoms::type) == random_type::generator && value(r, alt::Randoms::value2) == generator_kind::smoke_column; },
                   [](FrameObject& r) { value(r, alt::Randoms::Generator::SmokeColumn::size) = 2; });
  });
  with_controllers(f, [](FrameObject& c) { return value(c, C::mode_timer) >= kRumbleFrom && value(c, C::rumble_clock) >= kRumbleEvery; }, [&](InstanceList& cs) {
    if (body == nullptr) return;
    // Takes off 8 and does not zero the clock, so the remainder counts towards the next rumble. At
    // most one rumble plays per update, even after a long frame.
    for_each_selected(cs, [](FrameObject& c) { value(c, C::rumble_clock) -= kRumbleEvery; });
    rumble(f, *body);
  });
  with_controllers(f, timer_step(kBoomFrom, kBoomTo), [&](InstanceList&) {
    FrameObject* first = first_of(f, type_id::BossPart);
    // This step leaves the clock alone, so its window stays due for several updates; `starts_run`
    // keeps the boom to one.
    if (first != nullptr && f.state<BurrowingState>().quake_boom.starts_run(f.frame_counter)) {
      play_sound_call(f, sound_id::boom, 0.7, box_middle_x(*first), 4, {type_id::N_Controller});
    }
  });
  with_controllers(f, timer_step(kQuakeEnd, kQuakeEndTo), [&](InstanceList& cs) {
    shake_view(f, 20, 20);
    // Cleared so that the next quake starts its rumble beat from zero.
    for_each_selected(cs, [](FrameObject& c) { value(c, C::rumble_clock) = 0; });
    resets_turning_first(f);
  });
}

// --- the spin (mode 6): turning in place, held at 15 until a stage writes 20 (the struggle, held at
// 25 until it writes 30), then the dive into the sand ---

constexpr double kSpinHold = 15, kStruggleFrom = 20, kStruggleHold = 25, kDiveFrom = 30, kDiveHold = 35, kSpinEnd = 60;
constexpr double kSpinRate = 800, kStruggleRate = 600, kSinkRate = 600, kPartsDrop = 100;
// How long the spin or the struggle waits for a stage before it moves on by itself.
constexpr double kHoldTimeout = 600;

// Counts the hold; past the timeout the held controllers move on to `next` with a log line.
void count_hold(GameFrame& f, InstanceList& cs, double next, const char* what) {
  // One counter serves both holds, so each of them zeroes it on starting. It adds clock units, so
  // 600 means ten seconds at any frame rate.
  double& held = f.state<BurrowingState>().spin_held;
  held += frame_units();
  if (held < kHoldTimeout) return;
  held = 0;
  log_write_string(std::string("Burrowing boss: the ") + what + " waited 10 s for a stage to move it on; it moves on by itself\n");
  // The blocks further down `spin_step` read this value in the same update, so the next phase
  // starts at once.
  for_each_selected(cs, [next](FrameObject& c) { value(c, C::mode_timer) = next; });
}

// The clock does not run through the spin or the struggle: both are pinned until a stage writes
// the next phase's start or the timeout does.
void spin_step(GameFrame& f) {
  const double d = dt();
  FrameObject* body = first_piece(f, piece::head);
  with_controllers(f, timer_is(0), [&](InstanceList&) {
    f.state<BurrowingState>().spin_held = 0;
    for_each_where(f, type_id::BossPart, SelectionStart::select_all, side_piece, [](FrameObject& p) {
      value(p, P::planted) = 0;
      value(p, P::orbit_angle) = 45;
    });
  });
  with_controllers(f, [](FrameObject& c) { return value(c, C::mode_timer) < kStruggleFrom; }, [&](InstanceList& cs) {
    // Takes in the entry at 0 as well, so the clock is at 15 from the first update on.
    for_each_selected(cs, [](FrameObject& c) { value(c, C::mode_timer) = kSpinHold; });
    if (body != nullptr) {
      for_each_selected(cs, [d](FrameObject& c) { value(c, C::spin_angle) += kSpinRate * d; });
      for_pieces(f, body_piece, [](FrameObject& p, FrameObject& c) { sprite_of(p).set_angle(static_cast<float>(value(c, C::facing) * value(c, C::spin_angle))); });
    }
    // The turn is the opposite of the orbit, so the two cancel in degrees while the parts circle.
    for_pieces(f, side_or_mouth, [](FrameObject& p, FrameObject& c) {
      value(p, P::part_turn) = -value(c, C::spin_angle);
      value(p, P::orbit_angle) = value(c, C::spin_angle);
    });
    if (body != nullptr) {
      const bool whoosh = count_where(f, type_id::N_Controller, SelectionStart::keep, [](FrameObject& c) {
                            // True through the first half of each half turn: 200 degrees leaves 20
                            // and counts, 270 leaves 90 and does not. Each change to true starts a
                            // new run, so a whoosh sounds about every 180/800 = 0.225 s.
                            const double r = std::fmod(round_half_up(value(c, C::spin_angle)), kHalfTurn);
                            return r >= 0 && r <= 89;
                          }) > 0;
      if (whoosh && f.state<BurrowingState>().spin_whoosh.starts_run(f.frame_counter)) {
        // A random pitch from 0.6 to 0.8.
        const double pitch = static_cast<float>((600 + random_int(201)) / 1000.0);
        boss_sound(f, sound_id::wrench_spin, pitch, body->exact_x, 3);
      }
    }
    count_hold(f, cs, kStruggleFrom, "spin");
  });
  with_controllers(f, timer_in(kStruggleFrom, kStruggleHold), [&](InstanceList& cs) {
    f.state<BurrowingState>().spin_held = 0;
    // The reset also clears the mode, so spin and the clock are written again right after it. The
    // value 25 lies outside this window, which makes the struggle's start happen once.
    resets_turning_first(f);
    for_each_selected(cs, [](FrameObject& c) {
      set_state(value(c, C::mode), HoleMode::spin);
      value(c, C::mode_timer) = kStruggleHold;
    });
    shake_view(f, 20, 30);
    for_each_where(f, type_id::BossPart, SelectionStart::select_all, side_piece, [](FrameObject& p) {
      value(p, P::part_turn) = 160;
      value(p, P::orbit_angle) = 0;
    });
    if (body != nullptr) {
      boss_sound(f, sound_id::boom, 0.7, box_middle_x(*body), 1);
      boss_sound(f, sound_id::boing, 0.8, box_middle_x(*body), 0);
      for_pieces(f, body_piece, [](FrameObject& p, FrameObject& c) { p.set_y(value(c, C::base_y)); });
      sand_column(f, body->exact_x, first_base_y(cs) + kPuffBelow, 2, 20);
    }
  });
  with_controllers(f, timer_in(kStruggleFrom, kDiveFrom), [&](InstanceList& cs) {
    if (body != nullptr) {
      for_each_selected(cs, [d](FrameObject& c) { value(c, C::spin_angle) += kStruggleRate * d; });
      for_pieces(f, body_piece, [](FrameObject& p, FrameObject& c) {
        // Shakes the body at random within 3 degrees of 160, so from 157 to 163 when facing 1.
        sprite_of(p).set_angle(static_cast<float>(value(c, C::facing) * 160 - 3 + random_int(7)));
      });
      // Eases towards 24 pixels below the resting line, closing 2 * d of the gap each frame: 0.8
      // pixels on the first update at 60 a second.
      for_pieces(f, body_piece, [d](FrameObject& p, FrameObject& c) { p.set_y(p.exact_y + (value(c, C::base_y) + 24 - p.exact_y) * d * 2); });
    }
    with_controllers(f, timer_from(kStruggleHold), [&](InstanceList& held) {
      for_each_selected(held, [](FrameObject& c) { value(c, C::mode_timer) = kStruggleHold; });
      count_hold(f, held, kDiveFrom, "struggle");
    });
  });
  with_controllers(f, timer_in(kDiveFrom, kDiveHold), [&](InstanceList& cs) {
    // Moves the clock before the null test, so the mode still reaches its end without a head, and
    // the burst of sand comes only once.
    for_each_selected(cs, [](FrameObject& c) { value(c, C::mode_timer) = kDiveHold; });
    if (body == nullptr) return;
    boss_sound(f, sound_id::boom, 0.9, box_middle_x(*body), 1);
    sand_column(f, body->exact_x, first_base_y(cs) + kPuffBelow, 2, 35);
  });
  // From 35 to 60 the body sinks at 600 pixels a second, about 250 pixels in all.
  with_controllers(f, timer_from(kDiveFrom), [&](InstanceList&) {
    if (body != nullptr) {
      shake_view(f, 5);
      for_pieces(f, body_piece, [d](FrameObject& p, FrameObject&) { p.set_y(p.exact_y + kSinkRate * d); });
    }
    with_controllers(f, timer_from(kSpinEnd), [&](InstanceList&) {
      // Drops the boss parts a further 100 pixels before the reset ends the mode.
      for_each_instance(f, type_id::BossPart, [](FrameObject& p) { p.set_y(p.exact_y + kPartsDrop); });
      resets_turning_first(f);
    });
  });
}

using HoleStep = void (*)(GameFrame&);
// A new mode needs an entry here and a place in the list in `burrowing_boss_subsequence`, or its
// step is not run.
constexpr StateStep<HoleMode, HoleStep> kHoleSteps[] = {
    {HoleMode::sway, sway_step}, {HoleMode::leap, leap_step}, {HoleMode::dive, dive_step},
    {HoleMode::quake, quake_step}, {HoleMode::spin, spin_step},
};

// Each mode's step, with the controllers of that mode selected; a mode changed by an earlier
// step is seen by the later tests of the same update.
void run_mode(GameFrame& f, HoleMode m) {
  with_controllers(f, [m](FrameObject& c) { return mode_is(c, m); }, [&](InstanceList& cs) {
    // The quake's own clocks advance before its step, so even the first update has a shake speed
    // above 0.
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

// Runs the steps first and ticks the clocks after, once per update. A mode set with clock 0
// therefore gets a full update at 0, where the entry blocks fire, and a mode that ended in its
// step is not ticked. Values written by a step read one advance higher from outside.
void burrowing_boss_subsequence(GameFrame& f) {
  for (HoleMode m : {HoleMode::sway, HoleMode::leap, HoleMode::dive, HoleMode::quake, HoleMode::spin}) run_mode(f, m);
  with_controllers(f, [](FrameObject& c) { return value(c, C::mode) > as_number(HoleMode::off); }, [](InstanceList& cs) {
    for_each_selected(cs, [](FrameObject& c) { value(c, C::mode_timer) += frame_units(); });
  });
}

}  // namespace burrowing
