#pragma once
// The burrowing boss's tests' stage: the desert with the fight's flag on and its controller.

#include <gtest/gtest.h>

#include "game/areas/area02/area02.h"
#include "game/areas/area02/burrowing_boss.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/kinds.h"
#include "game/world/section_test_support.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace burrowing_test {

// The desert with the fight's flag on and its controller as the opening scene makes it.
struct Fight : section_test::Section {
  explicit Fight(level_test::FixtureOptions options = {}) : Section("sh_wasteland", level_flag::burrowing_boss, options) {
    text(*location, alt::LocationObject::area) = "desert";
    global(global_value::level_started) = 1;
    global(global_value::view_width) = 1280;
    global(global_value::boost_level) = 0;
    scroll = place(type_id::Scroll, 1024, 360);
    controller = place(type_id::N_Controller, 1024, 32);
    section_test::v(controller, alt::N_Controller::Burrowing::facing) = -1;
    commit();
  }
  // One pass of the section, counted as the game counts its passes, starting as the runtime's step
  // does: the objects destroyed in the last pass are removed first.
  void update() {
    f.flush_destroyed();
    f.frame_counter += 1;
    call(run_section2_events);
    commit();
  }
  Sprite* piece(int number) {
    for (FrameObject* p : all(type_id::BossPart)) {
      if (section_test::v(p, alt::BossPart::Burrowing::piece) == number) return static_cast<Sprite*>(p);
    }
    ADD_FAILURE() << "no piece " << number;
    return nullptr;
  }
  FrameObject* hit_box() {
    for (FrameObject* n : all(type_id::NPC)) {
      if (section_test::v(n, alt::NPC::type) == npc_kind::burrowing_hit_box) return n;
    }
    return nullptr;
  }
  double& c(alt::ValueSlot slot) { return section_test::v(controller, slot); }
  double story_number(const char* key) { return story().get_number(key); }
  FrameObject* scroll;
  FrameObject* controller;
};

}  // namespace burrowing_test
