// The swaying drop: a purple blob that sinks slowly while swaying widely and tilting, hurts the
// protagonist it touches and bursts into purple puffs and goop when struck or when it reaches the
// arena floor; a struck one may leave a heart. During the credits it sways at a third of its
// speed and does no harm. Its position is set from a base point that sinks (`x`, `y`).

#include "game/areas/extra/ending_scenes.h"
#include "game/effects/flourish_steps.h"
#include "game/effects/kind_handlers.h"
#include "game/effects/projectile_steps.h"
#include "game/kit/function_groups.h"
#include "game/kit/game_frame.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using EndingKey = ending_keys::Key;

namespace E = alt::Effects;

constexpr int kSlowSwayRange = 128;
constexpr double kSlowSwayNarrowest = 160;
constexpr int kSinkRange = 150;
constexpr double kSinkSlowest = 100;
constexpr double kFastSwayPerSecond = 290;
constexpr double kSlowSwayPerSecond = 80;
constexpr double kCreditsSway = 0.33;
constexpr double kFastSwayWidth = 64;
constexpr double kTilt = 40;
constexpr double kTiltLead = 90;
constexpr double kArenaFloor = 566;
// Removed without a burst once 64 pixels below the view.
constexpr double kBelowView = 64;
// A struck drop leaves a heart on one draw in five, below the top challenge level.
constexpr int kHeartDraws = 5;
constexpr int kHeartDraw = 1;
constexpr double kTopChallenge = 2;
constexpr double kHeartDrop = 16;
constexpr double kBurstFrequency = 2.5;
constexpr double kBurstVolume = -5;
constexpr double kFlashDrop = 20;
constexpr int kGoopChunks = 3;
constexpr GoopThrow kDropGoop{200, -2000, -200, 450};
constexpr double kReach = 32;
constexpr double kReachDrop = 50;
constexpr double kDamage = 7;

bool credits_rolling(GameFrame& f) { return has(f, EndingKey::credit_roll); }

void swaying_drop_setup(Sprite& drop) {
  value(drop, E::variable3) += 1;
  value(drop, E::variable5) = kSlowSwayNarrowest + random_int(kSlowSwayRange);
  value(drop, E::variable4) = kSinkSlowest + random_int(kSinkRange);
  value(drop, E::variable) = random_int(kFullTurn);
  value(drop, E::variable2) = random_int(kFullTurn);
  value(drop, E::x) = drop.exact_x;
  value(drop, E::y) = drop.exact_y;
}

void swaying_drop_phase(GameFrame& f, Sprite& drop) {
  const double pace = credits_rolling(f) ? kCreditsSway : 1.0;
  value(drop, E::variable) += kFastSwayPerSecond * dt() * pace;
  value(drop, E::variable2) += kSlowSwayPerSecond * dt() * pace;
  for (const alt::ValueSlot phase : {E::variable, E::variable2}) {
    if (value(drop, phase) >= kFullTurn) value(drop, phase) -= kFullTurn;
  }
}

void swaying_drop_struck(GameFrame& f, Sprite& drop) {
  value(drop, E::variable6) = 1;
  const double draw = random_int(kHeartDraws);
  if (global_number(f, global_value::challenge_level) < kTopChallenge && draw == kHeartDraw && protagonist_hurt(f)) {
    spawn_heart_pickup(f, drop.exact_x, drop.exact_y + kHeartDrop);
  }
}

void swaying_drop_burst(GameFrame& f, Sprite& drop) {
  const double x = drop.exact_x;
  const double y = drop.exact_y;
  drop.destroy();
  play_sound_call(f, sound_id::goop, kBurstFrequency, x, kBurstVolume, {type_id::Effects});
  spawn_effect_call(f, "Sprites", x, y, property_text({"Animation,Purple Puff,#AnimDestroy,1,#MoveDir,-90,#MoveSpeed,80"}),
                    {type_id::Effects});
  spawn_effect_call(f, "Front", x, y + kFlashDrop, property_text({"AnimFrame,12,Width*,0.4,Height*,0.4,#Death,2"}), {type_id::Effects});
  for (int i = 0; i < kGoopChunks; ++i) spawn_goop_chunk(f, x, y, kDropGoop);
}

}  // namespace

void swaying_drop_effect_group(GameFrame& f, FrameObject& object) {
  Sprite& drop = sprite_of(object);
  if (value(drop, E::variable3) == 0) swaying_drop_setup(drop);
  swaying_drop_phase(f, drop);
  value(drop, E::y) += value(drop, E::variable4) * dt();
  drop.set_position(value(drop, E::x) + kFastSwayWidth * sin_deg(value(drop, E::variable)) +
                        value(drop, E::variable5) * sin_deg(value(drop, E::variable2)),
                    value(drop, E::y));
  drop.set_angle(static_cast<float>(kTilt * sin_deg(value(drop, E::variable) + kTiltLead)));
  if (drop.exact_y >= kArenaFloor && value(drop, E::variable8) == 0) value(drop, E::variable6) = 1;
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  if (drop.exact_y >= global_number(f, global_value::view_height) + anchor.exact_y + kBelowView) drop.destroy();
  if (touches_player_attack(f, drop)) swaying_drop_struck(f, drop);
  if (value(drop, E::variable6) == 1) swaying_drop_burst(f, drop);
  if (value(drop, E::variable7) == 0 && protagonist_within(f, drop.exact_x, drop.exact_y + kReachDrop, kReach) &&
      !credits_rolling(f)) {
    spawn_protagonist_hurt_box(f, kDamage);
  }
}
