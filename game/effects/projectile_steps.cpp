#include "game/effects/projectile_steps.h"

#include "game/frames/event_kit.h"
#include "game/frames/level_start.h"
#include "game/objects/alterable_names.h"
#include "game/objects/factories.h"
#include "game/objects/object_types.h"
#include "runtime/scene/sprite.h"

namespace {

// The hurt box is a small square, so only the protagonist's middle can be struck by it.
constexpr float kHurtBoxSide = 8.0f;

// Keeps the selected Randoms that overlap the object and pass the test; whether any remain.
template <class Test>
bool touching_hit_box(GameFrame& f, FrameObject& object, Test test) {
  SelectionGuard guard(f, type_id::Randoms, SelectionStart::select_all);
  InstanceList& randoms = f.instances(type_id::Randoms);
  if (keep_selected(randoms, [&](FrameObject& r) { return object.overlaps(r); }) == 0) return false;
  if (keep_selected(randoms, [](FrameObject& r) { return value(r, alt::Randoms::type) == random_type::hitbox; }) == 0) {
    return false;
  }
  return keep_selected(randoms, test) > 0;
}

}  // namespace

ProtagonistCentre protagonist_centre(GameFrame& f) {
  auto& mother = static_cast<Sprite&>(*first_of(f, type_id::Mother));
  const float half = static_cast<float>(mother.get_height()) * 0.5f;
  return {mother.exact_x, mother.exact_y - half};
}

Sprite* spawn_protagonist_hurt_box(GameFrame& f, double damage) {
  const ProtagonistCentre c = protagonist_centre(f);
  Sprite* box = create_object_33(trunc_i32(c.x), trunc_i32(c.y));
  f.create_object(box, level_layer::sprites);
  box->set_height(kHurtBoxSide);
  box->set_width(kHurtBoxSide);
  value(*box, alt::Randoms::value2) = damage;
  value(*box, alt::Randoms::value3) = hit_target::protagonist;
  return box;
}

bool touches_wrench_hit_box(GameFrame& f, FrameObject& object) {
  return touching_hit_box(f, object, [](FrameObject& r) {
    const double weapon = value(r, alt::Randoms::value6);
    return weapon >= attack_kind::wrench_spin && weapon <= attack_kind::wrench_swing;
  });
}

bool touches_player_attack(GameFrame& f, FrameObject& object) {
  return touching_hit_box(f, object,
                          [](FrameObject& r) { return value(r, alt::Randoms::value3) <= hit_target::everyone; });
}

Sprite* spawn_heart_pickup(GameFrame& f, double x, double y) {
  Sprite* heart = create_object_162(trunc_i32(x), trunc_i32(y));
  f.create_object(heart, level_layer::collisions);
  value(*heart, alt::Gadget::kind) = gadget_kind::heart;
  heart->set_animation("Heart");
  value(*heart, alt::Gadget::Heart::centre_y) = heart->exact_y;
  return heart;
}

