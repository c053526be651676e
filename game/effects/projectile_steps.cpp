/*
 * Supplies the common mechanics of projectile handlers: finding the protagonist, testing for hits
 * on an object, and making hurt boxes, hearts and goop. The position helpers build on one another,
 * with both the reach test and the hurt box starting from protagonist_centre. The two hit tests
 * share one search through the Randoms and differ in the final condition they pass to it. The
 * makers create the object, put it on its layer and then fill in its values.
 */
#include "game/effects/projectile_steps.h"

#include <cmath>
#include <string>

#include "game/kit/event_kit.h"
#include "game/objects/level_layers.h"
#include "game/objects/factories.h"
#include "game/objects/object_types.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

// The hurt box is a small square, so only the protagonist's middle can be struck by it.
constexpr float kHurtBoxSide = 8.0f;
// Goop flies with a fading of 600 % at 500 % a second and spins either way.
constexpr double kGoopOpacity = 600;
// From 600 this takes 1.2 seconds to reach zero.
constexpr double kGoopFade = 500;
constexpr int kGoopSpinRange = 4000;
constexpr int kGoopPictures = 4;

// Keeps the selected Randoms that overlap the object and pass the test; whether any remain.
template <class Test>
bool touching_hit_box(GameFrame& f, FrameObject& object, Test test) {
  SelectionGuard guard(f, type_id::Randoms, SelectionStart::select_all);
  InstanceList& randoms = f.instances(type_id::Randoms);
  // Each keep_selected narrows what the one before it left, so the caller's test reads attack and
  // target values from overlapping hit boxes and not from Randoms of another kind. The guard
  // restores the selection on the early returns too.
  if (keep_selected(randoms, [&](FrameObject& r) { return object.overlaps(r); }) == 0) return false;
  if (keep_selected(randoms, [](FrameObject& r) { return value(r, alt::Randoms::type) == random_type::hitbox; }) == 0) {
    return false;
  }
  return keep_selected(randoms, test) > 0;
}

}  // namespace

ProtagonistCentre protagonist_centre(GameFrame& f) {
  auto& mother = static_cast<Sprite&>(*first_of(f, type_id::Mother));
  // Taking half the height off y moves up from the sprite's position to its middle: at y 500 and
  // height 60 the centre is at 470. A Mother must exist.
  const float half = static_cast<float>(mother.get_height()) * 0.5f;
  return {mother.exact_x, mother.exact_y - half};
}

bool protagonist_within(GameFrame& f, double x, double y, double reach) {
  const ProtagonistCentre c = protagonist_centre(f);
  return std::hypot(x - c.x, y - c.y) <= reach;
}

Sprite* spawn_protagonist_hurt_box(GameFrame& f, double damage) {
  const ProtagonistCentre c = protagonist_centre(f);
  // The centre is truncated to whole pixels, so x 300.7 becomes 300. The kind is not written
  // below: the box relies on a new Randoms starting out as a hit box.
  Sprite* box = create_object_as<Sprite>(type_id::Randoms, trunc_i32(c.x), trunc_i32(c.y));
  f.create_object(box, level_layer::sprites);
  box->set_height(kHurtBoxSide);
  box->set_width(kHurtBoxSide);
  value(*box, alt::Randoms::HitBox::damage) = damage;
  value(*box, alt::Randoms::HitBox::target) = hit_target::protagonist;
  return box;
}

bool touches_wrench_hit_box(GameFrame& f, FrameObject& object) {
  return touching_hit_box(f, object, [](FrameObject& r) {
    const double weapon = value(r, alt::Randoms::HitBox::attack);
    // A range test, which holds as long as the spin and swing kinds stay next to each other in
    // value.
    return weapon >= attack_kind::wrench_spin && weapon <= attack_kind::wrench_swing;
  });
}

bool touches_player_attack(GameFrame& f, FrameObject& object) {
  // Targets 0 and 1 pass; a box aimed at the protagonist holds 2 and is left out, so hurt boxes
  // dropped by enemies do not count.
  return touching_hit_box(f, object,
                          [](FrameObject& r) { return value(r, alt::Randoms::HitBox::target) <= hit_target::everyone; });
}

Sprite* spawn_heart_pickup(GameFrame& f, double x, double y) {
  Sprite* heart = create_object_as<Sprite>(type_id::Gadget, trunc_i32(x), trunc_i32(y));
  f.create_object(heart, level_layer::collisions);
  value(*heart, alt::Gadget::kind) = gadget_kind::heart;
  heart->set_animation("Heart");
  // Read back from the heart after creation, so it holds the truncated height: a y of 340.5 is
  // stored as 340.
  value(*heart, alt::Gadget::Heart::centre_y) = heart->exact_y;
  return heart;
}


bool protagonist_hurt(GameFrame& f) {
  return value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::health) < protagonist_health::full;
}

Sprite* spawn_goop_chunk(GameFrame& f, double x, double y, const GoopThrow& thrown) {
  namespace E = alt::Effects;
  Sprite* goop = create_object_as<Sprite>(type_id::Effects, trunc_i32(x), trunc_i32(y));
  f.create_object(goop, level_layer::front);
  goop->set_animation("Goop " + std::to_string(1 + random_int(kGoopPictures)));
  // Centres the draw on 0: a range of 600 gives -300 to 299. The random calls stay in this order
  // so that the same random sequence yields the same chunk.
  value(*goop, E::movedir) = random_int(thrown.direction_range) - thrown.direction_range / 2;
  value(*goop, E::movespeed) = thrown.speed;
  value(*goop, E::opacity) = kGoopOpacity;
  value(*goop, E::subopacity) = kGoopFade;
  value(*goop, E::angle) = random_int(kGoopSpinRange) - kGoopSpinRange / 2;
  // The draw is subtracted, so gravity -300 with range 700 gives -300 down to -999, and the
  // default range of 1 leaves gravity exact.
  value(*goop, E::gravity) = thrown.gravity - random_int(thrown.gravity_range);
  return goop;
}

