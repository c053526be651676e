// Taking a hit. Every hit throws the protagonist into the hurt state, shakes the view and starts
// the invincibility; whether it costs health is up to the stack slots: each hit discharges the
// top charged slot, and a hit that lands on a shield slot costs nothing. An unshielded hit is
// scaled by the challenge level, and at the top level it empties the health.

#include "game/kit/function_groups.h"
#include "game/common/player_hold.h"
#include "game/player/movement_box.h"
#include "game/player/player.h"
#include "game/player/protagonist_states.h"
#include "game/player/sprite_steps.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;
namespace T = alt::Tavik;

// The invincibility after a hit, and the hurt flash's first count.
constexpr double kInvincibleAfterHit = 97;
constexpr double kFlashAfterHit = 22;
// A shielded hit skips the hit stop: the hurt state's tick counter starts past it.
constexpr double kShieldedHitTicks = 15;
// The screen shake of a hit.
constexpr double kHitShake = 14, kHitShakeSpeed = 20, kHitShakeLength = 360;
constexpr SoundCue kShieldSound{sound_id::shield, 1, 1};
constexpr SoundCue kHurtSound{sound_id::hurt, 1, 1};
// The damage a hit costs at challenge levels 0 and 1; level 2 empties the health.
constexpr double kEasyDamage = 0.85;
constexpr double kHardDamage = 1.5;
constexpr double kOneHitChallenge = 2;
// With "spareaslot" the top challenge level leaves this much health.
constexpr double kSparedHealth = 1;
// The knock-back starts this far off the floor.
constexpr double kLiftOffFloor = 4;
constexpr float kLowHealthHitSpeed = 25;
// Particles and puffs per hit, and their flight.
constexpr int kBurstCount = 5;
constexpr int kPuffSpeed = 200;
constexpr int kPuffSpeedSpread = 151;
// A shield particle is light blue.
constexpr const char* kShieldFilter = "16696846";

void mark_scene_key(GameFrame& f, HashtableSlot slot, LiteralKey key) {
  if (Hashtable* scene = f.scene_variables()) scene->set_double_if_absent_cached(slot, key, 0);
}

// The invincibility, flash, sound and shake that every hit starts.
void start_hit_effects(GameFrame& f, const SoundCue& sound) {
  FrameObject& box = movement_box(f);
  value(box, M::invincible) = kInvincibleAfterHit;
  value(tavik(f), T::green) = kFlashAfterHit;
  play_cue(f, sound, box.exact_x);
  shake_view(f, kHitShake, kHitShakeSpeed, kHitShakeLength);
  mark_scene_key(f, HT_SLOT(), "hurted");
}

// A puff of the given animation from the chest, flying out in a random direction.
void spawn_puff(GameFrame& f, const char* animation) {
  const FrameObject& box = movement_box(f);
  const std::string speed = int_to_string(kPuffSpeed + random_int(kPuffSpeedSpread));
  const std::string direction = int_to_string(random_int(kFullTurn));
  spawn_effect_call(f, "Collisions", box.exact_x, box.exact_y - protagonist_body::chest_above_feet,
                    property_text({"Animation,", animation, ",#MoveSpeed,", speed, ",Behind,Tavik,#MoveDir,", direction}));
}

void shield_burst(GameFrame& f) {
  FrameObject& box = movement_box(f);
  if (value(box, M::move1) != special_state::shotgun_melee) value(box, M::move5) = kShieldedHitTicks;
  for (int i = 0; i < kBurstCount; ++i) spawn_chest_particle(f, kShieldFilter);
  for (int i = 0; i < kBurstCount; ++i) spawn_puff(f, "Blue Puff");
}

void apply_damage(GameFrame& f) {
  FrameObject& box = movement_box(f);
  Hashtable* scene = f.scene_variables();
  const bool shielded = scene != nullptr && scene->has_cached(HT_SLOT(), "shieldhit");
  const bool spared = scene != nullptr && scene->has_cached(HT_SLOT(), "spareaslot");
  if (!shielded) start_hit_effects(f, kHurtSound);
  const bool relaxed = global_number(f, global_value::challenge_flag) != 0;
  const double challenge = global_number(f, global_value::challenge_level);
  double& health = player_health(f);
  const double hurt = value(box, M::hurt);
  if (spared && !relaxed) {
    health -= hurt;
    if (challenge == kOneHitChallenge) health = kSparedHealth;
  }
  if (!spared && !relaxed) {
    if (challenge == 0) health -= hurt * kEasyDamage;
    if (challenge == 1) health -= hurt * kHardDamage;
  }
  if (!spared && challenge == kOneHitChallenge) health = 0;
  value(box, M::hurt) = 0;
  for (int i = 0; i < kBurstCount; ++i) spawn_hurt_particle(f);
  for (int i = 0; i < kBurstCount; ++i) spawn_puff(f, "Red Puff");
}

void start_hurt_state(GameFrame& f) {
  Sprite& box = movement_box(f);
  if (value(box, M::move1) != special_state::shotgun_melee) {
    reset_and_lock_player(f);
    value(box, M::move1) = special_state::hurt;
  }
  if (scene_has(f, HT_SLOT(), "shieldhit")) {
    start_hit_effects(f, kShieldSound);
    shield_burst(f);
  }
  if (value(box, M::hurt) > 0) apply_damage(f);
  if (player_health(f) < 0) player_health(f) = 0;
  if (value(box, M::air) == air_state::grounded) value(box, M::y) -= kLiftOffFloor;
  resume_low_health_effects(f, kLowHealthHitSpeed);
}

// Another character than the protagonist keeps the slots out of the hit, except in the boss rush.
bool slots_take_part(GameFrame& f) {
  double exempt = 0;
  const bool other_character = value(movement_box(f), M::character) != player_character::protagonist;
  if (other_character) exempt = 1;
  if (other_character && story_has(f, HT_SLOT(), story_flag::bossrush)) exempt = 0;
  return exempt == 0;
}

}  // namespace

void take_hit(GameFrame& f) {
  FrameObject& box = movement_box(f);
  Hashtable* story = f.story_flags();
  Hashtable* scene = f.scene_variables();
  const bool slots = slots_take_part(f);
  const bool spared = scene_has(f, HT_SLOT(), "spareaslot");
  const double challenge = global_number(f, global_value::challenge_level);

  // The shield: the top charged slot holds one.
  if (slots && story != nullptr && ((challenge < kOneHitChallenge && !spared) || challenge == kOneHitChallenge)) {
    const std::string key = concat_string_number("StackSlot", story->get_number_cached(HT_SLOT(), "stackactive"));
    const Value& held = story->get_value(key);
    if (held.is_number() && held.number() == stack_slot_item::shield) {
      value(box, M::hurt) = 0;
      mark_scene_key(f, HT_SLOT(), "shieldhit");
    }
  }

  // The discharge of the top slot, shield or not.
  if (slots && player_health(f) > 0 && !scene_has(f, HT_SLOT(), "sparestack") && !spared && story != nullptr &&
      story->get_number_cached(HT_SLOT(), "stackslots") > 0 && story->get_number_cached(HT_SLOT(), "stackactive") > 0) {
    story->add_double_cached(HT_SLOT(), "stackactive", -1);
    for_each_instance(f, type_id::HudPiece, [](FrameObject& p) {
      if (value(p, alt::HudPiece::kind) == hud_piece_kind::stack_cursor) value(p, alt::HudPiece::value21) = 1;
    });
  }

  start_hurt_state(f);
  if (scene != nullptr && scene->has_cached(HT_SLOT(), "spareaslot")) scene->remove("spareaslot");
}
