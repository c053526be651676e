// The drifter (kind 6): unlike the other kinds its body, a FirstAreaEnemyBody, moves by itself and
// drags its NPC along. A new drifter shoots from its spawn point to a point its `data` gives,
// stops there and spins up, and then by its variant either hunts the protagonist at a slowly
// growing speed, or wanders between random points of the view and after a while flies into a free
// shooter body (the island shooter's), hands it its health and vanishes. From its arrival until it
// is bound for a shooter body it carries a damage box.
//
// The body's `state` runs flying in, spinning up, active; the active step is its variant's.

#include <cmath>
#include <string>

#include "game/areas/area01/area01.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/world/enemies.h"
#include "game/world/explosive_bodies.h"
#include "game/world/pixel_angle.h"
#include "runtime/platform/log.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace D = alt::FirstAreaEnemyBody;
namespace I = alt::IsleShooterBody;
namespace E = alt::Effects;

// The order of the values is a rule here: at_least compares the numbers, so any later state also
// counts as having reached the earlier ones. A new state must be placed where it belongs in that
// order.
enum class DrifterState : int { flying_in = 0, spinning_up = 1, active = 2 };
enum class DrifterVariant : int { hunter = 0, wanderer = 1 };
bool at_least(const FrameObject& b, DrifterState s) { return value(b, D::state) >= as_number(s); }
bool of(const FrameObject& b, DrifterVariant v) { return state_is(value(b, D::variant), v); }

const std::string kWeaknesses = "1,1,1,1,1,1,0,0,0,1,1";
const std::string kWeakMulti = "0,0,0,2,2,2,0,0,0,2";
constexpr double kBodyRise = 32, kBoxSize = 64;
constexpr int kNpcFrame = 2;
// Fly-in speeds and the distances within which it arrives, per second.
constexpr double kHunterFlyIn = 2000, kHunterArrive = 3000, kWandererFlyIn = 1000, kWandererArrive = 1000;
constexpr double kSpinGain = 450, kTopSpin = 800, kActiveSpin = 400;
constexpr double kTurnRate = 200, kChaseAim = 48;
constexpr double kHunterTop = 150, kHunterGain = 100, kChallengeTop = 200, kChallengeGain = 150;
constexpr double kWanderEvery = 2.5;
constexpr double kViewMargin = 128;
constexpr int kSeekDraw = 100;
// All of these are points on one clock, seek_clock, which only a wanderer in the active state
// advances. It starts at or below zero or a little above, tries to claim from 100 up to but not
// including 110, falls back to 95 when no shooter body is free, and is put at 200 once one is
// claimed. The value 200 therefore doubles as the mark for "bound", which the wandering and damage
// box conditions read.
constexpr double kSeekStart = -80, kClaimFrom = 100, kClaimUntil = 110, kRetry = 95, kBound = 200;
constexpr double kDiveSpeed = 1000, kGoalBelowTop = 20, kEnterReach = 48;
constexpr int kClaimFrame = 7;
constexpr double kClaimShrink = 0.2, kClaimGrow = 900, kClaimFade = 400;
constexpr int kTouchSize = 48;
constexpr double kTouchDamage = 15;
constexpr double kDeathRise = 44;


// Moves along the stored heading, in degrees, so a caller sets the heading first. The speed is an
// argument because only the chase and the wandering use the body's own speed field; the fly-in and
// the dive pass constants and leave that field alone.
void move_along(FrameObject& b, double speed) {
  const double h = value(b, D::heading);
  b.set_position(b.exact_x + cos_deg(h) * speed * dt(), b.exact_y + sin_deg(h) * speed * dt());
}
double distance_to_target(const FrameObject& b) {
  return std::hypot(value(b, D::target_x) - b.exact_x, value(b, D::target_y) - b.exact_y);
}

void sound(GameFrame& f, sound_id::SoundId id, double pitch, double x) {
  play_sound_call(f, id, pitch, x, 0, {type_id::NPC, type_id::IsleShooterBody});
}

// A point of the visible play area at least 128 pixels from its edges.
double view_x(GameFrame& f) {
  return first_of(f, type_id::ViewAnchor)->exact_x + kViewMargin +
         random_int(trunc_i32(global_number(f, global_value::view_width) - 2 * kViewMargin));
}
double view_y(GameFrame& f) {
  return first_of(f, type_id::ViewAnchor)->exact_y + kViewMargin +
         random_int(trunc_i32(global_number(f, global_value::view_height) - 2 * kViewMargin));
}

template <class Keep, class Fn>
void bodies_where(GameFrame& f, Keep keep, Fn fn) {
  for_each_instance(f, type_id::FirstAreaEnemyBody, [&](FrameObject& b) {
    if (keep(b)) fn(b);
  });
}

// --- set-up ---

void drifter_init(GameFrame& f, FrameObject& n) {
  set_state(value(n, N::set), NpcSetup::set_up);
  Sprite& body = make_owner_body(f, n, type_id::FirstAreaEnemyBody, trunc_i32(value(n, N::x)),
                                 trunc_i32(value(n, N::y) - kBodyRise), level_layer::collisions);
  value(body, D::target_x) = explosive::token(n, 1);
  value(body, D::target_y) = explosive::token(n, 2);
  const int variant = explosive::token(n, 5);
  value(body, D::variant) = variant;
  // A variant the game does not know would never leave the fly-in: it hunts instead.
  if (variant != as_number(DrifterVariant::hunter) && variant != as_number(DrifterVariant::wanderer)) {
    log_write_string("Drifter variant ");
    log_write_int(variant);
    log_write_string(" unknown, it hunts");
    log_write_char('\n');
    set_state(value(body, D::variant), DrifterVariant::hunter);
  }
  sprite_of(n).force_frame(kNpcFrame);
  value(n, N::enabled) = 0;
  value(n, N::deathstyle) = 1;
  value(n, N::width) = kBoxSize;
  value(n, N::height) = kBoxSize;
  value(n, N::maxhealth) = explosive::token(n, 4);
  value(n, N::health) = explosive::token(n, 3);
  // It stays at 0 for the whole fly-in; owner_checks raises it to 1 once the body has arrived.
  value(n, N::vulnerable) = 0;
  value(n, N::seeme) = 1;
  text(n, N::weaknesses) = kWeaknesses;
  text(n, N::weakmulti) = kWeakMulti;
  value(n, N::quads) = 0;
}

void owner_checks(GameFrame&, FrameObject& body, FrameObject& owner) {
  // The follow step of the update before put the owner on the body and only then shook the body,
  // so the owner still holds the unshaken place. Going back to it before anything moves keeps the
  // shakes from adding up into a drift.
  if (npc_hurt(owner)) body.set_position(owner.exact_x, owner.exact_y);
  // Only a value of exactly 0 is raised, so this does not overwrite other values that the field
  // takes while the NPC is being hurt.
  if (at_least(body, DrifterState::spinning_up) && value(owner, N::vulnerable) == 0) {
    value(owner, N::vulnerable) = 1;
    value(owner, N::seeme) = 1;
  }
}

// --- the states ---

void fly_in(FrameObject& b) {
  const bool hunter = of(b, DrifterVariant::hunter);
  const double speed = hunter ? kHunterFlyIn : kWandererFlyIn;
  const double reach = (hunter ? kHunterArrive : kWandererArrive) * dt();
  if (distance_to_target(b) >= reach) move_along(b, speed);
  if (distance_to_target(b) < reach) {
    b.set_position(value(b, D::target_x), value(b, D::target_y));
    set_state(value(b, D::state), DrifterState::spinning_up);
  }
}

// The heading turns by at most 200 degrees a second toward a point 48 pixels above the
// protagonist's position, so the body flies curves instead of snapping round, starting from the
// heading the fly-in left. The move uses the speed from before this update's gain. From rest the
// top of 150 takes 1.5 seconds; with a challenge level above 0 the top of 200 takes about 1.3.
void chase(GameFrame& f, FrameObject& b) {
  FrameObject& m = protagonist(f);
  const bool active = state_is(value(b, D::state), DrifterState::active);
  if (active) {
    const double aim = pixel_angle(b.exact_x, b.exact_y, m.exact_x, m.exact_y - kChaseAim);
    value(b, D::heading) = rotate_towards(value(b, D::heading), aim, kTurnRate * dt());
  }
  move_along(b, value(b, D::speed));
  const bool challenged = global_number(f, global_value::challenge_level) > 0;
  const double top = challenged ? kChallengeTop : kHunterTop;
  const double gain = challenged ? kChallengeGain : kHunterGain;
  if (active && value(b, D::speed) < top) {
    value(b, D::speed) += gain * dt();
    if (value(b, D::speed) > top) value(b, D::speed) = top;
  }
}

// Steers and speeds up as the chase does, but toward the stored target point and with the plain
// hunter limits at any challenge level.
void wander_step(FrameObject& b) {
  const bool active = state_is(value(b, D::state), DrifterState::active);
  if (active) {
    const double aim = pixel_angle(b.exact_x, b.exact_y, value(b, D::target_x), value(b, D::target_y));
    value(b, D::heading) = rotate_towards(value(b, D::heading), aim, kTurnRate * dt());
  }
  move_along(b, value(b, D::speed));
  if (active && value(b, D::speed) < kHunterTop) {
    value(b, D::speed) += kHunterGain * dt();
    if (value(b, D::speed) > kHunterTop) value(b, D::speed) = kHunterTop;
  }
}

// While the clock is at or below 0 an active wanderer spins on the spot. From 200 on the dive
// moves it, and leaving it out here keeps it from being moved twice in one update.
bool wandering(const FrameObject& b) {
  const double seek = value(b, D::seek_clock);
  return of(b, DrifterVariant::wanderer) && seek > 0 && seek < kBound && at_least(b, DrifterState::active);
}

// One timer in the area's state serves all wanderers, so they get new targets together, and it is
// asked only while at least one of them is wandering. All x values are drawn before all y values,
// so two bodies take their random numbers in the order x, x, y, y; joining the two loops would
// change which draw each body gets.
void wander(GameFrame& f) {
  bool any = false;
  bodies_where(f, wandering, [&](FrameObject&) { any = true; });
  if (!any) return;
  if (f.state<Area01State>().drifter_wander.due(f.total_time, kWanderEvery)) {
    bodies_where(f, wandering, [&](FrameObject& b) { value(b, D::target_x) = view_x(f); });
    bodies_where(f, wandering, [&](FrameObject& b) { value(b, D::target_y) = view_y(f); });
  }
  bodies_where(f, wandering, wander_step);
}

// --- the wanderer's shooter body ---

bool free_shooter(FrameObject& s) { return value(s, I::claimed) == 0; }

// Picks a random shooter body among the unclaimed ones. With none free it changes nothing, and the
// caller sees from the unchanged clock that it has to try again. Marking the chosen one as claimed
// here, at once, stops another wanderer from taking it later in the same update.
void claim_shooter(GameFrame& f, FrameObject& body) {
  with_kept(f, type_id::IsleShooterBody, SelectionStart::keep, free_shooter, [&](InstanceList& shooters) {
    FrameObject* chosen = select_random_one(shooters);
    if (chosen == nullptr) return;
    sound(f, sound_id::swing, 1.4, body.exact_x);
    value(body, D::seek_clock) = kBound;
    value(body, D::claimed_shooter) = value(*chosen, I::npc_id);
    value(*chosen, I::claimed) = 1;
    Sprite& e = *make_effect(f, trunc_i32(body.exact_x), trunc_i32(body.exact_y), level_layer::sprites);
    e.force_frame(kClaimFrame);
    e.set_width(static_cast<float>(e.get_width() * kClaimShrink));
    e.set_height(static_cast<float>(e.get_height() * kClaimShrink));
    value(e, E::resize) = kClaimGrow;
    value(e, E::subopacity) = kClaimFade;
  });
}

bool goal_of(const FrameObject& body, const FrameObject& shooter) {
  return value(shooter, I::npc_id) == value(body, D::claimed_shooter);
}

// Does nothing until a claimed shooter body's goal point, 20 pixels below the top of its box, is
// less than 48 pixels away. The first loop only finds out whether that is so and where to play the
// sound; the second hands over the health. That has to come before the owner is destroyed, since
// its health is the value passed on. Body and owner go together, so neither is left without the
// other.
void enter_shooter(GameFrame& f, FrameObject& body, FrameObject& owner) {
  FrameObject* first = nullptr;
  for_each_instance(f, type_id::IsleShooterBody, [&](FrameObject& s) {
    const double gx = s.exact_x, gy = s.get_box_edge(BoxEdge::top) + kGoalBelowTop;
    if (goal_of(body, s) && std::hypot(gx - body.exact_x, gy - body.exact_y) < kEnterReach && first == nullptr) {
      first = &s;
    }
  });
  if (first == nullptr) return;
  sound(f, sound_id::clink, 1.2, first->exact_x);
  for_each_instance(f, type_id::IsleShooterBody, [&](FrameObject& s) {
    const double gx = s.exact_x, gy = s.get_box_edge(BoxEdge::top) + kGoalBelowTop;
    if (!goal_of(body, s) || std::hypot(gx - body.exact_x, gy - body.exact_y) >= kEnterReach) return;
    value(s, I::handed_health) = value(owner, N::health);
    value(s, I::phase) = 1;
  });
  body.destroy();
  owner.destroy();
}

// The heading is worked out anew each update, straight at the goal, with no limit on turning. For
// a body at (100, 268) and a shooter at x 900 with its top at 290, the differences are 800 and 42,
// which gives about 3 degrees. When no shooter body has the claimed id, the body is not moved.
void dive_to_shooter(GameFrame& f, FrameObject& body, FrameObject& owner) {
  FrameObject* goal = nullptr;
  for_each_instance(f, type_id::IsleShooterBody, [&](FrameObject& s) {
    if (goal == nullptr && goal_of(body, s)) goal = &s;
  });
  if (goal == nullptr) return;
  value(body, D::heading) = std::atan2(goal->get_box_edge(BoxEdge::top) + kGoalBelowTop - trunc_i32(body.exact_y),
                                       static_cast<double>(trunc_i32(goal->exact_x) - trunc_i32(body.exact_x))) *
                            kDegreesPerRadian;
  move_along(body, kDiveSpeed);
  enter_shooter(f, body, owner);
}

void seek(GameFrame& f, FrameObject& body, FrameObject& owner) {
  if (!of(body, DrifterVariant::wanderer) || !at_least(body, DrifterState::active)) return;
  // This is a reference, so the 200 that claim_shooter writes into the body shows up here as well.
  // After a successful claim the retry line is passed over and the dive starts in the same call.
  // After a failed one the clock goes to 95 and needs five more units before the next try.
  double& clock = value(body, D::seek_clock);
  clock += frame_units();
  if (clock >= kClaimFrom && clock < kClaimUntil) claim_shooter(f, body);
  if (clock >= kClaimFrom && clock < kClaimUntil) clock = kRetry;
  if (clock >= kBound) dive_to_shooter(f, body, owner);
}

// The owner takes the body's place before any shaking, which owner_checks relies on. The tint is
// set back to white each time and turned red only while the owner is hurt, and the alpha is kept
// in both cases.
void follow(FrameObject& body, FrameObject& owner) {
  owner.set_position(body.exact_x, body.exact_y);
  value(owner, N::x) = body.exact_x;
  value(owner, N::y) = body.exact_y;
  body.color = Color{255, 255, 255, body.color.a};
  if (npc_hurt(owner)) {
    body.color = Color{255, 0, 0, body.color.a};
    jitter_body(body, body.exact_x, body.exact_y, 8);
  }
}

// A claimed shooter body is free again once its claimant is gone: the destroyed test reads whether
// the removal just above took the body, which is this step's own rule.
void remove_when_dead(GameFrame& f, FrameObject& body) {
  npc_remove_when_dead(f, body);
  if (!body.is_destroyed()) return;
  for_each_instance(f, type_id::IsleShooterBody, [&](FrameObject& s) {
    if (goal_of(body, s)) value(s, I::claimed) = 0;
  });
}

}  // namespace

// The order of the passes matters. Hurt bodies are put back before they move, the spin pass can
// make a body active in time for its variant's step in this update, and the NPCs follow last, so
// they end on the final positions.
void drifter_events(GameFrame& f) {
  start_new_npcs(f, drifter_init);
  each_body_with_owner(f, type_id::FirstAreaEnemyBody, [&](FrameObject& body, FrameObject& owner) { owner_checks(f, body, owner); });
  bodies_where(
      f, [](FrameObject& b) { return state_is(value(b, D::state), DrifterState::flying_in); },
      [](FrameObject& b) {
        value(b, D::heading) = pixel_angle(b.exact_x, b.exact_y, value(b, D::target_x), value(b, D::target_y));
        fly_in(b);
      });
  bodies_where(
      f, [](FrameObject& b) { return at_least(b, DrifterState::spinning_up) && value(b, D::spin_rate) < kTopSpin; },
      [&](FrameObject& b) {
        value(b, D::spin_rate) += kSpinGain * dt();
        if (of(b, DrifterVariant::wanderer)) value(b, D::spin_rate) += kSpinGain * dt();
        // Becoming active happens at 400, while the spin is still growing: after about 0.9 seconds
        // for a hunter and half that for a wanderer. The state test makes this run once per body,
        // so the target and the clock are not drawn again.
        if (state_is(value(b, D::state), DrifterState::spinning_up) && value(b, D::spin_rate) >= kActiveSpin) {
          set_state(value(b, D::state), DrifterState::active);
          value(b, D::target_x) = view_x(f);
          value(b, D::target_y) = view_y(f);
          // The random start spreads the wanderers' claims over time. A draw of 30 gives -50: the
          // body waits 50 units in place, then wanders for 100 more before it looks for a shooter
          // body.
          value(b, D::seek_clock) = random_int(kSeekDraw) + kSeekStart;
        }
      });
  bodies_where(
      f, [](FrameObject& b) { return at_least(b, DrifterState::spinning_up); },
      [](FrameObject& b) {
        Sprite& s = sprite_of(b);
        s.set_angle(static_cast<float>(value(b, D::spin_rate) * dt() + s.get_angle()));
      });
  bodies_where(
      f, [](FrameObject& b) { return of(b, DrifterVariant::hunter) && at_least(b, DrifterState::active); },
      [&](FrameObject& b) { chase(f, b); });
  wander(f);
  each_body_with_owner(f, type_id::FirstAreaEnemyBody, [&](FrameObject& body, FrameObject& owner) { seek(f, body, owner); });
  bodies_where(
      f,
      [](FrameObject& b) {
        // A hunter's clock is not advanced after its draw, so this stays true for it and it keeps
        // its damage box. A wanderer that claimed a shooter body in the seek pass just above makes
        // no box in that same update.
        return value(b, D::seek_clock) < kBound && at_least(b, DrifterState::spinning_up);
      },
      [&](FrameObject& b) {
        Sprite& touch = *make_random(f, trunc_i32(b.exact_x), trunc_i32(b.exact_y), level_layer::sprites);
        touch.set_width(kTouchSize);
        touch.set_height(kTouchSize);
        value(touch, alt::Randoms::HitBox::damage) = kTouchDamage;
        value(touch, alt::Randoms::HitBox::target) = hit_target::protagonist;
      });
  each_body_with_owner(f, type_id::FirstAreaEnemyBody, [](FrameObject& body, FrameObject& owner) { follow(body, owner); });
}

void drifter_deaths(GameFrame& f) {
  npc_body_death(f, type_id::FirstAreaEnemyBody,
                 {.dy = -kDeathRise, .twice_image = false, .to_front_layer = false, .remove = remove_when_dead});
}
