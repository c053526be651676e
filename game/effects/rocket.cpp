// The rocket (kind 73): boss-fight code launches it invisible with a speed and a direction, and the
// generic motion flies it. Here it takes its look, accelerates and trails smoke, and on its first
// wall either bounces once (when launched to) or explodes: invisible and still for 10 ticks,
// puffing, then gone. It hurts the protagonist near its centre while it flies and while it
// explodes, and the wrench deflects it once, back away from the protagonist.

#include <cmath>

#include "game/effects/kind_handlers.h"
#include "game/effects/projectile_kit.h"
#include "game/effects/projectile_steps.h"
#include "game/kit/function_groups.h"
#include "game/kit/fight_tools.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace projectile;
using namespace alt::Effects::Rocket;
namespace E = alt::Effects;

enum class RocketState { flying = 0, hit_wall = 1, exploding = 2 };

bool in_state(const FrameObject& rocket, RocketState s) { return value(rocket, state) == static_cast<double>(s); }
void set_state(FrameObject& rocket, RocketState s) { value(rocket, state) = static_cast<double>(s); }

constexpr double kAcceleration = 1200;  // pixels per second squared while flying
// Smoke every 3.5 ticks within 3 pixels; puffs while exploding every 3 and every 5 ticks within
// 40 pixels, rising at 200 to 599.
constexpr double kSmokeTicks = 3.5;
constexpr int kSmokeSpread = 7;
constexpr double kSmokeOffset = 3;
constexpr double kFirstPuffTicks = 3;
constexpr double kSecondPuffTicks = 5;
constexpr int kPuffSpread = 80;
constexpr double kPuffOffset = 40;
constexpr int kPuffSpeedBase = 200;
constexpr int kPuffSpeedSpread = 400;
constexpr double kExplosionTicks = 10;
// Hurt boxes: 10 within 20 pixels of the protagonist's centre while flying undeflected, 7 within
// 30 while flying, 7 within 50 while exploding.
constexpr double kNearReach = 20;
constexpr double kNearDamage = 10;
constexpr double kFlightReach = 30;
constexpr double kFlightDamage = 7;
constexpr double kBlastReach = 50;
constexpr double kBlastDamage = 7;
// Out of a wall, one pixel at a time, at most 33 on each axis.
constexpr int kPushOutSteps = 33;
// The explosion.
constexpr double kExplosionShake = 15;
constexpr double kExplosionGoopX = 8;
constexpr double kExplosionGoopY = -48;
constexpr double kExplosionFrequency = 0.9;
constexpr double kExplosionVolume = -7;
// The bounce: thrown back up on a ballistic arc, spinning.
constexpr double kBounceFrequency = 1;
constexpr double kBounceVolume = -3;
constexpr double kBounceSpin = 2000;
constexpr double kBounceXSpeed = -1100;
constexpr double kBounceFall = -2000;
constexpr double kBounceRise = -550;
// The deflection aims 48 pixels above the protagonist's feet, turned around, within 45 degrees.
constexpr double kAimAboveFeet = 48;
constexpr double kAway = 180;
constexpr double kDeflectHalfCone = 45;
constexpr int kDeflectCone = 90;

double distance_to_protagonist(GameFrame& f, const FrameObject& rocket) {
  const ProtagonistCentre c = protagonist_centre(f);
  return distance(rocket, c.x, c.y);
}

// Draw order: the direction, then the y offset, then the x offset.
void rocket_flight_step(GameFrame& f, FrameObject& rocket) {
  if (value(rocket, smoke_timer) >= 0.0) {
    value(rocket, smoke_timer) -= kSmokeTicks;
    const int direction = random_int(kFullTurn);
    const int dy = random_int(kSmokeSpread);
    const int dx = random_int(kSmokeSpread);
    spawn_effect_call(f, "Back", rocket.exact_x - kSmokeOffset + dx, rocket.exact_y - kSmokeOffset + dy,
                          ListText(f, "Animation,Smoke 1,AnimSpeed,10,#MoveSpeed,50,#MoveDir,") << direction, {type_id::Effects});
  }
  if (value(rocket, deflected) == 0.0 && distance_to_protagonist(f, rocket) <= kNearReach) {
    spawn_protagonist_hurt_box(f, kNearDamage);
  }
}

void rocket_push_out(GameFrame& f, FrameObject& rocket) {
  const double up = sign(sin_deg(value(rocket, E::movedir)));
  for (int i = 0; i < kPushOutSteps; ++i) {
    rocket.set_y(rocket.exact_y - up);
    if (!overlaps_any(f, rocket, group_id::Solids)) break;
  }
  const double back = sign(cos_deg(value(rocket, E::movedir)));
  for (int i = 0; i < kPushOutSteps; ++i) {
    rocket.set_x(rocket.exact_x - back);
    if (!overlaps_any(f, rocket, group_id::Solids)) break;
  }
}

void rocket_impact(GameFrame& f, FrameObject& rocket) {
  const double x = rocket.exact_x;
  const double y = rocket.exact_y;
  if (value(rocket, bounce_next) == 0.0) {
    set_state(rocket, RocketState::exploding);
    value(rocket, smoke_timer) = 0;
    value(rocket, E::movespeed) = 0;
    rocket.set_visible(false);
    shake_view(f, kExplosionShake);
    static const std::string kGoop = "#Value2,2,#Value5,800";
    static const std::string kFlash = "AnimFrame,12,#Opacity,150,#SubOpacity,900";
    spawn_random_call(f, "Front", x + kExplosionGoopX, y + kExplosionGoopY, kGoop, {type_id::Effects});
    spawn_effect_call(f, "Front", x, y, kFlash, {type_id::Effects});
    play_sound_call(f, sound_id::big_explosion, kExplosionFrequency, x, kExplosionVolume, {type_id::Effects});
  } else if (value(rocket, bounce_next) == 1.0) {
    play_sound_call(f, sound_id::rocket_bounce, kBounceFrequency, x, kBounceVolume, {type_id::Effects});
    static const std::string kSparks = "#Value2,3";
    spawn_random_call(f, "Front", x, y, kSparks, {type_id::Effects});
    value(rocket, bounce_next) = 0;
    set_state(rocket, RocketState::flying);
    const double s = sign(cos_deg(value(rocket, E::movedir)));
    value(rocket, E::angle) = kBounceSpin * s;
    value(rocket, E::movedir) = kBounceXSpeed * s;
    value(rocket, E::movespeed) = kBounceFall;
    value(rocket, E::gravity) = kBounceRise;
  }
}

// Draw order: the speed, then the y offset, then the x offset.
void explosion_puff(GameFrame& f, FrameObject& rocket, const char* head) {
  const int speed = kPuffSpeedBase + random_int(kPuffSpeedSpread);
  const int dy = random_int(kPuffSpread);
  const int dx = random_int(kPuffSpread);
  spawn_effect_call(f, "Back", rocket.exact_x - kPuffOffset + dx, rocket.exact_y - kPuffOffset + dy,
                        ListText(f, head) << speed << ",#MoveDir,-90", {type_id::Effects});
}

void rocket_explosion_step(GameFrame& f, FrameObject& rocket) {
  if (value(rocket, smoke_timer) >= 0.0) {
    value(rocket, smoke_timer) -= kFirstPuffTicks;
    explosion_puff(f, rocket, "Animation,Explosion 1,AnimSpeed,14,#MoveSpeed,");
  }
  if (value(rocket, second_puff_timer) >= 0.0) {
    value(rocket, second_puff_timer) -= kSecondPuffTicks;
    explosion_puff(f, rocket, "Animation,Explosion 2,AnimSpeed,14,#MoveSpeed,");
  }
  // Destroyed at its last tick, it stays listed to the pass's end and still hurts in that pass.
  if (value(rocket, explosion_ticks) >= kExplosionTicks) rocket.destroy();
  if (distance_to_protagonist(f, rocket) <= kBlastReach) spawn_protagonist_hurt_box(f, kBlastDamage);
}

void rocket_wrench_deflect(GameFrame& f, FrameObject& rocket) {
  value(rocket, deflected) = 1;
  const FrameObject& mother = *first_of(f, type_id::Mother);
  const double dy = trunc_i32(mother.exact_y - kAimAboveFeet) - trunc_i32(rocket.exact_y);
  const double dx = trunc_i32(mother.exact_x) - trunc_i32(rocket.exact_x);
  value(rocket, E::movedir) = std::atan2(dy, dx) * kDegreesPerRadian - kAway - kDeflectHalfCone + random_int(kDeflectCone);
  parry_call(f, rocket.exact_x, rocket.exact_y, {type_id::Effects, type_id::Randoms});
}

}  // namespace

void rocket_effect_group(GameFrame& f, FrameObject& rocket) {
  Sprite& s = sprite_of(rocket);
  if (value(rocket, E::movespeed) >= 0.0) s.set_angle(static_cast<float>(value(rocket, E::movedir)));
  if (!s.animation_is("RPG")) {
    s.set_animation("RPG");
    s.restart_animation();
    s.set_visible(true);
  }
  if (in_state(rocket, RocketState::flying)) {
    value(rocket, smoke_timer) += frame_units();
    value(rocket, E::movespeed) += kAcceleration * dt();
    rocket_flight_step(f, rocket);
  }
  if (in_state(rocket, RocketState::flying) && overlaps_any(f, rocket, group_id::Solids)) {
    set_state(rocket, RocketState::hit_wall);
    rocket_push_out(f, rocket);
  }
  if (in_state(rocket, RocketState::hit_wall)) rocket_impact(f, rocket);
  if (in_state(rocket, RocketState::exploding)) {
    value(rocket, explosion_ticks) += frame_units();
    value(rocket, smoke_timer) += frame_units();
    value(rocket, second_puff_timer) += frame_units();
    rocket_explosion_step(f, rocket);
  }
  if (in_state(rocket, RocketState::flying) && distance_to_protagonist(f, rocket) <= kFlightReach) {
    spawn_protagonist_hurt_box(f, kFlightDamage);
  }
  if (value(rocket, deflected) == 0.0 && touches_wrench_hit_box(f, rocket)) rocket_wrench_deflect(f, rocket);
}
