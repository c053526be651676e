#pragma once
// The blade machine's test Level: the forest's stage with the set piece on, its keys made, the
// camera, the view's corner and the protagonist's arm.

#include "game/areas/area04/area04_test_support.h"
#include "game/areas/area04/blade_machine.h"

namespace area04_test {

struct MachineStage : Forest {
  explicit MachineStage(level_test::FixtureOptions options = {}) : Forest(options) {
    set_level_flag(f, level_flag::blade_machine, true);
    machine::init_blade_machine_keys(f);
    scroll = place(type_id::Scroll, 0, 0);
    anchor = place(type_id::ViewAnchor, 0, 0);
    arm = place(type_id::PlayerArm, 0, 0);
  }
  double key(const char* k) { return scene().get_number(k); }
  // One pass, begun as the runtime's step begins one: what was destroyed before it has left the
  // lists (a test keeps no pointer to it past this).
  void pass(int n = 1) {
    for (int i = 0; i < n; ++i) {
      f.flush_destroyed();
      Forest::pass();
    }
  }
  // How many listed objects of a type pass the test, none destroyed.
  template <class Keep>
  int standing(int type, Keep keep) {
    int count = 0;
    for (FrameObject* o : all(type)) count += !o->is_destroyed() && keep(*o) ? 1 : 0;
    return count;
  }
  Sprite* scroll = nullptr;
  FrameObject* anchor = nullptr;
  FrameObject* arm = nullptr;
};

}  // namespace area04_test
