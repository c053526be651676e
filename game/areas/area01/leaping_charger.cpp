// The leaping charger (kind 1): a ground creature that wanders, and once it has seen the
// protagonist close by faces him, hops, waits and leaps at him in a dash. A parry during the dash,
// or the protagonist standing on it and stepping off, flips it on its back: weak and harmless
// until it rights itself. Its body is a FirstAreaChargerBody; the common enemy motion moves its
// NPC box.
//
// The body's `mode` is its state; each state has its step in the flip timer's table, and the
// charge sequence runs on its own clock beside it.

#include <string>

#include "game/areas/area01/area01.h"
#include "game/areas/owner_bodies.h"
#include "game/effects/projectile_steps.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/world/enemies.h"
#include "game/world/world.h"
#include "game/world/world_call_wrappers.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace C = alt::FirstAreaChargerBody;
namespace E = alt::Effects;

// The body's `mode`: walking or standing while it wanders; stood on (frozen); flipped from -7
// down, counting to -200 (never below -250).
enum class ChargerMode : int { stood_on = -6, stand = 0, walk = 1 };
// The shake runs from -150 until -200, the last 50 counts before the charger can right itself. The
// floor matters when `stompable` is not 1 at -200: the body then stays on its back, and the count
// stops once it has reached -250.
constexpr double kFlipped = -7, kFlipOver = -200, kFlipFloor = -250, kFlipShakeFrom = -150;
// Stood on (-6) falls between this test and the next, so a frozen body neither wanders nor counts
// as flipped.
bool wanders(const FrameObject& b) { return value(b, C::mode) > as_number(ChargerMode::stood_on); }
bool flipped(const FrameObject& b) { return value(b, C::mode) <= kFlipped; }

const std::string kNormal = "0,0,0,1,1,1,0,0,0,1,1";
const std::string kFlippedList = "1,1,1,1,1,1,100,1,0,1,1";
const std::string kWeakMulti = "0,0,0,1,1,1,0,3,0,0";

// The rolls: walk, stand, turn, and 20 to 29 a charge when the protagonist is near and seen.
constexpr int kRollRange = 100, kWalkRoll = 10, kStandRoll = 12, kTurnRoll = 14, kSpotFrom = 20, kSpotTo = 29;
// `decision` climbs from these values towards 0, and no roll is made while it is negative: 20
// ticks after an act, 30 after a push.
constexpr double kCoolDown = -20, kPushCoolDown = -30;
constexpr double kTicksPerRoll = 2;
// The charge clock: facing, the hop at 40, the leap at 100, the dash until it lands (120).
constexpr double kChargeStart = 35, kHopAt = 40, kHopDone = 45, kLeapAt = 100, kLeapDone = 105, kChargeEnd = 120;
constexpr double kHop = -500, kLowHop = -300, kLeap = -600, kDashSpeed = 500, kWalkSpeed = 150;
// With y growing downward and the protagonist at (1000, 500), a body is in reach from x 680 to
// 1320 and from y 244 to 628.
constexpr double kSpotReach = 320, kSpotAbove = 256, kSpotBelow = 128;
constexpr double kParryInvincible = 30, kParryRise = 40;
constexpr double kFlipHop = -400, kRecoverHop = -300, kSlideSpeed = 400;
constexpr double kBurstRise = 32;
constexpr double kContactReach = 32;
constexpr double kLandShake = 7;
constexpr int kDustPuffs = 4, kDustSpread = 65, kDustSpeedJitter = 51, kDustAngleJitter = 41;
constexpr double kDustLeft = 32, kDustRise = 4, kDustSpeed = 50, kDustAngle = 250;
constexpr double kPushSpeed = 400;
constexpr int kKillPitchJitter = 200;

bool challenged(GameFrame& f) { return global_number(f, global_value::challenge_level) >= 1; }

constexpr auto sound = kind_sound<type_id::FirstAreaChargerBody, type_id::NPC, type_id::Randoms>;

// Runs `step` on a body together with the NPC that owns it. Where a step is meant for some owners
// only, as freeze and landing are, the caller first narrows the NPC selection with with_kept.
void each_body(GameFrame& f, void (*step)(GameFrame&, FrameObject&, FrameObject&)) {
  each_body_with_owner(f, type_id::FirstAreaChargerBody, [&](FrameObject& body, FrameObject& owner) { step(f, body, owner); });
}

// --- set-up ---

void charger_init(GameFrame& f, FrameObject& n) {
  set_state(value(n, N::set), NpcSetup::set_up);
  Sprite& body = make_owner_body(f, n, type_id::FirstAreaChargerBody, value(n, N::x), value(n, N::y),
                                 level_layer::sprites);
  body.move_to_back();
  value(n, N::quads) = 5;
  value(n, N::maxspeed) = kWalkSpeed;
  value(n, N::maxfall) = 1500;
  value(n, N::enabled) = 1;
  value(n, N::decelerate) = 1000;
  value(n, N::gravity) = 2000;
  value(n, N::width) = 64;
  value(n, N::height) = 48;
  value(n, N::stompable) = 1;
  value(n, N::hardstomp) = 1;
  value(n, N::maxhealth) = 80;
  value(n, N::health) = value(n, N::maxhealth);
  // spot() asks for -2 here, so a fresh charger cannot start a charge until this value has
  // changed.
  value(n, N::findplayer) = -1;
  value(n, N::vulnerable) = -1;
  value(n, N::usurper) = 1;
  value(n, N::usurperlive) = 1;
  value(n, N::seeme) = 1;
  // Reads the list that charger_events writes just before it starts new NPCs. That order matters,
  // because the cell is a shared scratch value.
  text(n, N::weaknesses) = global_cell_value(f, global_cell::scratch_list2).text_or_empty();
  text(n, N::weakmulti) = kWeakMulti;
  link_shield_gadgets(f, n);
}

// --- the decision timer and the charge ---

void freeze(GameFrame& f, FrameObject& body, FrameObject& owner) {
  set_state(value(body, C::mode), ChargerMode::stood_on);
  value(body, C::tick_pile) = 0;
  value(body, C::decision) = 0;
  // The picture stays stopped until charger_flip resumes it.
  sprite_of(body).stop_animation();
  value(body, C::charge_clock) = 0;
  value(owner, N::moving) = 0;
  destroy_npc_stars(f, owner);
}

// Starting the clock at 35 leaves 5 ticks of facing before the hop at 40. A charger that is
// airborne or has not found him gets no cool-down, so its rolls simply go on.
void spot(GameFrame& f, FrameObject& body, FrameObject& owner) {
  if (value(owner, N::air) != air_state::grounded || value(owner, N::findplayer) != -2) return;
  value(body, C::charge_clock) = kChargeStart;
  value(owner, N::moving) = 0;
  value(body, C::decision) = kCoolDown;
  spawn_alert_mark(f, owner);
}

// Walk, stand and turn take one value in 100 each, the charge band ten. A roll that matches
// nothing, say 57, stays in `decision` as a non-negative number, so another can follow at the next
// roll; an act writes -20 and so brings a pause.
void decide(GameFrame& f, FrameObject& body) {
  const double roll = value(body, C::decision);
  if (roll == kWalkRoll) {
    // Setting the mode is enough: walk_control turns it into `moving` later in the same pass.
    set_state(value(body, C::mode), ChargerMode::walk);
    value(body, C::decision) = kCoolDown;
  } else if (roll == kStandRoll) {
    run_with_owner_npc(f, body, [](FrameObject& b, FrameObject& owner) {
      set_state(value(b, C::mode), ChargerMode::stand);
      value(b, C::decision) = kCoolDown;
      value(owner, N::moving) = 0;
    });
  } else if (roll == kTurnRoll) {
    run_with_owner_npc(f, body, [](FrameObject& b, FrameObject& owner) {
      value(owner, N::direction) = -value(owner, N::direction);
      value(b, C::decision) = kCoolDown;
    });
  } else if (roll >= kSpotFrom && roll <= kSpotTo) {
    FrameObject& m = protagonist(f);
    if (body.exact_x >= m.exact_x - kSpotReach && body.exact_x <= m.exact_x + kSpotReach &&
        body.exact_y >= m.exact_y - kSpotAbove && body.exact_y <= m.exact_y + kSpotBelow) {
      run_with_owner_npc(f, body, [&](FrameObject& b, FrameObject& owner) { spot(f, b, owner); });
    }
  }
}

// charger_flip turns over all the selected bodies, so the selection is first cut down to this one.
void flip_body(GameFrame& f, FrameObject& body) {
  SelectionGuard guard(f, type_id::FirstAreaChargerBody, SelectionStart::select_all);
  keep_selected(f.instances(type_id::FirstAreaChargerBody), [&](FrameObject& b) { return &b == &body; });
  charger_flip(f);
}

// `parried` has two readers: charge() accepts no second parry while it is set, and slide_back()
// drives the airborne charger backwards. The next leap clears it. Zeroing the clock ends the
// charge even if the flip is refused.
void parried(GameFrame& f, FrameObject& body, FrameObject& owner) {
  value(body, C::parried) = 1;
  value(body, C::charge_clock) = 0;
  value(owner, N::invincible) = kParryInvincible;
  parry_call(f, body.exact_x, body.exact_y - kParryRise,
             {type_id::FirstAreaChargerBody, type_id::NPC, type_id::Randoms});
  flip_body(f, body);
}

// charger_timers has already advanced the clock for this pass. At one tick a pass it runs from 35
// to 40 facing, hops and skips to 45, waits 55 ticks, leaps at 100 and skips to 105, where it is
// held until landing sets it to 0. `c` is a reference, so assigning to it moves the stored clock.
void charge(GameFrame& f, FrameObject& body, FrameObject& owner) {
  double& c = value(body, C::charge_clock);
  const double t = frame_units();
  // Aiming stops at 40. The dash uses the direction held by then and does not re-aim if the
  // protagonist crosses over during the wait.
  if (c >= 1 && c < kHopAt) value(owner, N::direction) = sign(protagonist(f).exact_x - owner.exact_x);
  if (clock_step_due(c, t, kHopAt, kHopDone)) {
    value(owner, N::speed2) = kHop;
    sound(f, sound_id::jump, 2.0, body.exact_x, -2);
    spawn_burst_effect_call(f, owner.exact_x, owner.exact_y - kBurstRise,
                            {type_id::FirstAreaChargerBody, type_id::NPC});
    // Skipping past the hop's step keeps it from coming due again on the next pass.
    c = kHopDone;
    if (challenged(f)) value(owner, N::speed2) = kLowHop;
  }
  if (clock_step_due(c, t, kLeapAt, kLeapDone)) {
    value(owner, N::speed2) = kLeap;
    // Set by hand because the landing test below runs in this same pass with the clock already at
    // 105. Still marked as grounded, the charger would end its charge before it had left the
    // ground.
    value(owner, N::air) = air_state::rising;
    sound(f, sound_id::jump, 1.0, body.exact_x, -2);
    c = kLeapDone;
    value(body, C::parried) = 0;
  }
  if (c >= kLeapDone && c < kChargeEnd && value(owner, N::air) == air_state::grounded) {
    value(owner, N::maxspeed) = kWalkSpeed;
    value(owner, N::moving) = 0;
    value(owner, N::speed) = 0;
    c = 0;
  }
  // Held while airborne. The hold reaches to the end of the charge so that a long frame cannot
  // carry the clock out of it and leave the charger stuck in mid-charge.
  if (c >= kLeapDone && c < kChargeEnd && value(owner, N::air) != air_state::grounded) {
    // The walking cap of 150 has to rise with the speed; landing or a flip puts it back.
    value(owner, N::maxspeed) = kDashSpeed;
    value(owner, N::speed) = value(owner, N::direction) * kDashSpeed;
    value(owner, N::moving) = 1;
    c = kLeapDone;
  }
  // A parry counts from the leap until the landing. Before the leap the clock is below 105, and on
  // landing it has just been zeroed.
  if (c >= kLeapDone && value(body, C::parried) == 0 && touches_wrench_hit_box(f, body)) parried(f, body, owner);
}

// The order of the loops matters: cool-downs and tick piles grow, stood-on bodies freeze, rolls
// are made, then the charge clocks advance and act. A charge started by a roll at 35 therefore
// reads 36 when charge() first sees it, at one tick a pass.
void charger_timers(GameFrame& f) {
  const double t = frame_units();
  for_each_instance(f, type_id::FirstAreaChargerBody, [&](FrameObject& b) {
    if (wanders(b) && value(b, C::decision) < 0) value(b, C::decision) += t;
  });
  for_each_instance(f, type_id::FirstAreaChargerBody, [&](FrameObject& b) {
    if (wanders(b)) value(b, C::tick_pile) += t;
  });
  with_kept(
      f, type_id::NPC, SelectionStart::keep, [](FrameObject& n) { return value(n, N::stompable) == 3; },
      [&](InstanceList&) { each_body(f, freeze); });
  // A body acts on its roll at once: acting draws nothing and touches no other body, so the
  // draws come in the bodies' order as if all rolled first.
  for_each_instance(f, type_id::FirstAreaChargerBody, [&](FrameObject& b) {
    if (value(b, C::tick_pile) < kTicksPerRoll) return;
    // Subtracting keeps the remainder, so the rate holds when frame times vary. At 1.5 ticks a
    // pass the pile reads 1.5, then 3.0 (a roll, 1.0 left), then 2.5 (a roll, 0.5 left). It is
    // spent during a cool-down too.
    value(b, C::tick_pile) -= kTicksPerRoll;
    if (value(b, C::decision) < 0) return;
    value(b, C::decision) = random_int(kRollRange);
    decide(f, b);
  });
  for_each_instance(f, type_id::FirstAreaChargerBody, [&](FrameObject& b) {
    if (value(b, C::charge_clock) <= 0 || !wanders(b)) return;
    value(b, C::charge_clock) += t;
    // Renewed on every pass of the charge, so no roll interrupts it and 20 ticks go by after the
    // landing before the next one.
    value(b, C::decision) = kCoolDown;
    set_state(value(b, C::mode), ChargerMode::stand);
  });
  for_each_instance(f, type_id::FirstAreaChargerBody, [&](FrameObject& b) {
    const double c = value(b, C::charge_clock);
    if (c >= 1 && c < kChargeEnd) {
      run_with_owner_npc(f, b, [&](FrameObject& body, FrameObject& owner) { charge(f, body, owner); });
    }
  });
}

// --- motion and pictures ---

void walk_control(GameFrame& f, FrameObject& body, FrameObject& owner) {
  if (state_is(value(body, C::mode), ChargerMode::stand)) value(owner, N::moving) = 0;
  if (state_is(value(body, C::mode), ChargerMode::walk)) value(owner, N::moving) = 1;
  turn_back_at_frame_edges(f, body, owner);
  // Walls do not turn it during a charge: the dash speed is computed from `direction`, so a change
  // of sign would send it back the other way.
  if (value(owner, N::colliding) != 0 && value(body, C::charge_clock) == 0) {
    value(owner, N::direction) = -value(owner, N::direction);
  }
}

// `variable` marks a charger that has been in the air. Clearing it here gives one crash, one shake
// and one set of puffs per landing.
void landing(GameFrame& f, FrameObject& body, FrameObject& owner) {
  value(owner, N::variable) = 0;
  shake_view(f, kLandShake);
  sound(f, sound_id::crash, 1.0, body.exact_x, -2);
  for (int i = 0; i < kDustPuffs; ++i) {
    Sprite& puff = *make_effect(f, body.exact_x - kDustLeft + random_int(kDustSpread), body.exact_y - kDustRise,
                                level_layer::sprites);
    puff.set_animation("Smoke 1");
    // Twice the image's width, with the height scaled by the same ratio: a 20 by 10 image becomes
    // 40 by 20.
    const double width = puff.image_width() * 2.0;
    puff.set_width(static_cast<float>(width));
    puff.set_height(static_cast<float>(puff.image_height() * safe_divide(width, puff.image_width())));
    value(puff, E::movespeed) = kDustSpeed + random_int(kDustSpeedJitter);
    value(puff, E::movedir) = kDustAngle + random_int(kDustAngleJitter);
  }
}

void air_animation(GameFrame& f) {
  for_each_instance(f, type_id::FirstAreaChargerBody, [&](FrameObject& b) {
    // A flipped body is airborne during its flip hop as well; leaving it out keeps "Upside"
    // showing.
    if (!wanders(b)) return;
    run_with_owner_npc(f, b, [](FrameObject& body, FrameObject& owner) {
      Sprite& s = sprite_of(body);
      if (value(owner, N::air) <= air_state::grounded && s.animation_is("Fall")) s.set_animation("Default");
      if (value(owner, N::air) != air_state::grounded && !s.animation_is("Fall")) s.set_animation("Fall");
    });
  });
  // The mark outlives the airborne state by one test: the next step finds a grounded NPC that
  // still carries it and treats that as the landing.
  for_each_selected(f.instances(type_id::NPC), [](FrameObject& n) {
    if (value(n, N::air) != air_state::grounded) value(n, N::variable) = 1;
  });
  with_kept(
      f, type_id::NPC, SelectionStart::keep,
      [](FrameObject& n) { return value(n, N::air) == air_state::grounded && value(n, N::variable) == 1; },
      [&](InstanceList&) { each_body(f, landing); });
}

void walk_and_stand_animations(GameFrame& f) {
  for_each_instance(f, type_id::FirstAreaChargerBody, [](FrameObject& b) {
    Sprite& s = sprite_of(b);
    // "Fall" is left to air_animation, which returns to "Default" on the ground. "Upside" ends by
    // way of the recovery hop: once airborne and wandering again, the body shows "Fall" first.
    const bool held = s.animation_is("Fall") || s.animation_is("Upside");
    if (state_is(value(b, C::mode), ChargerMode::walk) && !held && !s.animation_is("Walk")) show_from_start(s, "Walk");
    if (state_is(value(b, C::mode), ChargerMode::stand) && !held && !s.animation_is("Default")) {
      show_from_start(s, "Default");
    }
  });
}

void follow_effects(GameFrame& f, FrameObject& body, FrameObject& owner) {
  hurt_shake_body(f, body, owner, 0);
  const double mode = value(body, C::mode);
  if (mode > kFlipOver && mode <= kFlipShakeFrom) {
    jitter_body(body, round_half_up(value(owner, N::x)), round_half_up(value(owner, N::y)), 4);
  }
}

// Pushes a parried charger against its direction while it is in the air, and lets walls stop it.
// At x 100, direction 1 and a 60th of a second, it tries 93.33. If that spot is free, `x` takes it
// and the box goes to 93; if it overlaps a wall, `x` is still 100 and the box returns there.
void slide_back(GameFrame& f, FrameObject& body, FrameObject& owner) {
  if (value(owner, N::air) != air_state::grounded && value(body, C::parried) > 0) {
    owner.set_position(owner.exact_x - dt() * kSlideSpeed * value(owner, N::direction), owner.exact_y);
  }
  if (!overlaps_wall(f, owner)) value(owner, N::x) = owner.exact_x;
  owner.set_position(round_half_up(value(owner, N::x)), owner.exact_y);
}

// --- the flip and its timer ---

void flip_timer(GameFrame& f, FrameObject& body, FrameObject& owner) {
  double& mode = value(body, C::mode);
  // Still -6 but stompable again means the protagonist has stepped off. The flip writes -7 through
  // the same field `mode` refers to, so the steps below already apply in this pass.
  if (mode == as_number(ChargerMode::stood_on) && value(owner, N::stompable) == 1) flip_body(f, body);
  if (flipped(body)) {
    value(owner, N::speed) = 0;
    value(owner, N::moving) = 0;
    value(owner, N::maxspeed) = kWalkSpeed;
    slide_back(f, body, owner);
  }
  // From -7 it takes 193 ticks to reach -200. Under the challenge the count drops by two a tick,
  // which makes 97 passes at one tick each.
  if (mode > kFlipFloor && mode <= kFlipped) {
    mode -= frame_units();
    if (challenged(f)) mode -= frame_units();
  }
  if (mode <= kFlipOver && value(owner, N::stompable) == 1) {
    mode = as_number(ChargerMode::stand);
    value(owner, N::speed2) = kRecoverHop;
    // This and the lines after it undo what charger_flip changed on the owner, so the two have to
    // be kept in step.
    text(owner, N::weaknesses) = kNormal;
    value(owner, N::hurtful) = 1;
    value(owner, N::stompable) = 1;
    value(owner, N::hardstomp) = 1;
    sound(f, sound_id::jump, 2.0, body.exact_x, -2);
    destroy_npc_stars(f, owner);
  }
}

// --- reactions to the world ---

void kill_zone(GameFrame& f) {
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) {
    // landing has already cleared the mark of a charger that came down in this pass, so standing
    // in a kill box does nothing. The health test keeps the sound from repeating.
    if (value(n, N::variable) != 1 || value(n, N::health) <= 0 || !touches_kill_box(f, n)) return;
    value(n, N::health) = 0;
    play_sound_call(f, sound_id::enemy_hit, (1000.0 + random_int(kKillPitchJitter)) / 1000.0, n.exact_x, -1,
                    {type_id::FirstAreaChargerBody, type_id::NPC, type_id::Randoms});
  });
}

void push_back(GameFrame& f) {
  for_each_instance(f, type_id::Randoms, [&](FrameObject& r) {
    if (value(r, alt::Randoms::HitBox::marked) != 1) return;
    for_each_instance(f, type_id::FirstAreaChargerBody, [&](FrameObject& b) {
      // A push leaves `decision` at -30, below the -20 asked for here, so the same hit box cannot
      // push again until ten ticks have been counted off. A charging body is not pushed at all.
      if (value(b, C::decision) < kCoolDown || value(b, C::charge_clock) != 0 || !b.overlaps(r)) return;
      run_with_owner_npc(f, b, [&](FrameObject& body, FrameObject& owner) {
        if (value(owner, N::vulnerable) != -1) return;
        // The sign points away from the protagonist: a body to his right gets +400.
        value(owner, N::speed) = kPushSpeed * sign(body.exact_x - protagonist(f).exact_x);
        value(owner, N::moving) = 1;
        value(body, C::decision) = kPushCoolDown;
        sound(f, sound_id::clink, 1.8, body.exact_x, 0);
      });
    });
  });
}

// Covers the same range in which flip_timer counts, so a body held on its back down to the floor
// no longer passes as stunned.
bool charger_stunned(const FrameObject& b) {
  const double mode = value(b, C::mode);
  return mode > kFlipFloor && mode <= kFlipped;
}

}  // namespace

// Works on the NPCs the caller has selected. air_animation must come before kill_zone, which
// relies on its airborne marks, and flip_timer before the bodies are synced, since slide_back
// moves the owner.
void charger_events(GameFrame& f) {
  global_cell_value(f, global_cell::scratch_list2).set_string(kNormal);
  start_new_npcs(f, charger_init);
  charger_timers(f);
  each_body(f, walk_control);
  air_animation(f);
  each_body(f, flip_timer);
  walk_and_stand_animations(f);
  for_each_instance(f, type_id::FirstAreaChargerBody, [&](FrameObject& b) {
    sync_body_to_owner_npc(f, b, [&](FrameObject& body, FrameObject& owner) { follow_effects(f, body, owner); });
  });
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) {
    npc_side_contact_hit_box(f, n, kContactReach);
  });
  kill_zone(f);
  push_back(f);
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) {
    shield_gadget_step(f, n, type_id::FirstAreaChargerBody, charger_stunned, kFlippedList);
  });
}

void charger_deaths(GameFrame& f) {
  npc_body_death(f, type_id::FirstAreaChargerBody, {.remove = npc_remove_with_effects});
}

// Flips all the selected bodies, but changes the NPC values of the first one's owner alone;
// flip_body therefore selects a single body.
void charger_flip(GameFrame& f) {
  // A refusal changes nothing, so a stood-on body stays at -6 and flip_timer tries again on the
  // next pass.
  if (!section1_reactions_run(f)) return;
  InstanceList& bodies = f.instances(type_id::FirstAreaChargerBody);
  FrameObject* body = first_selected(bodies);
  if (body == nullptr) return;
  // Only the body's own owner among the caller's NPCs is flipped, never the rest of them.
  FrameObject* owner = owner_among_selected(f, *body);
  for_each_selected(bodies, [](FrameObject& b) {
    value(b, C::mode) = kFlipped;
    sprite_of(b).resume_animation();
    sprite_of(b).set_animation("Upside");
  });
  if (owner == nullptr) return;
  value(*owner, N::hardstomp) = 0;
  value(*owner, N::speed2) = kFlipHop;
  text(*owner, N::weaknesses) = kFlippedList;
  value(*owner, N::hurtful) = 0;
  value(*owner, N::moving) = 0;
  // flip_timer lets the charger right itself at -200 only while this is 1.
  value(*owner, N::stompable) = 1;
  spawn_owner_stars(f, *owner, body->layer != nullptr ? body->layer->index : level_layer::sprites);
  // Kept across the sound call so that the caller finds its own count afterwards.
  const int count = f.params.count;
  sound(f, sound_id::dizzy, 2.0, body->exact_x, -3);
  f.params.count = count;
}
