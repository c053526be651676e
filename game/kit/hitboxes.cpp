/*
 * Turns a property list into the alterable values of a new hit box. spawn_hitbox checks its
 * group's gate, spawn_hitbox_body creates the object from parameters 1 to 3, and the text of
 * parameter 4 is walked pair by pair into hitbox_property_apply. Each pair travels through the
 * scene-variables table as "token1" and "token2", so without that table the list has no effect.
 */
#include "game/kit/hitboxes.h"

#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/property_lists.h"
#include "game/objects/factories.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

// A valueless key: write the slot and tell the loop the next token is a key.
void set_flagging(Hashtable& scene, Sprite& o, alt::ValueSlot slot, double v) {
  value(o, slot) = v;
  property_key_without_value(scene);
}

}  // namespace

void hitbox_property_loop(GameFrame& f, Sprite& object, const std::string& list) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  walk_property_tokens(*scene, list, [&] { hitbox_property_pair(f, object, list); });
  apply_cutscene_position(*scene, object);
}

void hitbox_property_pair(GameFrame& f, Sprite& object, const std::string& list) {
  Hashtable* scene = f.scene_variables();
  if (scene != nullptr && property_pair_step(*scene, list)) hitbox_property_apply(f, object, list);
}

void hitbox_property_apply(GameFrame& f, Sprite& o, const std::string&) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  using namespace alt::Randoms;
  const std::string& key = scene->get_string_cached(HT_SLOT(), "token1");
  const std::string& argument = scene->get_string_cached(HT_SLOT(), "token2");
  // Shape keys such as Width are claimed here. A key unknown both here and below is dropped with
  // its value: "Opacity,50" changes nothing.
  if (apply_sprite_shape_key(*scene, o, key, argument)) return;
  if (key == "Collision") {
    o.set_collision_mode(argument);
  } else if (key == "Per Pixel") {
    o.set_collision_type(collision_type::per_pixel);
    property_key_without_value(*scene);
  } else if (key == "HitEnemy") {
    // The three target keys write one slot, so the last one wins. Their token2 is already the next
    // key: in "HitAll,Life,3" the flagging keeps Life from being swallowed as a value.
    set_flagging(*scene, o, HitBox::target, hit_target::enemies);
  } else if (key == "HitAll") {
    set_flagging(*scene, o, HitBox::target, hit_target::everyone);
  } else if (key == "HitPlayer") {
    set_flagging(*scene, o, HitBox::target, hit_target::protagonist);
  } else if (key == "Damage") {
    value(o, HitBox::damage) = property_int(argument);
  } else if (key == "DamageType") {
    value(o, damagetype) = property_int(argument);
  } else if (key == "ManualType") {
    // Shares its slot with the weapon keys below, so "WrenchSwing,ManualType,7" ends as 7.
    value(o, HitBox::attack) = property_int(argument);
  } else if (key == "WrenchSwing") {
    set_flagging(*scene, o, HitBox::attack, attack_kind::wrench_swing);
  } else if (key == "WrenchSpin") {
    set_flagging(*scene, o, HitBox::attack, attack_kind::wrench_spin);
  } else if (key == "ChargeShot") {
    set_flagging(*scene, o, HitBox::attack, attack_kind::charge_shot);
  } else if (key == "Missile") {
    set_flagging(*scene, o, HitBox::attack, attack_kind::missile);
  } else if (key == "Bomb") {
    set_flagging(*scene, o, HitBox::attack, attack_kind::bomb);
  } else if (key == "PostInvincible") {
    value(o, HitBox::post_invincible) = property_int(argument);
  } else if (key == "Life") {
    value(o, HitBox::life) = property_int(argument);
  }
}

Sprite* spawn_hitbox_body(GameFrame& f) {
  // Parameters are cut toward zero: (100.9, -20.9) places the box at (100, -20).
  Sprite* box = create_object_as<Sprite>(type_id::Randoms, trunc_i32(param(f, 2)), trunc_i32(param(f, 3)));
  f.create_object(box, trunc_i32(param(f, 1)));
  value(*box, alt::Randoms::type) = random_type::hitbox;
  // If no property run starts, the box is still returned, with the list unread.
  if (start_property_run(f) != nullptr) hitbox_property_loop(f, *box, text_param(f, 4));
  return box;
}

void spawn_hitbox(GameFrame& f) { run_gated(f, level_flag::spawn_groups_active, spawn_hitbox_body); }
