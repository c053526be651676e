#pragma once
// The mountain's tests: a bare Level on which the section runs (the gameplay list and the world on,
// "sh_mountain" 1, the room started), the protagonist far away, NPCs of a kind placed as the room
// loader and the registration leave them (`set` 1), and the cave boss built from its request.

#include <vector>

#include "game/areas/area06/area06.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace area06_test {

struct Mountain : level_test::LevelFixture {
  explicit Mountain(level_test::FixtureOptions options = {}) : LevelFixture(level_test::LevelStart::bare, options) {
    set_level_flag(f, level_flag::gameplay_group_list, true);
    set_level_flag(f, level_flag::world, true);
    scene().set_double_if_absent("sh_mountain", 1);
    global(global_value::level_started) = 1;
    f.width = 4000;
    f.height = 720;
    mother = place(type_id::Mother, 5000, 5000);
    place(type_id::Tavik, 5000, 5000);
  }
  Sprite* npc(double kind, double x, double y, double id = 7, double direction = 1) {
    Sprite* n = place(type_id::NPC, x, y);
    value(*n, alt::NPC::set) = 1;
    value(*n, alt::NPC::id) = id;
    value(*n, alt::NPC::type) = kind;
    value(*n, alt::NPC::x) = x;
    value(*n, alt::NPC::y) = y;
    value(*n, alt::NPC::direction) = direction;
    n->set_collision_type(collision_type::box);
    return n;
  }
  // One pass of the section, with its creations committed.
  void pass(int n = 1) {
    for (int i = 0; i < n; ++i) {
      f.frame_counter += 1;
      call(run_section6_events);
      commit();
    }
  }
  Sprite* body(int type, size_t i = 0) {
    std::vector<FrameObject*> list = all(type);
    return i < list.size() ? static_cast<Sprite*>(list[i]) : nullptr;
  }
  int contact_boxes() {
    int count = 0;
    for (FrameObject* r : all(type_id::Randoms)) {
      count += !r->is_destroyed() && value(*r, alt::Randoms::HitBox::target) == hit_target::protagonist ? 1 : 0;
    }
    return count;
  }
  // The cave boss built as its room asks for it: the byte on, the request, one pass.
  void build_boss() {
    set_mountain_boss_on(f, true);
    scene().set_double_if_absent("make_klonderb", 0);
    pass();
  }
  Sprite* piece(double index) {
    for (FrameObject* p : all(type_id::BossPart)) {
      if (!p->is_destroyed() && value(*p, alt::BossPart::MountainBoss::piece_index) == index) return static_cast<Sprite*>(p);
    }
    return nullptr;
  }
  Sprite* box(double kind) {
    for (FrameObject* n : all(type_id::NPC)) {
      if (!n->is_destroyed() && value(*n, alt::NPC::type) == kind) return static_cast<Sprite*>(n);
    }
    return nullptr;
  }
  Sprite* mother = nullptr;
};

}  // namespace area06_test
