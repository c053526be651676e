// Small routines the enemy code of every area, the projectiles and the gadgets call on one object
// at a time: removing a body with its dead enemy, shaking a hurt one, linking bodies and effects to
// their enemy, turning at ledges, sliding out of walls, touch damage, parrying projectiles,
// remembering the protagonist's last safe x, and one fixed sound. A routine that narrows a list
// starts from its caller's selection and gives it back.

#include "game/kit/event_kit.h"
#include "game/objects/factories.h"
#include "game/kit/event_sounds.h"
#include "game/kit/function_groups.h"
#include "game/world/enemies.h"
#include "game/world/world.h"
#include "runtime/platform/audio_system.h"
#include "runtime/platform/game_manager.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace N = alt::NPC;
namespace E = alt::Effects;

// `vulnerable` at which an enemy is dead, and the band in which it is hurt (shaking).
constexpr double kDead = -110;
constexpr double kHurtFrom = -10;
constexpr double kHurtAbove = -25;
// A hurt enemy's body shakes up to this many pixels each way.
constexpr int kShakeReach = 8;

// The ledge probe of npc_turn_at_walls reaches this far below the feet.
constexpr double kLedgeProbeDepth = 24;
// An enemy caught in a wall slides forward at this speed.
constexpr double kSlideSpeed = 350;

// The protagonist is touched within this many pixels to each side of the enemy's feet.
constexpr double kTouchReach = 24;
constexpr int kTouchHitBoxSize = 8;
constexpr double kTouchDamage = 10;
// `weakangle` of an enemy facing right: its right half is weak.
constexpr double kWeakFacingRight = 6;
// `stompable` of an enemy that is not stunned.
constexpr double kNotStunned = 1;

// The effects that belong to an enemy by their `movedir`, and the flash of a faded effect.
constexpr const char* kFadedFlash = "Animation,Default2,AnimFrame,4,#Resize,-1000";
constexpr double kFadedOpacity = 100;
// A reflected projectile flies back at this speed.
constexpr double kReflectedSpeed = 1000;
constexpr double kTurnAround = 180;

// Sound 27 on the locked channel.
constexpr float kFixedSoundFrequency = 1.4f;
constexpr float kFixedSoundVolume = -10.0f;

bool dead(const FrameObject& n) { return value(n, N::vulnerable) <= kDead; }

// Whether a selected NPC passes the test (the NPC list as the caller left it).
template <class Test>
bool any_selected_npc(GameFrame& f, Test test) {
  for (FrameObject* n : f.instances(type_id::NPC).selected()) {
    if (test(*n)) return true;
  }
  return false;
}

// The NPC the k-th selected effect is paired with: the k-th selected NPC, cycling; with no NPC
// selected, the NPC at k modulo the whole list; null when there is none at all.
FrameObject* paired_npc(GameFrame& f, int k) {
  InstanceList& npcs = f.instances(type_id::NPC);
  if (npcs.any_selected()) return partner(f, type_id::NPC, k);
  if (npcs.size() == 0) return nullptr;
  return npcs.instance(k % npcs.size());
}

}  // namespace

void npc_remove_when_dead(GameFrame& f, FrameObject& o) {
  if (any_selected_npc(f, dead)) o.destroy();
}

void npc_remove_self_when_dead(GameFrame& f, FrameObject& o) {
  const double id = value(o, alt::EnemyBody::npc_id);
  if (any_selected_npc(f, [id](FrameObject& n) { return value(n, N::id) == id && dead(n); })) o.destroy();
}

void npc_remove_with_effects(GameFrame& f, FrameObject& o) {
  int k = 0;
  for_each_where(
      f, type_id::Effects, SelectionStart::keep,
      [](FrameObject& e) { return value(e, E::type) == effect_kind::npc_attached_mark; },
      [&](FrameObject& e) {
        const FrameObject* n = paired_npc(f, k++);
        if (n != nullptr && value(e, E::movedir) == value(*n, N::id)) e.destroy();
      });
  npc_remove_when_dead(f, o);
}

void npc_hurt_shake(GameFrame& f, FrameObject& o) {
  FrameObject* hurt = nullptr;
  for (FrameObject* n : f.instances(type_id::NPC).selected()) {
    const double state = value(*n, N::vulnerable);
    if (state > kHurtAbove && state <= kHurtFrom) {
      hurt = n;
      break;
    }
  }
  if (hurt == nullptr) return;
  const double x = round_half_up(value(*hurt, N::x));
  const double y = round_half_up(value(*hurt, N::y));
  const int dy = random_int(2 * kShakeReach + 1);
  const int dx = random_int(2 * kShakeReach + 1);
  o.set_position(x - kShakeReach + dx, y - kShakeReach + dy);
  o.color = Color{255, 0, 0, o.color.a};  // red, its alpha kept
}

void copy_global_string_to_npcs(GameFrame& f, FrameObject& o) {
  const Value& scratch = global_cell_value(f, global_cell::scratch_list2);
  const double id = value(o, alt::EnemyBody::npc_id);
  for (FrameObject* n : f.instances(type_id::NPC).selected()) {
    // Assigned in place: the NPC's text keeps its storage from pass to pass.
    if (value(*n, N::id) == id) text(*n, N::weaknesses).assign(scratch.text_or_empty());
  }
}

void destroy_linked_effects_kind20(GameFrame& f, FrameObject& o) {
  const double id = value(o, alt::EnemyBody::npc_id);
  for (FrameObject* e : f.instances(type_id::Effects).selected()) {
    if (value(*e, E::variable2) == id && value(*e, E::type) == effect_kind::deflect_flash) e->destroy();
  }
}

void npc_default_direction(GameFrame& f) {
  for (FrameObject* n : f.instances(type_id::NPC).selected()) {
    if (value(*n, N::direction) == 0) value(*n, N::direction) = 1;
  }
}

void npc_set_weak_angle_facing(GameFrame& f) {
  for (FrameObject* n : f.instances(type_id::NPC).selected()) {
    if (value(*n, N::direction) == 1) value(*n, N::weakangle) = kWeakFacingRight;
  }
}

void npc_turn_at_walls(GameFrame& f, FrameObject& n) {
  const double facing = value(n, N::direction);
  if (!overlaps_wall(f, n) && !overlaps_platform(f, n)) value(n, N::direction) = -facing;
  n.set_position(n.exact_x - value(n, N::width) * facing, n.exact_y - kLedgeProbeDepth);
  sprite_of(n).set_height(static_cast<float>(value(n, N::height)));
}

void npc_slide_on_overlap(GameFrame& f, FrameObject& n) {
  if (!overlaps_wall(f, n)) return;
  value(n, N::x) += kSlideSpeed * value(n, N::direction) * game_manager().frame_time;
  n.set_x(round_half_up(value(n, N::x)));
}

void npc_contact_damage(GameFrame& f, FrameObject& n) {
  FrameObject& box = *first_of(f, type_id::Mother);
  const double box_height = sprite_of(box).get_height();
  if (value(box, alt::Mother::invincible) > 0) return;
  if (box.exact_x < n.exact_x - kTouchReach || box.exact_x > n.exact_x + kTouchReach) return;
  if (box.exact_y < n.exact_y || box.exact_y > n.exact_y + box_height) return;
  if (value(n, N::hurtful) != 1 || value(n, N::stompable) > kNotStunned || value(n, N::health) <= 0) return;
  const double half = safe_divide(box_height, 2);
  Sprite* hit = create_object_as<Sprite>(type_id::Randoms, trunc_i32(box.exact_x), trunc_i32(box.exact_y - half));
  f.create_object(hit, level_layer::sprites);
  hit->set_width(kTouchHitBoxSize);
  hit->set_height(kTouchHitBoxSize);
  value(*hit, alt::Randoms::HitBox::damage) = kTouchDamage;
  value(*hit, alt::Randoms::HitBox::target) = hit_target::protagonist;
}

void destroy_effects_kind12(GameFrame& f) {
  for (FrameObject* e : f.instances(type_id::Effects).selected()) {
    if (value(*e, E::type) == effect_kind::falling_bomb) e->destroy();
  }
}

void spawn_effect_for_low_effects(GameFrame& f) {
  double x = 0;
  double y = 0;
  const int faded = for_each_where(
      f, type_id::Effects, SelectionStart::keep,
      [](FrameObject& e) { return value(e, E::variable) == 0 && value(e, E::opacity) <= kFadedOpacity; },
      [&](FrameObject& e, int i) {
        if (i == 0) {
          x = e.exact_x;
          y = e.exact_y;
        }
        value(e, E::variable) = 1;
      });
  if (faded > 0) spawn_effect_call(f, "Front", x, y, property_text({kFadedFlash}), {type_id::NPC, type_id::Effects});
}

void reflect_on_parry(GameFrame& f, FrameObject& p) {
  const bool wrench = count_where(f, type_id::Randoms, SelectionStart::keep, [](FrameObject& r) {
                        const double kind = value(r, alt::Randoms::HitBox::attack);
                        return value(r, alt::Randoms::type) == random_type::hitbox &&
                               kind >= attack_kind::wrench_spin && kind <= attack_kind::wrench_swing;
                      }) > 0;
  if (!wrench) return;
  parry_call(f, p.exact_x, p.exact_y, {type_id::Effects, type_id::Randoms});
  value(p, E::variable6) = 1;
  value(p, E::movespeed) = kReflectedSpeed;
  value(p, E::slowdown) = 0;
  value(p, E::movedir) += kTurnAround;
}

void remember_safe_x(GameFrame& f) {
  FrameObject& box = *first_of(f, type_id::Mother);
  if (!overlaps_wall(f, box)) value(box, alt::Mother::x) = box.exact_x;
}

void play_fixed_sound(GameFrame& f) {
  play_locked_channel_sound(f, audio_system(), sound_id::explosion, kFixedSoundFrequency, kFixedSoundVolume);
}
