// Walking control and gravity on land: the running speed cap, input acceleration, the half-speed
// cap on air control, braking without input, gravity with its cut-off when the jump control is
// let go, and the friction of a locked protagonist. The movement core runs the first pass before
// the box moves and the second after it.

#include <algorithm>
#include <cmath>

#include "game/kit/function_groups.h"
#include "game/player/movement_box.h"
#include "game/player/player.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;

// Running speed caps, in pixels per second, and what each run-speed item in a stack slot adds.
constexpr double kRunSpeed = 470;
constexpr double kRunSpeedPerItem = 50;
constexpr double kCrouchSpeedPerItem = 25;
constexpr double kSwordAllySpeed = 110;
constexpr double kCarryAllySpeed = 210;
constexpr double kSlowRouletteSpeed = 200;
constexpr double kSlowRouletteCrouchSpeed = 100;
// Roulette types read here.
constexpr double kRouletteSlowWalk = 0;
constexpr double kRouletteNoBraking = 11;
// Accelerations, in pixels per second per second.
constexpr double kAirAcceleration = 1500;
constexpr double kGroundExtraAcceleration = 1000;      // first pass
constexpr double kLateGroundExtraAcceleration = 500;   // second pass
constexpr double kAirBraking = 750;
constexpr double kGroundBraking = 1250;
constexpr double kStopWithin = 2000;  // a speed this close to 0 (per second) stops outright
constexpr double kLockedGroundFriction = 4000;
constexpr double kLockedAirFriction = 1500;
constexpr double kGravity = 750;
constexpr double kFallGravity = 500;
constexpr double kSlowFallRelief = 875;  // the slower fall of "active_ability9"
// Letting go of the jump control cuts a rise to this speed.
constexpr double kCutRise = -200;

double hold_horizontal(GameFrame& f) { return value(control_state(f), alt::ControlState::hold_horizontal); }

// Steps 2.7 and 2.8 (and 7.1 of the second pass, with its own ground addition).
void accelerate_by_input(GameFrame& f, double ground_extra) {
  Sprite& box = movement_box(f);
  double& speed = value(box, M::speed);
  const double maxspeed = value(box, M::maxspeed);
  const double multix = value(box, M::multix);
  const double hold = hold_horizontal(f);
  if (value(box, M::movestate) == movestate::wall_jump || tavik(f).animation_is("Crouch Shot")) return;
  if (hold > 0 && speed < maxspeed) {
    speed += dt() * kAirAcceleration * multix;
    if (value(box, M::air) == air_state::grounded) speed += dt() * ground_extra * multix;
    speed = std::min(speed, maxspeed);
  }
  if (hold < 0 && speed > -maxspeed) {
    speed -= dt() * kAirAcceleration * multix;
    if (value(box, M::air) == air_state::grounded) speed -= dt() * ground_extra * multix;
    speed = std::max(speed, -maxspeed);
  }
}

// Step 2.9: in the air, steering against the motion is limited to half the cap.
void cap_air_control(GameFrame& f) {
  Sprite& box = movement_box(f);
  if (value(box, M::air) == air_state::grounded) return;
  double& speed = value(box, M::speed);
  const double half = static_cast<double>(static_cast<float>(value(box, M::maxspeed)) / 2.0f);
  const double hold = hold_horizontal(f);
  if (hold < 0) speed = std::min(speed, half);
  if (hold > 0) speed = std::max(speed, -half);
}

// Step 2.10 and 7.3.
void brake_unless_gliding(GameFrame& f) {
  if (!test_roulette_glide(f)) decelerate_without_input(f);
}

}  // namespace

namespace player {

bool roulette_type_is(GameFrame& f, double n) {
  Hashtable* story = f.story_flags();
  return story != nullptr && story->has_cached(HT_SLOT(), "roulette_mode") &&
         story->get_number_cached(HT_SLOT(), "roulette_type") == n;
}

}  // namespace player

void run_walk_and_gravity_group(GameFrame& f) {
  Sprite& box = movement_box(f);
  if (value(box, M::stop) == 0) run_move_and_jump_input(f);
  place_box_at_values(box);
  apply_gravity(f);
  if (value(box, M::stop) == 1) apply_locked_friction(f);
  if (value(box, M::character) != player_character::protagonist && value(box, M::movestate) == movestate::crouch &&
      value(box, M::move1) != special_state::companion_slide) {
    value(box, M::speed) = 0;  // the other characters stand still while crouching
  }
}

void run_move_and_jump_input(GameFrame& f) {
  Sprite& box = movement_box(f);
  double& maxspeed = value(box, M::maxspeed);
  double& speed = value(box, M::speed);
  const bool slow_walk = roulette_type_is(f, kRouletteSlowWalk);

  count_stack_slot_item_call(f, stack_slot_item::run_speed);
  double& items = global_number(f, global_value::scratch_state);
  if (value(box, M::character) != player_character::protagonist) items = 0;
  maxspeed = slow_walk ? kSlowRouletteSpeed : kRunSpeed + kRunSpeedPerItem * items;
  if (value(box, M::movestate) == movestate::crouch && value(box, M::air) == air_state::grounded) {
    maxspeed = slow_walk ? kSlowRouletteCrouchSpeed : kCrouchWalkSpeed + kCrouchSpeedPerItem * items;
  }
  if (value(box, M::character) == player_character::sword_ally) maxspeed = kSwordAllySpeed;
  if (value(box, M::move1) == special_state::carry_ally) maxspeed = kCarryAllySpeed;
  if (slow_walk && maxspeed < std::fabs(speed)) speed = value(box, M::direction) * maxspeed;

  run_jump_requests(f);
  accelerate_by_input(f, kGroundExtraAcceleration);
  cap_air_control(f);
  brake_unless_gliding(f);
}

void decelerate_without_input(GameFrame& f) {
  if (hold_horizontal(f) != 0) return;
  Sprite& box = movement_box(f);
  double& speed = value(box, M::speed);
  const double multix = value(box, M::multix);
  const bool grounded = value(box, M::air) == air_state::grounded;
  if (speed > 0) {
    double t = speed - dt() * kAirBraking * multix;
    if (t > 0) speed = t;
    // The ground braking step runs twice for a rightward speed and once for a leftward one, so
    // the protagonist stops sooner running right than running left.
    for (int i = 0; grounded && i < 2; ++i) {
      t = speed - dt() * kGroundBraking * multix;
      if (t > 0) speed = t;
    }
    if (speed - dt() * kStopWithin * multix <= 0) speed = 0;
  } else if (speed < 0) {
    double t = speed + dt() * kAirBraking * multix;
    if (t < 0) speed = t;
    if (grounded) {
      t = speed + dt() * kGroundBraking * multix;
      if (t < 0) speed = t;
    }
    if (speed + dt() * kStopWithin * multix >= 0) speed = 0;
  }
}

void apply_gravity(GameFrame& f) {
  Sprite& box = movement_box(f);
  double& speed2 = value(box, M::speed2);
  const double maxfall = value(box, M::maxfall);
  const double multiy = value(box, M::multiy);
  if (speed2 < maxfall) {
    speed2 += dt() * kGravity * multiy;
    if (speed2 > 0 && speed2 < maxfall) {
      speed2 += dt() * kFallGravity * multiy;
      if (story_has(f, HT_SLOT(), "active_ability9")) speed2 -= dt() * kSlowFallRelief * multiy;
    }
    speed2 = std::min(speed2, maxfall);
  }
  if (value(control_state(f), alt::ControlState::Play::hold_jump) == 0 &&
      value(box, M::movestate) == movestate::normal && value(box, M::lockjump) == 0 && speed2 < kCutRise) {
    speed2 = kCutRise;
  }
}

void apply_locked_friction(GameFrame& f) {
  Sprite& box = movement_box(f);
  double& speed = value(box, M::speed);
  const double multix = value(box, M::multix);
  if (value(box, M::air) == air_state::grounded) {
    const double step = dt() * kLockedGroundFriction * multix;
    if (speed > 0) speed = std::max(speed - step, 0.0);
    if (speed < 0) speed = std::min(speed + step, 0.0);
    return;
  }
  const double step = dt() * kLockedAirFriction * multix;
  const double hold = hold_horizontal(f);
  if (speed > 0 && hold <= 0) speed = std::max(speed - step, 0.0);  // air_brake_positive
  if (speed < 0 && hold >= 0) speed = std::min(speed + step, 0.0);
}

void run_late_move_input(GameFrame& f) {
  Sprite& box = movement_box(f);
  accelerate_by_input(f, kLateGroundExtraAcceleration);
  cap_air_control(f);
  brake_unless_gliding(f);
  double& speed2 = value(box, M::speed2);
  const double maxfall = value(box, M::maxfall);
  if (speed2 > 0 && speed2 < maxfall) speed2 += dt() * kFallGravity * value(box, M::multiy);
  speed2 = std::min(speed2, maxfall);
}

bool test_roulette_glide(GameFrame& f) {
  Sprite& box = movement_box(f);
  return roulette_type_is(f, kRouletteNoBraking) && value(box, M::stop) == 0 && value(box, M::cutscene) != 1;
}
