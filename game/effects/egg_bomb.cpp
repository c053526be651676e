// The hatching egg bomb: thrown into an arena, it tumbles with a smoke trail and at the floor
// either hatches into a walker enemy or bounces once and explodes at its second landing. The
// wrench can send it back; an egg that bursts after that may leave a heart. Every burst throws
// goop. The generic motion moves it; this file handles the rest.

#include <cmath>

#include "game/effects/kind_handlers.h"
#include "game/effects/projectile_steps.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/game_frame.h"
#include "game/objects/level_layers.h"
#include "game/objects/factories.h"
#include "game/objects/kinds.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace E = alt::Effects;

// Where an egg stands in its fall: `variable2` says how it will burst.
enum EggBurst : int {
  hatches = 0,         // lands and hatches (or has not landed yet)
  bounced = 1,         // bounced once: explodes at the next landing
  deflected = 2,       // sent back by the wrench: may leave a heart
  deflected_bounced = 3,  // sent back and then bounced: goop only
};

// The floor line of the arenas the eggs are thrown into.
constexpr double kArenaFloor = 566;
// The egg shows the "Default3" animation at this frame while it flies.
constexpr int kEggFrame = 8;
constexpr int kSpinRange = 2000;
constexpr double kThrowSpeed = -1200;
// Three walkers alive are enough: no egg hatches then.
constexpr int kMostWalkers = 3;
// Smoke every 3 ticks, within 8 pixels of the egg.
constexpr double kSmokeTicks = 3;
constexpr int kSmokeSpread = 17;
constexpr double kSmokeHalfSpread = 8;
// Sent back: gravity turned over and weakened, a fast spin.
constexpr double kDeflectGravity = -0.3;
constexpr double kDeflectSpin = 5000;
// A bounce keeps two thirds of the gravity, turned over; the second landing bursts it.
constexpr double kBounceGravity = -0.65;
constexpr double kBurstingLanding = 2;
constexpr double kBounceFrequency = 0.8;
constexpr double kBounceVolume = -3;
constexpr double kBurstFrequency = 2.2;
constexpr double kBurstVolume = -4;
constexpr double kCrackFrequency = 2.5;
constexpr double kCrackVolume = -5;
constexpr double kBurstShake = 8;
constexpr int kGoopChunks = 5;
constexpr GoopThrow kEggGoop{800, -1500, -400, 650};
// The blast of an egg that bounced: a heavier shake, a sound, and a hurt within 128 pixels of a
// point 30 pixels below the egg.
constexpr double kBlastShake = 15;
constexpr double kBlastShakeStrength = 25;
constexpr double kBlastFrequency = 1.5;
constexpr double kBlastVolume = -5;
constexpr double kBlastDrop = 30;
constexpr double kBlastReach = 128;
constexpr double kBlastDamage = 12;
// A deflected egg leaves a heart on one draw in three, 32 pixels above where it burst.
constexpr int kHeartDraws = 3;
constexpr int kHeartDraw = 1;
constexpr double kHeartRise = 32;

EggBurst burst_of(const Sprite& egg) { return static_cast<EggBurst>(trunc_i32(value(egg, E::variable2))); }

FrameObject& scroll(GameFrame& f) { return *first_of(f, type_id::Scroll); }

void egg_hatch_limit(GameFrame& f, Sprite& egg) {
  double walkers = 0;
  for_each_instance(f, type_id::NPC, [&](FrameObject& npc) {
    if (value(npc, alt::NPC::type) == npc_kind::walker_enemy) walkers += 1;
  });
  if (walkers >= kMostWalkers && value(egg, E::variable) == 1) value(egg, E::variable) = 0;
}

void egg_setup(GameFrame& f, Sprite& egg) {
  egg.set_animation("Default3");
  egg.force_frame(kEggFrame);
  value(egg, E::variable3) += 1;
  value(egg, E::angle) = random_int(kSpinRange) - kSpinRange / 2;
  value(egg, E::movespeed) = kThrowSpeed;
  value(egg, E::variable) = random_int(2);
  egg_hatch_limit(f, egg);
}

void egg_wrench_deflect(GameFrame& f, Sprite& egg) {
  parry_call(f, egg.exact_x, egg.exact_y, {type_id::Effects, type_id::Randoms});
  value(egg, E::variable9) = 1;
  value(egg, E::variable2) = deflected;
  value(egg, E::gravity) *= kDeflectGravity;
  value(egg, E::angle) = kDeflectSpin;
  value(egg, E::movedir) = -value(egg, E::movedir);
}

void egg_floor_bounce(GameFrame& f, Sprite& egg) {
  if (value(egg, E::variable) == 0) {
    value(egg, E::gravity) *= kBounceGravity;
    value(egg, E::variable2) += 1;
  }
  value(egg, E::variable) += 1;
  spawn_effect_call(f, "Sprites", egg.exact_x, egg.exact_y, property_text({"Animation,Smoke 2,#MoveSpeed,100,#MoveDir,-90"}),
                    {type_id::Effects});
  play_sound_call(f, sound_id::thump, kBounceFrequency, egg.exact_x, kBounceVolume, {type_id::Effects});
  egg.set_position(egg.exact_x, kArenaFloor);
  if (value(egg, E::variable) == kBurstingLanding) value(egg, E::variable6) = 1;
}

void egg_blast(GameFrame& f, Sprite& egg) {
  if (burst_of(egg) != bounced) return;
  const double x = egg.exact_x;
  const double y = egg.exact_y;
  shake_view(scroll(f), kBlastShake, kBlastShakeStrength);
  spawn_effect_call(f, "Sprites", x, y, property_text({"AnimFrame,12,#Opacity,120,#SubOpacity,500"}), {type_id::Effects});
  spawn_random_call(f, "Front", x, y, property_text({"#Value2,15,!String,Explosion 2,#Value8,800,#Value9,3000,#Value1,8"}),
                    {type_id::Effects});
  spawn_random_call(f, "Front", x, y, property_text({"#Value2,1,#Value3,-90,#Value4,200,#Value5,128,#Value8,200,#Value9,-90,#Value11,0.35"}),
                    {type_id::Effects});
  play_sound_call(f, sound_id::big_explosion, kBlastFrequency, x, kBlastVolume, {type_id::Effects});
  if (protagonist_within(f, x, y + kBlastDrop, kBlastReach)) spawn_protagonist_hurt_box(f, kBlastDamage);
}

void egg_burst(GameFrame& f, Sprite& egg) {
  const double x = egg.exact_x;
  const double y = egg.exact_y;
  for (int i = 0; i < kGoopChunks; ++i) spawn_goop_chunk(f, x, y, kEggGoop);
  if (burst_of(egg) == hatches) {
    // The walker stands on the arena's ground line, which the fight keeps in the scene.
    const double ground = f.scene_variables()->get_number_cached(HT_SLOT(), "me-ground");
    Sprite* walker = create_object_as<Sprite>(type_id::NPC, trunc_i32(x), trunc_i32(ground));
    f.create_object(walker, level_layer::collisions);
    value(*walker, alt::NPC::type) = npc_kind::walker_enemy;
  }
  if (burst_of(egg) >= bounced) egg_blast(f, egg);
  if (burst_of(egg) == deflected) {
    const double draw = random_int(kHeartDraws);
    if (draw == kHeartDraw && protagonist_hurt(f)) spawn_heart_pickup(f, x, y - kHeartRise);
  }
}

void egg_explode(GameFrame& f, Sprite& egg) {
  const double x = egg.exact_x;
  const double y = egg.exact_y;
  egg.destroy();
  play_sound_call(f, sound_id::goop, kBurstFrequency, x, kBurstVolume, {type_id::Effects});
  play_sound_call(f, sound_id::egg_crack, kCrackFrequency, x, kCrackVolume, {type_id::Effects});
  spawn_effect_call(f, "Sprites", x, y, property_text({"Animation,Explosion 2,#AnimDestroy,1,#MoveDir,-90,#MoveSpeed,150"}),
                    {type_id::Effects});
  spawn_random_call(f, "Sprites", x, y, property_text({"#Value2,15,!String,Smoke 2,#Value8,1200,#Value9,3000,#Value1,8"}),
                    {type_id::Effects});
  shake_view(scroll(f), kBurstShake);
  egg_burst(f, egg);
}

}  // namespace

void egg_bomb_effect_group(GameFrame& f, FrameObject& object) {
  Sprite& egg = sprite_of(object);
  if (value(egg, E::variable3) == 0) egg_setup(f, egg);
  if (value(egg, E::variable8) >= 0) {
    value(egg, E::variable8) -= kSmokeTicks;
    const int dy = random_int(kSmokeSpread);
    const int dx = random_int(kSmokeSpread);
    spawn_effect_call(f, "Back", egg.exact_x - kSmokeHalfSpread + dx, egg.exact_y - kSmokeHalfSpread + dy,
                      property_text({"Animation,Smoke 1,#MoveSpeed,30,#MoveDir,-90,#Resize,-50"}), {type_id::Effects});
  }
  if (value(egg, E::variable9) == 0 && touches_wrench_hit_box(f, egg)) egg_wrench_deflect(f, egg);
  if (egg.exact_y > kArenaFloor) egg_floor_bounce(f, egg);
  if (value(egg, E::variable6) == 1) egg_explode(f, egg);
}
