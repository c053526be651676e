#pragma once
// The stage of every area's enemy tests: a bare Level on which one section root runs (the
// gameplay list and the world on, the section's "sh_" key 1, the room started), the protagonist
// far away, and NPCs of a kind placed as the room loader and the registration leave them
// (`set` 1). Each area's test support names its section and adds what only its kinds need.

#include <vector>

#include <gtest/gtest.h>

#include "game/kit/state_steps.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/npc_setup.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "tools/content/level_file_writer.h"

namespace area_test {

struct EnemyStage : level_test::LevelFixture {
  EnemyStage(const char* section_key, void (*root)(GameFrame&), level_test::FixtureOptions options = {})
      : LevelFixture(level_test::LevelStart::bare, options), root_(root) {
    set_level_flag(f, level_flag::gameplay_group_list, true);
    set_level_flag(f, level_flag::world, true);
    scene().set_double_if_absent(section_key, 1);
    global(global_value::level_started) = 1;
    f.width = 1280;  // a one-screen room
    f.height = 720;
    mother = place(type_id::Mother, 5000, 5000);
    place(type_id::Tavik, 5000, 5000);
  }
  // An NPC of `kind` with its id, standing at (x, y), as registered.
  Sprite* npc(double kind, double x, double y, double id = 7, double direction = 1) {
    Sprite* n = place(type_id::NPC, x, y);
    set_state(value(*n, alt::NPC::set), NpcSetup::registered);
    value(*n, alt::NPC::id) = id;
    value(*n, alt::NPC::type) = kind;
    value(*n, alt::NPC::x) = x;
    value(*n, alt::NPC::y) = y;
    value(*n, alt::NPC::direction) = direction;
    n->set_collision_type(collision_type::box);  // the test content's images carry no pixels to test
    return n;
  }
  // One pass of the section, with its creations committed.
  void pass(int n = 1) {
    for (int i = 0; i < n; ++i) {
      f.frame_counter += 1;
      call(root_);
      commit();
    }
  }
  // The section run once more in the pass it is in (what was destroyed so far is still listed), as a
  // later step of the same pass sees it.
  void later_in_the_pass() {
    call(root_);
    commit();
  }
  Sprite* body(int type, size_t i = 0) {
    std::vector<FrameObject*> list = all(type);
    return i < list.size() ? static_cast<Sprite*>(list[i]) : nullptr;
  }
  int effects_of(double kind) {
    int count = 0;
    for (FrameObject* e : all(type_id::Effects)) {
      count += !e->is_destroyed() && value(*e, alt::Effects::type) == kind ? 1 : 0;
    }
    return count;
  }
  // A hit box centred on (x, y) (a Randoms' position is its top-left corner).
  Sprite* randoms(double x, double y, double w = 64, double h = 64) {
    Sprite* r = place(type_id::Randoms, x - w / 2, y - h / 2);
    r->set_width(static_cast<float>(w));
    r->set_height(static_cast<float>(h));
    r->set_collision_type(collision_type::box);
    return r;
  }
  Sprite* wall(double x, double y, double w, double h) {
    Sprite* s = place(type_id::SolidWall, x, y);
    s->set_width(static_cast<float>(w));
    s->set_height(static_cast<float>(h));
    return s;
  }
  Sprite* gadget(double kind, double x, double y) {
    Sprite* g = place(type_id::Gadget, x, y);
    value(*g, alt::Gadget::kind) = kind;
    return g;
  }
  // The hit boxes made for the protagonist.
  int contact_boxes() {
    int count = 0;
    for (FrameObject* r : all(type_id::Randoms)) {
      count += !r->is_destroyed() && value(*r, alt::Randoms::HitBox::target) == hit_target::protagonist ? 1 : 0;
    }
    return count;
  }
  Sprite* mother = nullptr;

 private:
  void (*root_)(GameFrame&);
};

// A demo room of an area, entered from the game start as a door asks for it ("4,descent,3+,1,0"),
// the demo's level files written first; then `passes` passes.
inline void enter_demo_room(level_test::LevelFixture& level, const char* request, int passes) {
  level.step();
  ASSERT_TRUE(write_demo_levels("."));
  FrameObject& location = level.first(type_id::LocationObject);
  level.text(location, alt::LocationObject::room_change_request) = request;
  level.value(location, alt::LocationObject::room_change_trigger) = 0;
  level.run(passes);
}

}  // namespace area_test
