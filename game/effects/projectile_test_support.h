#pragma once
// Test support for the enemy projectile handlers: a Level with the protagonist moved out of the
// way and the placeholder ground cleared (the protagonist's test stage), effects, walls and hit
// boxes placed in code, the dispatcher run on its own, and what it
// made sorted out (hit boxes by whom they hit, effects by kind, goop). Tests only.

#include <algorithm>
#include <vector>

#include "game/effects/effects.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_types.h"
#include "game/player/player_test_support.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace projectile_test {

namespace E = alt::Effects;
namespace R = alt::Randoms;

// Where the protagonist waits while the tests do not need it: far from the arena and from the
// cleared ground, on a footing of its own.
inline constexpr double kStageParkedX = -3000, kParkedY = -3000;

struct Arena {
  Arena() {
    level.solid(kStageParkedX - 32, kParkedY, 64, 16);
    // Off the view it would take a side exit and come back to the middle of the view.
    level.m(alt::Mother::stayroom) = 1;
    put_protagonist(kStageParkedX, kParkedY);
  }

  Sprite* effect(double kind, double x = 400, double y = 300, int layer = 2) {
    Sprite* e = level.place(type_id::Effects, x, y, layer);
    level.value(*e, E::type) = kind;
    return e;
  }
  // A wall of the Solids group, by its left and top edges and its size (a box's top-left corner is
  // its position).
  Sprite* wall(double left, double top, float w, float h) {
    Sprite* s = level.place(type_id::SolidWall, left, top, 6);
    s->set_width(w);
    s->set_height(h);
    return s;
  }
  // A hit box of the protagonist's weapons (101 the wrench's spin, 102 its swing, 100 a bomb).
  Sprite* weapon(double x, double y, double attack = attack_kind::wrench_spin) {
    Sprite* r = level.place(type_id::Randoms, x, y, 2);
    r->set_width(64);
    r->set_height(64);
    level.value(*r, R::HitBox::attack) = attack;
    level.value(*r, R::HitBox::target) = hit_target::enemies;
    return r;
  }
  Sprite& mother() { return static_cast<Sprite&>(level.first(type_id::Mother)); }
  // The movement box with its feet at (x, y), at rest: its values and its frame position agree,
  // so a whole pass keeps it there.
  void put_protagonist(double x, double y) { level.put(x, y); }

  // The dispatcher alone; what it made joins the lists afterwards and is returned.
  std::vector<Sprite*> dispatch() {
    std::vector<Sprite*> made;
    level.call([&] { run_effect_kinds_group(level.f); });
    for (FrameObject* o : level.f.new_objects()) made.push_back(static_cast<Sprite*>(o));
    level.f.add_new_objects();
    return made;
  }
  // A whole pass; the Effects and Randoms it made.
  std::vector<Sprite*> step() {
    const std::vector<FrameObject*> old_effects = level.all(type_id::Effects);
    const std::vector<FrameObject*> old_randoms = level.all(type_id::Randoms);
    level.step();
    std::vector<Sprite*> made;
    for (int type : {type_id::Effects, type_id::Randoms}) {
      const std::vector<FrameObject*>& old = type == type_id::Effects ? old_effects : old_randoms;
      for (FrameObject* o : level.all(type)) {
        if (std::find(old.begin(), old.end(), o) == old.end()) made.push_back(static_cast<Sprite*>(o));
      }
    }
    return made;
  }

  double& v(FrameObject* o, alt::ValueSlot slot) { return level.value(*o, slot); }

  player_test::Stage level;
};

inline bool is_hit_box(Sprite* o) {
  return o->type_id == type_id::Randoms && value(*o, R::type) == random_type::hitbox;
}
// The hit boxes among the objects made that hit this target.
inline std::vector<Sprite*> hit_boxes(const std::vector<Sprite*>& made, double target) {
  std::vector<Sprite*> out;
  for (Sprite* o : made) {
    if (is_hit_box(o) && value(*o, R::HitBox::target) == target) out.push_back(o);
  }
  return out;
}
// The effects among the objects made, of a kind or with an animation.
inline std::vector<Sprite*> effects_of_kind(const std::vector<Sprite*>& made, double kind) {
  std::vector<Sprite*> out;
  for (Sprite* o : made) {
    if (o->type_id == type_id::Effects && value(*o, E::type) == kind) out.push_back(o);
  }
  return out;
}
inline std::vector<Sprite*> showing(const std::vector<Sprite*>& made, const char* animation) {
  std::vector<Sprite*> out;
  for (Sprite* o : made) {
    if (o->type_id == type_id::Effects && o->animation_is(animation)) out.push_back(o);
  }
  return out;
}
// The goop generators (Randoms of kind 5) among the objects made.
inline std::vector<Sprite*> goop(const std::vector<Sprite*>& made) {
  std::vector<Sprite*> out;
  for (Sprite* o : made) {
    if (o->type_id == type_id::Randoms && value(*o, R::type) == random_type::generator) out.push_back(o);
  }
  return out;
}
// The sounds a pass started, by bank number.
inline int played(const level_test::LevelFixture& level, int sound) {
  int n = 0;
  for (const level_test::PlayedSound& s : level.sounds()) n += s.sound == sound ? 1 : 0;
  return n;
}
// Whether the parry ran: it raises the hit-stop to at least 8 and leaves "nodeflect".
inline bool parried(level_test::LevelFixture& level) { return level.scene().has("nodeflect"); }

}  // namespace projectile_test
