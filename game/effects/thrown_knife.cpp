// The thrown knife (kind 72): thrown with a speed and a direction that the generic motion applies.
// It shows "Hunting Knife", carries a hit box against the protagonist made anew every pass, trails
// fading copies, may halt in mid-air ("variable2" 1: it slows to a stop, then speeds up again
// along the same direction), goes 64 pixels beyond either side of the screen, and the wrench
// knocks it spinning away once, after which the generic motion alone runs it until its life is
// up.

#include <cmath>

#include "game/effects/kind_handlers.h"
#include "game/effects/projectile_kit.h"
#include "game/effects/projectile_steps.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace projectile;
using namespace alt::Effects::Knife;
namespace E = alt::Effects;

constexpr double kTrailTicks = 1.5;
constexpr double kScreenMargin = 64;
// The halting throw brakes at 2200 pixels per second squared, then speeds up at 1000.
constexpr double kHaltBrake = 2200;
constexpr double kHaltRestart = 1000;
constexpr double kSlowing = 0;
constexpr double kSpeedingUp = 1;
// A halting knife spins the way its sprite faces.
constexpr double kHaltSpin = -1100;
// Knocked away: a spin, up and to the right on a ballistic arc, for 100 ticks of life.
constexpr double kDeflectSpin = -2100;
constexpr double kDeflectXSpeed = 200;
constexpr double kDeflectRise = -900;
constexpr double kDeflectFall = -2500;
constexpr double kDeflectLife = 100;

void knife_flight_step(GameFrame& f, Sprite& knife) {
  if (value(knife, no_hit_box) == 0.0) {
    spawn_hitbox_call(f, "Collisions", knife.exact_x, knife.exact_y,
                          ListText(f, "HitPlayer,Damage,15,Width,") << knife.get_width() << ",Height,60", {type_id::Effects});
  }
  if (!knife.animation_is("Hunting Knife")) {
    knife.set_animation("Hunting Knife");
    knife.restart_animation();
    knife.set_visible(true);
    if (value(knife, halting) == 1.0) {
      knife.force_frame(1);
      value(knife, E::angle) = kHaltSpin * sign(knife.get_width());
    }
  }
  value(knife, trail_timer) += frame_units();
  if (value(knife, trail_timer) >= 0.0) {
    value(knife, trail_timer) -= kTrailTicks;
    spawn_effect_call(
        f, layer_of(knife), knife.exact_x, knife.exact_y,
        ListText(f, "Animation,Default2,Back,AnimFrame,118,#Opacity,200,#SubOpacity,350,Filter,14633724,Angle,")
            << knife.get_angle(), {type_id::Effects});
  }
  const float half_screen = static_cast<float>(global_number(f, global_value::screen_width) * 0.5);
  // Off the screen it goes, and its halt still runs in that pass (it stays listed to its end).
  if (std::abs(knife.exact_x - (view_corner(f).x + half_screen)) >= half_screen + kScreenMargin) knife.destroy();
  if (value(knife, halting) == 1.0) {
    if (value(knife, halt_phase) == kSlowing) {
      value(knife, E::movespeed) -= kHaltBrake * dt();
      if (value(knife, E::movespeed) <= 0.0) {
        value(knife, halt_phase) = kSpeedingUp;
        value(knife, E::movespeed) = 0;
      }
    }
    if (value(knife, halt_phase) == kSpeedingUp) value(knife, E::movespeed) += kHaltRestart * dt();
  }
}

void knife_wrench_deflect(GameFrame& f, FrameObject& knife) {
  value(knife, deflected) = 1;
  knife.set_layer(level_layer::collisions);
  parry_call(f, knife.exact_x, knife.exact_y, {type_id::Effects, type_id::Randoms});
  value(knife, E::damager) = 0;
  value(knife, E::angle) = kDeflectSpin;
  value(knife, E::movedir) = kDeflectXSpeed;
  value(knife, E::gravity) = kDeflectRise;
  value(knife, E::movespeed) = kDeflectFall;
  value(knife, E::life) = 0;
  value(knife, E::death) = kDeflectLife;
}

}  // namespace

void knife_effect_group(GameFrame& f, FrameObject& knife) {
  if (value(knife, deflected) == 0.0) {
    value(knife, trail_timer) += frame_units();
    knife_flight_step(f, sprite_of(knife));
  }
  if (value(knife, deflected) == 0.0 && touches_wrench_hit_box(f, knife)) knife_wrench_deflect(f, knife);
}
