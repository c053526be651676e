#pragma once
// A Level for the hazard effects' tests: effects placed by kind, the kind dispatcher run alone,
// and what one of its passes made.

#include <string>
#include <vector>

#include "game/effects/effects.h"
#include "game/kit/event_kit.h"
#include "game/kit/spawners.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/object_types.h"
#include "runtime/scene/sprite.h"

namespace hazard_test {

struct HazardLevel {
  explicit HazardLevel(level_test::FixtureOptions options = {}) : level(level_test::LevelStart::game, options) {
    level.step();
  }
  Sprite* effect(double kind, double x, double y, int layer = 3) {
    Sprite* e = level.place(type_id::Effects, x, y, layer);
    level.value(*e, alt::Effects::type) = kind;
    return e;
  }
  Sprite& mother() { return static_cast<Sprite&>(level.first(type_id::Mother)); }
  // A hit box of kind 0 at (x, y): whom it strikes ("value3": 0 enemies, 2 the protagonist) and
  // the attack it comes from ("value6": 101 and 102 the wrench).
  Sprite* hit_box(double x, double y, double target, double attack = 0) {
    Sprite* box = level.place(type_id::Randoms, x, y, 2);
    level.value(*box, alt::Randoms::type) = random_type::hitbox;
    level.value(*box, alt::Randoms::HitBox::target) = target;
    level.value(*box, alt::Randoms::HitBox::attack) = attack;
    return box;
  }
  // A wall whose collision box is exactly (left, top, width, height).
  Sprite* wall(double left, double top, double width, double height) {
    Sprite* w = level.place(type_id::SolidWall, left, top, 2);
    w->set_width(static_cast<float>(width));
    w->set_height(static_cast<float>(height));
    place_by_box_corner(*w, left, top);
    level.commit();
    return w;
  }
  // One dispatcher pass; returns the sprites it made, which join the lists afterwards.
  std::vector<Sprite*> dispatch() {
    std::vector<Sprite*> made;
    level.call([&] { run_effect_kinds_group(level.f); });
    for (FrameObject* o : level.f.new_objects()) {
      if (Sprite* s = as_sprite(o)) made.push_back(s);  // not the light pillars' beams
    }
    level.f.add_new_objects();
    return made;
  }
  // The protagonist hurt boxes among what a pass made, by damage.
  static std::vector<double> hurt_boxes(const std::vector<Sprite*>& made) {
    std::vector<double> damage;
    for (Sprite* s : made) {
      if (s->type_id == type_id::Randoms && value(*s, alt::Randoms::type) == random_type::hitbox && value(*s, alt::Randoms::HitBox::target) == hit_target::protagonist) {
        damage.push_back(value(*s, alt::Randoms::HitBox::damage));
      }
    }
    return damage;
  }
  static std::vector<Sprite*> of_type(const std::vector<Sprite*>& made, int type) {
    std::vector<Sprite*> out;
    for (Sprite* s : made) {
      if (s->type_id == type) out.push_back(s);
    }
    return out;
  }
  static std::vector<Sprite*> effects_of_kind(const std::vector<Sprite*>& made, double kind) {
    std::vector<Sprite*> out;
    for (Sprite* s : of_type(made, type_id::Effects)) {
      if (value(*s, alt::Effects::type) == kind) out.push_back(s);
    }
    return out;
  }
  level_test::LevelFixture level;
};

}  // namespace hazard_test
