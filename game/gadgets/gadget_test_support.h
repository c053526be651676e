#pragma once
// The stage of the world gadgets' tests: a started Level on which a test places gadgets, runs a
// kind's group with its kind selected as the root does (or the root itself) and reads what the
// group did.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/testing/level_fixture.h"
#include "game/gadgets/gadgets.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"

namespace gadget_test {

inline constexpr double kDt = 1.0 / 60.0;

struct Stage {
  Stage() {
    level.step();
    level.set_flag(level_flag::gameplay_group_list, true);
    level.set_flag(level_flag::world, true);
  }
  // A gadget of a kind, numbered and set up as the root leaves it before the kind's group runs.
  Sprite* gadget(int kind, double x = 400, double y = 300, int layer = 2) {
    Sprite* g = level.place(type_id::Gadget, x, y, layer);
    v(g, alt::Gadget::kind) = kind;
    level.call([&] {
      gadget_register(level.f, *g);
      gadget_setup(level.f, *g);
    });
    level.commit();
    return g;
  }
  // A group call with the gadgets of one kind selected, as the root makes it.
  void group(void (*fn)(GameFrame&), int kind) {
    level.call([&] {
      SelectionGuard guard(level.f, type_id::Gadget, SelectionStart::keep);
      keep_selected(level.f.instances(type_id::Gadget),
                    [kind](FrameObject& o) { return value(o, alt::Gadget::kind) == kind; });
      fn(level.f);
    });
  }
  void each(void (*fn)(GameFrame&, FrameObject&), FrameObject* g) {
    level.call([&] { fn(level.f, *g); });
  }
  void root() { level.call(world_gadget_events); }
  // The room the progress keys name.
  void in_room(const char* area, const char* room) {
    FrameObject& location = level.first(type_id::LocationObject);
    level.text(location, alt::LocationObject::area) = area;
    level.text(location, alt::LocationObject::room) = room;
  }
  // Dropped quads are allowed (and counted in the protagonist's reserve).
  void allow_quads() {
    level.story().set_double_if_absent("stackslots", 1);
    level.story().set_double("stackslots", 1);
  }
  // The placeholder ground out of the way, and the protagonist far from the gadgets.
  void clear_ground() {
    for (FrameObject* o : level.all(group_id::Solids)) o->set_position(-5000, -5000);
    mother().set_position(3000, 3000);
  }
  // The objects of a type made since the last commit (they join their lists at the next one).
  std::vector<Sprite*> made(int type) { return level.created(type); }
  int sounds_of(int sound) const {
    int n = 0;
    for (const level_test::PlayedSound& s : level.sounds()) n += s.sound == sound;
    return n;
  }
  double& v(FrameObject* o, alt::ValueSlot slot) { return level.value(*o, slot); }
  FrameObject& mother() { return level.first(type_id::Mother); }
  Sprite& tavik() { return static_cast<Sprite&>(level.first(type_id::Tavik)); }
  level_test::LevelFixture level{level_test::LevelStart::game};
};

}  // namespace gadget_test
