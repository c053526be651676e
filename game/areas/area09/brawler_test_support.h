#pragma once
// The brawler's tests: the shaft of three storeys with the boss placed and his fight's byte on.

#include "game/areas/area09/area09_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/kinds.h"

namespace area09_test {

// The shaft: the view a storey high, the brawler placed by the room on storey `storey`, the
// protagonist at (mx, my), and the fight's byte on.
struct Shaft : Fortress {
  explicit Shaft(double bx = 992, double by = 512, double mx = 700, double my = 512,
                 level_test::FixtureOptions options = {})
      : Fortress(options) {
    f.height = 2200;
    global(global_value::view_height) = 720;
    mother->set_position(mx, my);
    place(type_id::N_Black2, bx, by);
    set_brawler_boss_on(f, true);
  }
  Sprite* boss() { return box(npc_kind::section_boss); }
  Sprite* sprite() {
    for (FrameObject* b : all(type_id::N_Black2)) {
      if (!b->is_destroyed()) return static_cast<Sprite*>(b);
    }
    return nullptr;
  }
  // The set-up pass, then the boss standing at (x, y) and seen on screen.
  void start(double x, double y) {
    pass();
    stand(x, y);
  }
  void stand(double x, double y) {
    value(*boss(), alt::NPC::x) = x;
    value(*boss(), alt::NPC::y) = y;
    value(*boss(), alt::NPC::onscreen) = 1;
  }
  int allies() {
    int n = 0;
    for (FrameObject* o : all(type_id::NPC)) n += !o->is_destroyed() && value(*o, alt::NPC::type) == npc_kind::bomb_ally;
    return n;
  }
};

}  // namespace area09_test
