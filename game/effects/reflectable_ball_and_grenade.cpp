// Two enemy projectiles the wrench sends back, after which they hurt enemies instead of the
// protagonist. Both move by the generic motion.
// - The energy ball (kind 41) slows, trails sparks and bursts at the end of its life, on a wall or
//   on an enemy (in the pass after the contact). Sent back, it no longer expires and goes when it
//   is far outside the view.
// - The grenade (kind 53) spins with its speed, smokes, and bursts on the first wall it touches
//   once it is 20 ticks old.
// A ball or grenade that bursts does nothing more in that pass: it drops no hit box after its
// burst.

#include <cmath>

#include "game/effects/kind_handlers.h"
#include "game/effects/projectile_kit.h"
#include "game/effects/projectile_steps.h"
#include "game/kit/function_groups.h"
#include "game/objects/factories.h"
#include "game/world/enemies.h"
#include "runtime/scene/value.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace projectile;
namespace E = alt::Effects;

// --- the energy ball ---
constexpr double kSparkTicks = 8;
constexpr double kBurstFrequency = 1.75;
constexpr double kBallVolume = -4;
// Its flash waits off-screen, at the back of its layer.
constexpr double kFlashParkX = -200;
constexpr double kFlashParkY = 0;
// Sent back, it goes once it is more than 640 pixels outside the view.
constexpr double kRangeMargin = 640;

// --- the grenade ---
constexpr double kSpinPerSpeed = 1.5;
constexpr double kSmokeTicks = 3;
constexpr int kSmokeSpread = 11;
constexpr double kSmokeOffset = 5;
constexpr double kArmedAge = 20;
// Its burst throws four puffs on the diagonals.
constexpr double kFirstPuffDirection = 45;
constexpr double kPuffDirectionStep = 90;
constexpr int kBurstPuffs = 4;
constexpr int kBurstPitchBase = 1500;
constexpr int kBurstPitchSpread = 251;
// Hostile, it hurts a protagonist whose centre is within 32 pixels across and 50 up or down.
constexpr double kReachAcross = 32;
constexpr double kReachUpDown = 50;
constexpr double kContactDamage = 10;
// Sent back: a 64-pixel box of 60 against enemies every pass, 1.5 times faster the other way.
constexpr float kSentBackBoxSide = 64;
constexpr double kSentBackDamage = 60;
constexpr double kTurnedBack = 180;
constexpr double kSentBackSpeedFactor = 1.5;

bool in_range(GameFrame& f, const FrameObject& ball) {
  const ViewCorner view = view_corner(f);
  const double w = global_number(f, global_value::view_width);
  const double h = global_number(f, global_value::view_height);
  return ball.exact_x >= view.x - kRangeMargin && ball.exact_x < view.x + kRangeMargin + w &&
         ball.exact_y >= view.y - kRangeMargin && ball.exact_y < view.y + kRangeMargin + h;
}

bool touches_live_enemy(GameFrame& f, const FrameObject& ball) {
  InstanceList& npcs = f.instances(type_id::NPC);
  bool live_enemy = false;
  for (int i = 0; i < npcs.size(); ++i) {
    const FrameObject& npc = *npcs.instance(i);
    live_enemy |= value(npc, alt::NPC::health) > 0.0 && value(npc, alt::NPC::notenemy) == 0.0;
  }
  return live_enemy && overlaps_any(f, ball, type_id::NPC);
}

void make_deflect_flash(GameFrame& f, FrameObject& ball) {
  using namespace alt::Effects::EnergyBall;
  value(ball, flash_made) = 1;
  double& next_id = global_number(f, global_value::next_object_id);
  next_id += 1;
  Value& layer = global_cell_value(f, global_cell::scratch_list);
  layer.set_number(layer_of(ball));
  value(ball, flash_link) = next_id;
  Sprite* flash = create_object_as<Sprite>(type_id::Effects, trunc_i32(kFlashParkX), trunc_i32(kFlashParkY));
  f.create_object_layer_value(flash, layer);
  value(*flash, E::type) = effect_kind::deflect_flash;
  value(*flash, E::DeflectFlash::body_link) = next_id;
  value(*flash, E::DeflectFlash::passes) = 1;
  flash->move_to_back();
}

void energy_ball_step(GameFrame& f, FrameObject& ball) {
  using namespace alt::Effects::EnergyBall;
  if (value(ball, spark_timer) >= kSparkTicks) {
    value(ball, spark_timer) -= kSparkTicks;
    static const std::string kSpark =
        "AnimFrame,7,#Opacity,300,#SubOpacity,1300,Back,Filter,16537599,Width*,0.15,Height*,0.15,#Resize,600";
    spawn_effect_call(f, "Sprites", ball.exact_x, ball.exact_y, kSpark, {type_id::Effects});
  }
  if (value(ball, life_left) <= 0.0 && value(ball, sent_back) == 0.0) value(ball, burst_now) = 1;
  // The burst destroys the ball; it stays listed to the pass's end, and the rest of its step still
  // runs there: it drops its hit box once more.
  if (value(ball, burst_now) == 1.0) {
    ball.destroy();
    play_sound_call(f, sound_id::ball_burst, kBurstFrequency, ball.exact_x, kBallVolume, {type_id::Effects});
    static const std::string kFlash = "AnimFrame,7,#Opacity,150,#SubOpacity,500,Width*,0.2,Height*,0.2,#Resize,100";
    static const std::string kSmoke = "Animation,Smoke 2,#MoveDir,-90,#MoveSpeed,80";
    spawn_effect_call(f, "Sprites", ball.exact_x, ball.exact_y, kFlash, {type_id::Effects});
    spawn_effect_call(f, "Sprites", ball.exact_x, ball.exact_y, kSmoke, {type_id::Effects});
  }
  if (value(ball, flash_made) == 0.0) make_deflect_flash(f, ball);
  if (value(ball, sent_back) == 0.0) {
    SelectionGuard guard(f, type_id::Randoms, SelectionStart::select_all);
    InstanceList& randoms = f.instances(type_id::Randoms);
    if (keep_selected(randoms, [&](FrameObject* r) { return ball.overlaps(*r); }) > 0) reflect_on_parry(f, ball);
  }
  if (value(ball, sent_back) == 0.0) {
    static const std::string kHostile = "HitPlayer,Damage,15,Width,50,Height,50";
    spawn_hitbox_call(f, "Collisions", ball.exact_x, ball.exact_y, kHostile, {type_id::Effects});
  }
  if (value(ball, sent_back) == 1.0) {
    static const std::string kSentBack = "HitEnemy,Damage,50,DamageType,10,Width,80,Height,80,PostInvincible,10";
    spawn_hitbox_call(f, "Collisions", ball.exact_x, ball.exact_y, kSentBack, {type_id::Effects});
    // Out of range it goes, and its wall and enemy tests still run in that pass.
    if (!in_range(f, ball)) ball.destroy();
  }
  if (overlaps_any(f, ball, group_id::Solids)) value(ball, burst_now) = 1;
  if (touches_live_enemy(f, ball)) value(ball, burst_now) = 1;
}

void grenade_burst(GameFrame& f, FrameObject& grenade) {
  double direction = kFirstPuffDirection;
  for (int i = 0; i < kBurstPuffs; ++i, direction += kPuffDirectionStep) {
    spawn_effect_call(f, "Sprites", grenade.exact_x, grenade.exact_y,
                               ListText(f, "Animation,Smoke 1,#SlowDown,1200,#MoveSpeed,450,#MoveDir,") << direction, {type_id::Effects, group_id::Solids});
  }
  static const std::string kFlash = "Animation,Explosion 2";
  spawn_effect_call(f, "Sprites", grenade.exact_x, grenade.exact_y, kFlash, {type_id::Effects, group_id::Solids});
  const float pitch = static_cast<float>(kBurstPitchBase + random_int(kBurstPitchSpread)) / 1000.0f;
  play_sound_call(f, sound_id::explosion, pitch, grenade.exact_x, kBallVolume, {type_id::Effects, group_id::Solids});
  grenade.destroy();
}

void grenade_parry_check(GameFrame& f, FrameObject& grenade) {
  using namespace alt::Effects::Grenade;
  if (!touches_wrench_hit_box(f, grenade)) return;
  value(grenade, sent_back) = 1;
  parry_call(f, grenade.exact_x, grenade.exact_y, {type_id::Effects, type_id::Randoms});
  value(grenade, E::movedir) -= kTurnedBack;
  value(grenade, E::movespeed) = value(grenade, E::movespeed) * kSentBackSpeedFactor;
}

}  // namespace

void energy_ball_effect_group(GameFrame& f, FrameObject& ball) {
  using namespace alt::Effects::EnergyBall;
  value(ball, spark_timer) += frame_units();
  value(ball, life_left) -= frame_units();
  sprite_of(ball).set_collision_type(2);
  energy_ball_step(f, ball);
}

void grenade_effect_group(GameFrame& f, FrameObject& grenade) {
  using namespace alt::Effects::Grenade;
  value(grenade, age) += frame_units();
  value(grenade, smoke_timer) += frame_units();
  value(grenade, spin) = value(grenade, E::movespeed) * kSpinPerSpeed;
  if (value(grenade, smoke_timer) >= kSmokeTicks) {
    value(grenade, smoke_timer) -= kSmokeTicks;
    const int dy = random_int(kSmokeSpread);
    const int dx = random_int(kSmokeSpread);
    static const std::string kSmoke = "AnimFrame,75,Back,#Resize,-200,Width*,0.35,Height*,0.35";
    spawn_effect_call(f, "Sprites", grenade.exact_x - kSmokeOffset + dx, grenade.exact_y - kSmokeOffset + dy, kSmoke, {type_id::Effects});
  }
  // Burst on a wall, it stays listed to the pass's end and the rest of its step still runs there.
  if (value(grenade, age) >= kArmedAge && overlaps_any(f, grenade, group_id::Solids)) grenade_burst(f, grenade);
  if (value(grenade, sent_back) == 0.0) {
    const ProtagonistCentre c = protagonist_centre(f);
    if (std::abs(c.y - grenade.exact_y) <= kReachUpDown && std::abs(c.x - grenade.exact_x) <= kReachAcross) {
      spawn_protagonist_hurt_box(f, kContactDamage);
    }
  }
  if (value(grenade, sent_back) == 1.0) {
    Sprite& box =
        new_hit_box(f, grenade.exact_x, grenade.exact_y, level_layer::sprites, kSentBackBoxSide, kSentBackDamage,
                    hit_target::enemies);
    value(box, alt::Randoms::damagetype) = damage_type::deflected;
  }
  if (value(grenade, sent_back) == 0.0) grenade_parry_check(f, grenade);
}
