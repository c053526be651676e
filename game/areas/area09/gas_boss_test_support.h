#pragma once
// The gas boss's tests: his fight started on the second fortress's stage, the intro skipped on
// request, and the fight's objects by kind.

#include "game/areas/area09/area09_test_support.h"
#include "game/areas/area09/gas_boss.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/kinds.h"
#include "runtime/scene/sprite.h"

namespace gas_boss_test {

// The gas fight started (one pass): the boss box and his body made, the keys inserted.
struct GasFight : area09_test::Fortress {
  explicit GasFight(level_test::FixtureOptions options = {}) : Fortress(options) {
    f.height = 1400;
    place(type_id::ViewAnchor, 0, 0);
    place(type_id::Scroll, 0, 0);
    set_gas_boss_on(f, true);
    pass();
    // The test content's images carry no pixels to test.
    if (boss() != nullptr) boss()->set_collision_type(collision_type::box);
  }
  Sprite* boss() { return box(npc_kind::section_boss); }
  Sprite* trastel() { return body(type_id::N_Trastel); }
  // Past the intro: the behaviour runs from the next pass on.
  void past_intro() { set_key("me-starting", 240); }
  int live(int type, double kind) {
    int n = 0;
    for (FrameObject* o : all(type)) n += !o->is_destroyed() && value(*o, alt::NPC::type) == kind;
    return n;
  }
  void set_health(double h) { value(*boss(), alt::NPC::health) = h; }
  // The boss box standing at (x, y), his position values with him.
  void stand(double x, double y) {
    boss()->set_position(x, y);
    value(*boss(), alt::NPC::x) = x;
    value(*boss(), alt::NPC::y) = y;
  }
  // Passes with the frame's clock running, for the events timed by it.
  void timed_pass(int n = 1) {
    for (int i = 0; i < n; ++i) {
      f.total_time += 1.0 / 60;
      pass();
    }
  }
  // Past the intro with the behaviour started (the first behaviour pass run).
  void behaving() {
    past_intro();
    pass();
  }
};

}  // namespace gas_boss_test
