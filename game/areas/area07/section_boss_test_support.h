#pragma once
// The section boss's hall for its tests: the boss's character and its box on a floor, the
// protagonist at the far left, the fight's keys written directly.

#include <initializer_list>
#include <utility>

#include "game/areas/area07/fortress_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace section_boss_test {

using fortress_test::Fortress;
namespace N = alt::NPC;

// The boss's hall: the character at x 1000 on the floor line 638, the protagonist at x 400, the
// boss's first pass made (its keys and its box).
struct Hall : Fortress {
  explicit Hall(bool floor = true) {
    // The test content's character hangs 200 px below its place: this floor stops it at about 700.
    if (floor) wall(0, 900, 3840, 64);
    mother->set_position(400, 638);
    if (all(type_id::Scroll).empty()) place(type_id::Scroll, 640, 360);
    if (all(type_id::ViewAnchor).empty()) place(type_id::ViewAnchor, 640, 360);
    character = place(type_id::N_Black2, 1000, 638);
    set_section7_boss_on(f, true);
    pass();
  }
  FrameObject* box() {
    for (FrameObject* n : all(type_id::NPC)) {
      if (value(*n, N::type) == fortress_box::section_boss) return n;
    }
    return nullptr;
  }
  double key(const char* k) { return scene().get_number(k); }
  void keys(std::initializer_list<std::pair<const char*, double>> values) {
    for (const auto& [k, v] : values) {
      scene().set_double_if_absent(k, v);
      scene().set_double(k, v);
    }
  }
  // The fight under way, the boss idle (mode 1 keeps the timers still).
  void fighting(double mode = 1) { keys({{"black_start", 40}, {"black_stage", 1}, {"black_behave", 1}, {"black_mode", mode}}); }
  Sprite* character = nullptr;
};

}  // namespace section_boss_test
