// The spin charger (kind 4): a large creature that waits buried in the ground and bursts out when
// the protagonist comes near, or stands in the open. Once out it roams, turning and stopping at
// random, and once it has seen the protagonist close by it attacks, a ground charge and a leap
// with a spinning dive in turn. A wall hit or a parry during the charge, or the protagonist
// standing on it and stepping off, leaves it dizzy and weak for a while. Its body is a
// SpinChargerBody; the common enemy motion moves its NPC box.
//
// The body's `mode` is its state: the attacks and the dizziness each have their step in the
// state table; roaming, standing on it, the ambush and the pictures run as the kind's pass orders
// them.

#include <algorithm>
#include <cmath>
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
#include "game/objects/alterable_names/world_objects.h"
#include "game/world/enemies.h"
#include "game/world/pixel_angle.h"
#include "game/world/world.h"
#include "game/world/world_call_wrappers.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace S = alt::SpinChargerBody;
namespace E = alt::Effects;

// The numbers are what `S::mode` holds and what the tests compare against. Charging, dizzy and
// leaping each have a step in `kSpinSteps`. Waiting is left in `ambush`, roaming is run by `roam`,
// and stood_on has no step at all: it lasts until `stomp` sees the protagonist step off.
enum class SpinChargerMode : int { waiting = 0, roaming = 1, charging = 2, stood_on = 3, dizzy = 5, leaping = 6 };
bool in(const FrameObject& b, SpinChargerMode m) { return state_is(value(b, S::mode), m); }
// `set` of its NPC past the start-up (NpcSetup registered and set up): after its first pass, out
// of the ground.
enum class SpinChargerSetUp : int { first_pass = 3, out = 4 };

// `spin_charger_events` puts this list into the shared `scratch_list2` cell at the top of each
// pass. Set-up and the end of a charge read it back from there, while waking from dizziness writes
// it directly.
const std::string kNormal = "0,0,0,1,1,1,60,0,0,0,0";
const std::string kDizzyList = "1,1,1,1,1,1,60,1,1,1,1";
const std::string kWeakMulti = "0,0,0,1,1,1,0,3";

// Sink is added to the owner's y, and y grows downward, so a larger sink draws the body lower than
// its NPC box without moving the box.
constexpr double kBuriedSink = 90, kSpinSink = 24;
// `kTallBox` is only the height given at set-up. The charge lowers the box to 64, and the end of a
// charge or of the dizziness sets it to 96.
constexpr double kBoxWidth = 64, kWideBox = 96, kTallBox = 112, kChargeHeight = 64, kUprightHeight = 96;
// Upward speeds are negative because y grows downward. The hops and the burst go into `speed2`,
// the vertical speed, and the stroll into `speed`.
constexpr double kStrollSpeed = 150, kBurstUp = -800, kWakeHop = -400, kStompHop = -400, kStunHop = -600;
constexpr double kDizzyDrift = 200;
// Rolls while roaming: 2 turns, 5 starts or stops the stroll; an attack waits 50 ticks after.
constexpr int kRollRange = 100, kTurnRoll = 2, kStrollRoll = 5;
// Written to `roll_timer` when an attack is chosen. The timer only grows in `roam`, so the 50
// ticks are counted after the attack, once the body is roaming again, and neither a roll nor an
// attack can come while it is below 0.
constexpr double kAttackWait = -50;
constexpr double kSpotSide = 480, kSpotHeight = 320;
constexpr double kAmbushSide = 256, kAmbushAbove = 320, kAmbushBelow = 256;
// The charge clock: wind-up to 100 (70 at a challenge level), run to 160, then the bow.
constexpr double kChallengeSkipFrom = 50, kWindUp = 70, kWindUpEnd = 75, kRunAt = 100, kRunDone = 105,
                 kRunEnd = 160, kBowEnd = 165;
constexpr float kWindUpSpeed = 18, kRunAnimationSpeed = 25, kBowAnimationSpeed = 8;
// The leap clock: bow and aim to 40, jump to 80, aim and hang to 140, dive to 400.
constexpr double kLeapBowEnd = 5, kJumpAt = 40, kJumpDone = 55, kRiseEnd = 80, kAimDone = 115, kDiveAt = 140,
                 kDiveEnd = 400;
constexpr double kRiseSteps = 25, kRiseStep = 35, kDiveSpeed = 1500, kDiveAim = 48;
constexpr double kDiveLow = 45, kDiveHigh = 135;
// Dizziness: 200 ticks (100 at a challenge level); the body shakes from 150; stepping off starts
// the count at 150.
constexpr double kDizzyShake = 150, kDizzyEnd = 200, kChallengeDizzyFrom = 100;
constexpr double kBurstRise = 52, kParryRise = 48;
constexpr int kRunningFrame = 3, kRunningLand = 4, kRunningFall = 5, kRunningLast = 6, kBowFrom = 4,
              kBowEndFrame = 7, kChargeupSoundFrame = 6;
constexpr double kFlashFade = 800, kStunFlashFade = 400;
constexpr int kContactBox = 16;
const Color kSmokeTint{255, 160, 253, 255};

bool challenged(GameFrame& f) { return global_number(f, global_value::challenge_level) >= 1; }
Area01State& area(GameFrame& f) { return f.state<Area01State>(); }

constexpr auto sound = kind_sound<type_id::NPC, type_id::SpinChargerBody>;
// The box size is held twice, in the NPC's values and in its sprite, and both have to change
// together or the two would disagree about the box.
void size_box(FrameObject& n, double width, double height) {
  value(n, N::width) = width;
  sprite_of(n).set_width(static_cast<float>(width));
  value(n, N::height) = height;
  sprite_of(n).set_height(static_cast<float>(height));
}

// --- smoke ---

Sprite& tinted_smoke(GameFrame& f, double x, double y) {
  Sprite& puff = spawn_big_smoke(f, x, y);
  puff.color = kSmokeTint;
  return puff;
}
void flash(GameFrame& f, double x, double y, double fade) {
  Sprite& e = *make_effect(f, x, y, level_layer::sprites);
  e.force_frame(effect_frame::flash);
  value(e, E::subopacity) = fade;
}
// The puffs start half the box's height above the owner's `exact_y` and leave in random directions
// at 300 to 550. The height is read from the sprite, so call this after a change of box size if
// the smoke is to match the new box.
void dash_smoke(GameFrame& f, FrameObject& owner) {
  const double y = owner.exact_y - sprite_of(owner).get_height() / 2;
  for (int i = 0; i < 3; ++i) {
    Sprite& puff = tinted_smoke(f, owner.exact_x, y);
    value(puff, E::movespeed) = 300 + random_int(251);
    value(puff, E::movedir) = random_int(kFullTurn);
    puff.move_to_back();
  }
  flash(f, owner.exact_x, y, kFlashFade);
}
void end_smoke(GameFrame& f, FrameObject& owner) {
  for (int i = 0; i < 3; ++i) {
    Sprite& puff = *make_effect(f, owner.exact_x, owner.exact_y, level_layer::sprites);
    puff.set_animation("Smoke 1");
    puff.color = kSmokeTint;
    value(puff, E::movespeed) = 100 + random_int(201);
    value(puff, E::movedir) = 240 + random_int(61);
  }
}
void leap_smoke(GameFrame& f, FrameObject& owner) {
  for (int i = 0; i < 3; ++i) {
    Sprite& puff = tinted_smoke(f, owner.exact_x - 32 + random_int(65), owner.exact_y);
    value(puff, E::movespeed) = 300 + random_int(251);
    value(puff, E::movedir) = -90;
    puff.move_to_back();
  }
}
void burst(GameFrame& f, FrameObject& owner) {
  {
    // `spawn_npc_debris` takes no NPC and works from the selection, so the selection is cut down
    // to this owner first. The inner block ends the guard before the smoke is made.
    SelectionGuard guard(f, type_id::NPC, SelectionStart::keep);
    keep_selected(f.instances(type_id::NPC), [&](FrameObject& n) { return &n == &owner; });
    for (int i = 0; i < 5; ++i) spawn_npc_debris(f);
  }
  for (int i = 0; i < 5; ++i) {
    Sprite& puff = tinted_smoke(f, owner.exact_x - 32 + random_int(65), owner.exact_y);
    value(puff, E::movespeed) = 300 + random_int(251);
    value(puff, E::movedir) = 240 + random_int(61);
  }
  flash(f, owner.exact_x - 32 + random_int(65), owner.exact_y, kFlashFade);
}

// --- set-up ---

void spin_charger_init(GameFrame& f, FrameObject& n) {
  // Marks the NPC as set up, which `spin_charger_events` looks for on its next pass to run
  // `first_pass`. The body made here is tied to the NPC by `npc_id`.
  set_state(value(n, N::set), NpcSetup::set_up);
  Sprite& body = make_owner_body(f, n, type_id::SpinChargerBody, value(n, N::x), value(n, N::y), level_layer::sprites);
  // The lookup's result is dereferenced at once, so a Tavik instance has to exist when a charger
  // is set up.
  body.move_behind(*first_of(f, type_id::Tavik));
  value(n, N::hurtful) = 0;
  value(n, N::direction) = random_int(2) == 0 ? -1 : 1;
  value(n, N::quads) = 8;
  value(n, N::maxspeed) = 650;
  value(n, N::maxfall) = 1500;
  value(n, N::usurper) = 1;
  value(n, N::usurperlive) = 1;
  value(n, N::decelerate) = 2000;
  value(n, N::gravity) = 2000;
  value(n, N::width) = kBoxWidth;
  value(n, N::height) = kTallBox;
  value(n, N::maxhealth) = 60;
  value(n, N::health) = value(n, N::maxhealth);
  value(n, N::vulnerable) = -1;
  value(n, N::seeme) = 1;
  value(n, N::invincible) = 1;
  // `roam` starts an attack only when this is -2, so a new charger holds back at first.
  value(n, N::findplayer) = -1;
  // Relies on `spin_charger_events` having filled the cell with `kNormal` earlier in the same
  // pass.
  text(n, N::weaknesses) = global_cell_value(f, global_cell::scratch_list2).text_or_empty();
  text(n, N::weakmulti) = kWeakMulti;
  sprite_of(n).set_width(static_cast<float>(kBoxWidth));
  sprite_of(n).set_height(static_cast<float>(value(n, N::height)));
  link_shield_gadgets(f, n);
}

// Decides between the two starts. With `enabled` at 1 the body stands at sink 0 and faces away: a
// charger at 600 with the protagonist at 800 gets sign(-200), so -1, to the left. Otherwise it
// stays sunk by 90 and keeps the random direction from set-up until `ambush` brings it out.
void first_pass(GameFrame& f, FrameObject& n) {
  set_state(value(n, N::set), SpinChargerSetUp::first_pass);
  const double id = value(n, N::id);
  for_each_instance(f, type_id::SpinChargerBody, [&](FrameObject& b) {
    if (value(b, S::npc_id) != id) return;
    value(b, S::sink) = kBuriedSink;
    if (value(n, N::enabled) == 1) value(b, S::sink) = 0;
  });
  if (value(n, N::enabled) == 1) value(n, N::direction) = sign(n.exact_x - protagonist(f).exact_x);
}

// --- the stun: shared by the wall hit, the parry and the reaction other code calls ---

void stun_body(GameFrame& f, FrameObject& body) {
  // `spin_charger_stun` takes no body and makes all selected ones dizzy, so the selection is
  // narrowed to this one. The NPC selection is used as the caller left it, which is why this is
  // called from steps run with their owner NPC.
  SelectionGuard guard(f, type_id::SpinChargerBody, SelectionStart::select_all);
  keep_selected(f.instances(type_id::SpinChargerBody), [&](FrameObject& b) { return &b == &body; });
  spin_charger_stun(f);
}

// `charge_step` calls this only when the owner touches something of type Randoms; the test here
// then asks whether that includes a wrench hit box.
void parried(GameFrame& f, FrameObject& body, FrameObject& owner) {
  if (!touches_wrench_hit_box(f, owner)) return;
  parry_call(f, owner.exact_x, owner.exact_y - kParryRise, {type_id::NPC, type_id::Randoms, type_id::SpinChargerBody});
  stun_body(f, body);
}

bool touches_randoms(GameFrame& f, const FrameObject& o) {
  bool touched = false;
  for_each_instance(f, type_id::Randoms, [&](FrameObject& r) { touched = touched || o.overlaps(r); });
  return touched;
}

// --- the states with a step of their own ---

void charge_step(GameFrame& f, FrameObject& body, FrameObject& owner) {
  const double t = frame_units();
  // A reference to the body's own clock, so the 0 that a stun writes is seen at once by the checks
  // further down. After a wall hit, neither the end of the run nor a parry can follow in the same
  // pass.
  double& c = value(body, S::clock);
  c += t;
  value(body, S::strolling) = 0;
  Sprite& s = sprite_of(body);
  // True on the first step only, because `roam` sets the clock to 0 when it picks the attack. A
  // charge entered with another clock value would skip the whole preparation.
  if (c == t) {
    spawn_alert_mark(f, owner);
    show_from_start(s, "Chargeup");
    // At 1 it can be stood on; `stomp` reads a value above 1 as being stood on and a return to 1
    // as stepping off. A run that ends without a hit leaves it at 1.
    value(owner, N::stompable) = 1;
    value(owner, N::height) = kChargeHeight;
    sprite_of(owner).set_height(static_cast<float>(kChargeHeight));
    value(owner, N::direction) = sign(protagonist(f).exact_x - owner.exact_x);
    value(owner, N::moving) = 0;
    value(owner, N::speed) = 0;
  }
  // At a challenge level the clock jumps from 50 to 70, so the run at 100 starts after about 80
  // ticks instead of 100.
  if (c >= kChallengeSkipFrom && c < kWindUp && challenged(f)) c = kWindUp;
  if (clock_step_due(c, t, kWindUp, kWindUpEnd)) {
    s.set_animation_speed(kWindUpSpeed);
    // This step leaves the clock alone, so the memo is what keeps the burst to the first pass of
    // the window. The memo belongs to the area, not to the body, and is shared by all spin
    // chargers.
    if (area(f).windup_burst.starts_run(f.frame_counter)) {
      spawn_burst_effect_call(f, owner.exact_x, owner.exact_y - kBurstRise, {type_id::NPC, type_id::SpinChargerBody});
    }
  }
  if (clock_step_due(c, t, kRunAt, kRunDone)) {
    // Moving the clock to the end of the window keeps the start of the run from happening twice.
    // The run proper then lasts from 105 to 160, about 55 ticks.
    c = kRunDone;
    s.set_animation("Charge");
    s.set_animation_speed(kRunAnimationSpeed);
    value(owner, N::moving) = 1;
    value(owner, N::speed) = value(owner, N::direction) * value(owner, N::maxspeed);
    sound(f, sound_id::ball_burst, 1.2, owner.exact_x, 4);
    sound(f, sound_id::finale, 3.0, owner.exact_x, 6);
    dash_smoke(f, owner);
  }
  // `follow` sets `edge_hit` at the end of a pass, so this is the edge met on the pass before.
  // From here on the frame's edge counts as a wall.
  if (value(body, S::edge_hit) == 1) value(owner, N::colliding) = 1;
  if (c >= kRunAt && c < kRunEnd && value(owner, N::colliding) != 0) stun_body(f, body);
  if (clock_step_due(c, t, kRunEnd, kBowEnd)) {
    c = 0;
    // The bow starts midway at frame 4. As the mode becomes roaming, `animation` takes over from
    // here and changes to "Default" at frame 7.
    show_at_frame(s, "Bow", kBowFrom, true);
    sound(f, sound_id::slide, 0.8, body.exact_x, 0);
    text(owner, N::weaknesses) = global_cell_value(f, global_cell::scratch_list2).text_or_empty();
    value(owner, N::moving) = 0;
    size_box(owner, kBoxWidth, kUprightHeight);
    set_state(value(body, S::mode), SpinChargerMode::roaming);
    end_smoke(f, owner);
  }
  if (c >= kRunAt && c < kRunEnd && touches_randoms(f, owner)) parried(f, body, owner);
}

// In the air after the stun's hop the creature drifts backward at 200, against its direction; on
// the ground it stands still. It wakes only while `stompable` is exactly 1, so never under the
// protagonist's feet.
void dizzy_step(GameFrame& f, FrameObject& body, FrameObject& owner) {
  double& c = value(body, S::clock);
  c += frame_units();
  if (value(owner, N::stompable) == 1 && value(owner, N::air) != air_state::grounded) {
    value(owner, N::moving) = 1;
    value(owner, N::speed) = -value(owner, N::direction) * kDizzyDrift;
  }
  if (value(owner, N::air) == air_state::grounded) {
    value(owner, N::moving) = 0;
    value(owner, N::speed) = 0;
  }
  // At a challenge level the clock jumps from 100 to 200. Stepping off starts the count at 150, so
  // there the next dizzy step already takes it to 200 and wakes the creature.
  if (challenged(f) && c >= kChallengeDizzyFrom && c < kDizzyEnd) c = kDizzyEnd;
  if (c >= kDizzyEnd && value(owner, N::stompable) == 1) {
    set_state(value(body, S::mode), SpinChargerMode::roaming);
    c = 0;
    value(owner, N::speed2) = kWakeHop;
    value(owner, N::hurtful) = 1;
    value(owner, N::stompable) = 0;
    size_box(owner, kBoxWidth, kUprightHeight);
    text(owner, N::weaknesses) = kNormal;
    sound(f, sound_id::jump, 2.0, body.exact_x, -2);
    destroy_npc_stars(f, owner);
  }
}

// Undoes what the dive changed: `enabled` gives the NPC back to the common motion, and sink and
// width return to their upright values. The height is not touched because the leap never changes
// it.
void end_dive(GameFrame&, FrameObject& body, FrameObject& owner) {
  value(owner, N::enabled) = 1;
  set_state(value(body, S::mode), SpinChargerMode::roaming);
  value(body, S::clock) = 0;
  value(owner, N::speed2) = kWakeHop;
  value(body, S::sink) = 0;
  value(owner, N::width) = kBoxWidth;
  sprite_of(owner).set_width(static_cast<float>(kBoxWidth));
}

void leap_step(GameFrame& f, FrameObject& body, FrameObject& owner) {
  const double t = frame_units();
  double& c = value(body, S::clock);
  c += t;
  value(body, S::strolling) = 0;
  Sprite& s = sprite_of(body);
  // The opening lasts for clock values below 5, which can be several passes, so the area's memo
  // limits it to the first of them.
  if (c < kLeapBowEnd && area(f).leap_start.starts_run(f.frame_counter)) {
    spawn_alert_mark(f, owner);
    show_from_start(s, "Bow");
    value(owner, N::direction) = sign(protagonist(f).exact_x - owner.exact_x);
    s.set_animation_speed(kBowAnimationSpeed);
    value(owner, N::moving) = 0;
    value(owner, N::speed) = 0;
  }
  if (clock_step_due(c, t, kJumpAt, kJumpDone)) {
    // Skips from 40 to 55, which leaves 25 ticks of rise before 80.
    c = kJumpDone;
    show_at_frame(s, "Running", kRunningFrame, false);
    sound(f, sound_id::ball_burst, 1.5, owner.exact_x, 5);
    leap_smoke(f, owner);
  }
  // The rise slows as it goes: at clock 55 the speed is -25 * 35 = -875, at 65 it is -525 and at
  // 79 only -35, so the creature is almost still when the spin begins.
  if (c >= kJumpDone && c < kRiseEnd) value(owner, N::speed2) = -(kRiseSteps - (c - kJumpDone)) * kRiseStep;
  if (clock_step_due(c, t, kRiseEnd, kAimDone)) {
    show_from_start(s, "Spin");
    // Skips from 80 to 115, which leaves a hang of about 25 ticks before the dive at 140. The
    // angle is fixed here, so the protagonist can move out of its line during the hang.
    c = kAimDone;
    FrameObject& m = protagonist(f);
    const double aim = pixel_angle(body.exact_x, body.exact_y - s.get_height() / 2, m.exact_x, m.exact_y - kDiveAim);
    // An angle of 0 points right and 90 straight down. The clamp keeps the dive downward and no
    // flatter than 45 degrees: a protagonist level with the body on its right gives 0, which
    // becomes 45.
    value(body, S::dive_angle) = std::clamp(aim, kDiveLow, kDiveHigh);
    // Takes the NPC out of the common motion, gravity included. It hangs in the air and is moved
    // only by the dive code below until `end_dive` sets this back to 1.
    value(owner, N::enabled) = 0;
    value(owner, N::width) = kWideBox;
    sprite_of(owner).set_width(static_cast<float>(kWideBox));
    value(body, S::sink) = kSpinSink;
    sound(f, sound_id::finale, 1.5, owner.exact_x, 5);
  }
  if (c >= kDiveAt && c < kDiveEnd) {
    const double a = value(body, S::dive_angle);
    const double step = dt() * kDiveSpeed;
    // With the common motion off, the step moves the owner itself and copies the new place into
    // `N::x` and `N::y` at the end.
    owner.set_position(owner.exact_x + cos_deg(a) * step, owner.exact_y + sin_deg(a) * step);
    // The dive's hit is this pass's own: a wall, a floor or the frame's edge.
    const bool hit = overlaps_wall(f, owner) || value(body, S::edge_hit) == 1;
    if (hit) {
      impact_shake(f);
      sound(f, sound_id::boom, 1.4, body.exact_x, 0);
      end_dive(f, body, owner);
      dash_smoke(f, owner);
      // `N::x` and `N::y` still hold the place from before this step, or the frame's border if
      // `follow` clamped x, so this takes the creature back out of the wall. The smoke comes first
      // so that it appears where the dive struck.
      owner.set_position(value(owner, N::x), value(owner, N::y));
    }
    value(owner, N::x) = owner.exact_x;
    value(owner, N::y) = owner.exact_y;
  }
  // A dive that has met nothing by its end stops where it is: the creature hangs there, still
  // leaping and out of gravity's reach, until it is beaten.
}

using SpinStep = void (*)(GameFrame&, FrameObject& body, FrameObject& owner);
// `run_mode` looks a mode's step up here, so a mode needs both a row in this table and a
// `run_mode` call in `spin_charger_states` to do anything.
constexpr StateStep<SpinChargerMode, SpinStep> kSpinSteps[] = {
    {SpinChargerMode::charging, charge_step},
    {SpinChargerMode::dizzy, dizzy_step},
    {SpinChargerMode::leaping, leap_step},
};

// The mode is tested when each body's turn comes, so a body that changed mode earlier in the pass
// is picked up by a later call for its new mode.
void run_mode(GameFrame& f, SpinChargerMode mode) {
  for_each_instance(f, type_id::SpinChargerBody, [&](FrameObject& b) {
    if (!in(b, mode)) return;
    run_with_owner_npc(f, b, [&](FrameObject& body, FrameObject& owner) {
      run_state_step(kSpinSteps, mode, f, body, owner);
    });
  });
}

// --- roaming ---

void roam(GameFrame& f) {
  // Each stage of `roam` goes over all bodies before the next stage starts, and the mode is tested
  // again each time.
  auto roaming = [&](auto fn) {
    for_each_instance(f, type_id::SpinChargerBody, [&](FrameObject& b) {
      if (in(b, SpinChargerMode::roaming)) fn(b);
    });
  };
  // One selected NPC on the ground is enough to advance the timers of all roaming bodies.
  const bool grounded = count_where(f, type_id::NPC, SelectionStart::keep,
                                    [](FrameObject& n) { return value(n, N::air) == air_state::grounded; }) > 0;
  if (grounded) roaming([&](FrameObject& b) { value(b, S::roll_timer) += frame_units(); });
  roaming([](FrameObject& b) {
    // Makes at most one roll a pass and keeps the remainder: a timer of 1.4 rolls once and goes on
    // from 0.4.
    if (value(b, S::roll_timer) < 1) return;
    value(b, S::roll) = random_int(kRollRange);
    value(b, S::roll_timer) -= 1;
  });
  roaming([&](FrameObject& b) {
    if (value(b, S::roll) != kTurnRoll) return;
    run_with_owner_npc(f, b, [](FrameObject& body, FrameObject& owner) {
      // The roll is used up here. Otherwise a 2 would turn the creature again on each pass until
      // the next roll.
      value(body, S::roll) = 0;
      value(owner, N::direction) = -value(owner, N::direction);
    });
  });
  roaming([](FrameObject& b) {
    if (value(b, S::roll) != kStrollRoll) return;
    value(b, S::roll) = 0;
    value(b, S::strolling) = 1 - value(b, S::strolling);
  });
  roaming([&](FrameObject& b) {
    run_with_owner_npc(f, b, [](FrameObject& body, FrameObject& owner) {
      value(owner, N::moving) = value(body, S::strolling);
      // The turn comes before the speed is set, so a strolling creature that has met a wall moves
      // away from it in the same pass.
      if (value(owner, N::colliding) != 0) value(owner, N::direction) = -value(owner, N::direction);
      if (value(body, S::strolling) == 1) value(owner, N::speed) = value(owner, N::direction) * kStrollSpeed;
    });
  });
  FrameObject& m = protagonist(f);
  roaming([&](FrameObject& b) {
    if (value(b, S::roll_timer) < 0 || b.exact_x < m.exact_x - kSpotSide || b.exact_x > m.exact_x + kSpotSide ||
        b.exact_y < m.exact_y - kSpotHeight || b.exact_y > m.exact_y + kSpotHeight) {
      return;
    }
    run_with_owner_npc(f, b, [](FrameObject& body, FrameObject& owner) {
      if (value(owner, N::findplayer) != -2 || value(owner, N::air) != air_state::grounded ||
          value(owner, N::onscreen) != 1) {
        return;
      }
      value(body, S::roll_timer) = kAttackWait;
      // Flips between 0 and 1 and picks the attack from the new value: from 0 it becomes 1 and
      // charges, the next time it becomes 0 and leaps.
      value(body, S::alternation) = 1 - value(body, S::alternation);
      set_state(value(body, S::mode), value(body, S::alternation) == 1 ? SpinChargerMode::charging : SpinChargerMode::leaping);
      // Both attacks do their preparation at the very start of the clock, so it has to be 0 here.
      value(body, S::clock) = 0;
    });
  });
}

// A sound on the first pass of a run of passes in which some body shows `animation` at frame 6.
void frame_six_sound(GameFrame& f, const char* animation, PassMemo& memo, sound_id::SoundId id, double pitch) {
  FrameObject* first = nullptr;
  for_each_instance(f, type_id::SpinChargerBody, [&](FrameObject& b) {
    const Sprite& s = sprite_of(b);
    if (first == nullptr && s.animation_is(animation) && s.get_frame() == kChargeupSoundFrame) first = &b;
  });
  // The memo is asked only on passes where some body matches, so a pass without a match ends the
  // run and the next match sounds again. Several bodies on frame 6 together make one sound, placed
  // at the first of them.
  if (first != nullptr && memo.starts_run(f.frame_counter)) sound(f, id, pitch, first->exact_x, 0);
}

// The order sets what happens within one pass. An attack picked by `roam` takes its first step at
// once, and a charge that ends in a stun already counts its first dizzy tick. A creature that
// wakes or ends its dive roams from the next pass on.
void spin_charger_states(GameFrame& f) {
  roam(f);
  run_mode(f, SpinChargerMode::charging);
  frame_six_sound(f, "Chargeup", area(f).chargeup_sound, sound_id::slide, 2.2);
  frame_six_sound(f, "Charge", area(f).charge_sound, sound_id::landing, 0.9);
  run_mode(f, SpinChargerMode::dizzy);
  for_each_instance(f, type_id::SpinChargerBody, [&](FrameObject& b) {
    if (!in(b, SpinChargerMode::dizzy)) copy_global_string_to_npcs(f, b);
  });
  run_mode(f, SpinChargerMode::leaping);
}

// --- standing on it, the pictures, the ambush and the follow ---

void stomp(GameFrame&, FrameObject& body, FrameObject& owner) {
  // Being stood on stops the creature in whatever mode it was, a charge or a leap included, and
  // freezes its picture.
  if (value(owner, N::stompable) > 1) {
    value(owner, N::moving) = 0;
    value(owner, N::speed2) = 0;
    value(owner, N::speed) = 0;
    set_state(value(body, S::mode), SpinChargerMode::stood_on);
    sprite_of(body).stop_animation();
  }
  if (value(owner, N::stompable) == 1 && in(body, SpinChargerMode::stood_on)) {
    value(owner, N::speed2) = kStompHop;
    value(owner, N::hurtful) = 0;
    value(owner, N::moving) = 0;
    value(owner, N::speed) = 0;
    set_state(value(body, S::mode), SpinChargerMode::dizzy);
    // Leaves 50 of the 200 ticks, and `follow` shakes the body from the start because that begins
    // at 150.
    value(body, S::clock) = kDizzyShake;
  }
}

// Called only for waiting and roaming bodies. Falling marks `landing`, and touching the ground
// uses the mark up, so one fall gives one bow and one landing sound.
void animation(GameFrame& f, FrameObject& body, FrameObject& owner) {
  Sprite& s = sprite_of(body);
  const double air = value(owner, N::air);
  const bool showing_running = s.animation_is("Running");
  if (air == air_state::rising) show_at_frame(s, "Running", kRunningFrame, false);
  if (air == air_state::falling && !showing_running) s.set_animation("Running");
  if (air == air_state::falling && s.animation_is("Running") && s.get_frame() == kRunningFrame) {
    show_at_frame(s, "Running", kRunningLand, true);
    value(body, S::landing) = 1;
  }
  // A long fall goes back from frame 6 to frame 5 instead of running on through the animation.
  if (air == air_state::falling && s.animation_is("Running") && s.get_frame() == kRunningLast) {
    show_at_frame(s, "Running", kRunningFall, false);
  }
  auto stand = [&] {
    // "Bow" is left out so that a landing bow can play to its last frame before the creature
    // stands.
    if (value(owner, N::air) == air_state::grounded && value(owner, N::moving) == 0 && !s.animation_is("Bow") &&
        !s.animation_is("Default")) {
      show_from_start(s, "Default");
    }
  };
  stand();
  // A creature that lands while moving still makes the sound, but the last step of this method
  // replaces the bow with "Running" in the same pass.
  if (air == air_state::grounded && value(body, S::landing) == 1) {
    show_at_frame(s, "Bow", kBowFrom, true);
    value(body, S::landing) = 0;
    sound(f, sound_id::landing, 0.9, body.exact_x, 0);
  }
  if (s.animation_is("Bow") && s.get_frame() == kBowEndFrame) show_from_start(s, "Default");
  stand();
  if (air == air_state::grounded && value(owner, N::moving) == 1 && !s.animation_is("Running")) {
    show_from_start(s, "Running");
  }
}

// A charger that starts in the open goes straight to `out` in the first check, so the burst below
// is passed over. A buried one has to find the protagonist within 256 to either side, with its
// body at most 320 above or 256 below.
void ambush(GameFrame& f, FrameObject& body, FrameObject& owner) {
  double& set = value(owner, N::set);
  if (set == as_number(SpinChargerSetUp::first_pass) && value(owner, N::enabled) == 1) set = as_number(SpinChargerSetUp::out);
  FrameObject& m = protagonist(f);
  if (set == as_number(SpinChargerSetUp::first_pass) && body.exact_x >= m.exact_x - kAmbushSide &&
      body.exact_x <= m.exact_x + kAmbushSide && body.exact_y >= m.exact_y - kAmbushAbove &&
      body.exact_y <= m.exact_y + kAmbushBelow) {
    value(body, S::sink) = 0;
    set = as_number(SpinChargerSetUp::out);
    value(owner, N::speed2) = kBurstUp;
    value(owner, N::hurtful) = 1;
    value(owner, N::enabled) = 1;
    value(owner, N::direction) = sign(m.exact_x - owner.exact_x);
    sound(f, sound_id::ball_burst, 1.0, owner.exact_x, 5);
    burst(f, owner);
  }
  // Waits for the ground and for the end of the landing bow. `animation` has already run for this
  // body in the pass, so a bow begun on landing is seen here and holds the roaming back.
  if (set == as_number(SpinChargerSetUp::out) && value(owner, N::air) == air_state::grounded &&
      !sprite_of(body).animation_is("Bow")) {
    set_state(value(body, S::mode), SpinChargerMode::roaming);
  }
}

void follow(GameFrame& f, FrameObject& body) {
  // Cleared and worked out anew on each pass. The charge and the dive read it on the next one, so
  // it has to stay untouched between the two.
  value(body, S::edge_hit) = 0;
  run_with_owner_npc(f, body, [&](FrameObject& b, FrameObject& owner) {
    if (owner.exact_x > f.width) {
      value(b, S::edge_hit) = 1;
      value(owner, N::x) = f.width;
    }
    if (owner.exact_x < 0) {
      value(b, S::edge_hit) = 1;
      value(owner, N::x) = 0;
    }
    const double sink = value(b, S::sink);
    place_body_on_owner(b, owner, sink, true);
    hurt_shake_body(f, b, owner, sink);
    if (in(b, SpinChargerMode::dizzy) && value(b, S::clock) >= kDizzyShake) {
      jitter_body(b, round_half_up(value(owner, N::x)), round_half_up(value(owner, N::y)) + sink, 4);
    }
  });
}

bool spin_charger_stunned(const FrameObject& b) { return in(b, SpinChargerMode::dizzy); }

}  // namespace

// The order matters. The list is stored before set-up reads it, and `first_pass` runs before new
// NPCs are set up, so a new charger gets it one pass later. `follow` comes after the states, the
// stomp and the ambush, so the body is placed from what they decided.
void spin_charger_events(GameFrame& f) {
  global_cell_value(f, global_cell::scratch_list2).set_string(kNormal);
  InstanceList& npcs = f.instances(type_id::NPC);
  for_each_selected(npcs, [&](FrameObject& n) {
    if (state_is(value(n, N::set), NpcSetup::set_up)) first_pass(f, n);
  });
  start_new_npcs(f, spin_charger_init);
  // `stompable` above 1 means the protagonist is on top. Such an NPC is kept out of the states, so
  // its clocks stand still, and its speed is held at 0 below.
  auto standing = [](FrameObject& n) { return value(n, N::stompable) == 0 || value(n, N::stompable) == 1; };
  with_kept(f, type_id::NPC, SelectionStart::keep, standing, [&](InstanceList&) { spin_charger_states(f); });
  for_each_selected(npcs, [&](FrameObject& n) {
    if (!standing(n)) value(n, N::speed) = 0;
  });
  each_body_with_owner(f, type_id::SpinChargerBody, [&](FrameObject& body, FrameObject& owner) { stomp(f, body, owner); });
  for_each_instance(f, type_id::SpinChargerBody, [&](FrameObject& b) {
    // The attacks and the dizziness set their own pictures, which `animation` would otherwise
    // replace.
    if (!in(b, SpinChargerMode::waiting) && !in(b, SpinChargerMode::roaming)) return;
    run_with_owner_npc(f, b, [&](FrameObject& body, FrameObject& owner) { animation(f, body, owner); });
  });
  for_each_instance(f, type_id::SpinChargerBody, [&](FrameObject& b) {
    if (!in(b, SpinChargerMode::waiting)) return;
    run_with_owner_npc(f, b, [&](FrameObject& body, FrameObject& owner) { ambush(f, body, owner); });
  });
  for_each_instance(f, type_id::SpinChargerBody, [&](FrameObject& b) { follow(f, b); });
  FrameObject& m = protagonist(f);
  for_each_selected(npcs, [&](FrameObject& n) { npc_contact_hit_box(f, n, n.overlaps(m), kContactBox); });
  for_each_selected(npcs, [&](FrameObject& n) {
    shield_gadget_step(f, n, type_id::SpinChargerBody, spin_charger_stunned, kDizzyList);
  });
}

void spin_charger_deaths(GameFrame& f) {
  npc_body_death(f, type_id::SpinChargerBody, {.remove = npc_remove_with_effects});
}

// Acts on the current selection: all selected bodies turn dizzy, and all selected living spin
// chargers hop, lose their power to hurt and get the dizzy list. If the reactions are not running
// or the kind is switched off, nothing changes and a charge simply goes on.
void spin_charger_stun(GameFrame& f) {
  if (!section1_reactions_run(f)) return;
  with_kept(
      f, type_id::NPC, SelectionStart::keep, [](FrameObject& n) { return value(n, N::type) == npc_kind::spin_charger; },
      [&](InstanceList&) {
        with_kept(
            f, type_id::NPC, SelectionStart::keep, [](FrameObject& n) { return value(n, N::health) > 0; },
            [&](InstanceList& npcs) {
              if (!area01_kind_on(f, npc_kind::spin_charger)) return;
              InstanceList& bodies = f.instances(type_id::SpinChargerBody);
              for_each_selected(bodies, [](FrameObject& b) {
                set_state(value(b, S::mode), SpinChargerMode::dizzy);
                value(b, S::clock) = 0;
              });
              for_each_selected(npcs, [](FrameObject& n) { value(n, N::speed2) = kStunHop; });
              impact_shake(f);
              FrameObject* body = first_selected(bodies);
              // With no body selected, the first one only serves as the place for the sound and
              // the layer for the stars; it is not made dizzy.
              if (body == nullptr) body = first_of(f, type_id::SpinChargerBody);
              FrameObject& owner = *first_selected(npcs);
              spawn_owner_stars(f, owner, body->layer != nullptr ? body->layer->index : level_layer::sprites);
              // The count is put back after each sound call, so a change made during the call
              // reaches neither the next call nor the caller.
              const int count = f.params.count;
              play_sound_call(f, sound_id::dizzy, 2.0, body->exact_x, -3,
                              {type_id::NPC, type_id::Randoms, type_id::SpinChargerBody});
              f.params.count = count;
              play_sound_call(f, sound_id::boom, 1.4, owner.exact_x, 0,
                              {type_id::NPC, type_id::Randoms, type_id::SpinChargerBody});
              f.params.count = count;
              for_each_selected(npcs, [](FrameObject& n) {
                value(n, N::hurtful) = 0;
                text(n, N::weaknesses) = kDizzyList;
              });
              for_each_selected(bodies, [](FrameObject& b) { sprite_of(b).set_animation("Dizzy"); });
              // `dizzy_step` needs exactly 1 here, both for the backward drift and for waking up.
              for_each_selected(npcs, [](FrameObject& n) { value(n, N::stompable) = 1; });
              flash(f, owner.exact_x, owner.exact_y - sprite_of(owner).get_height() / 2, kStunFlashFade);
            });
      });
}
