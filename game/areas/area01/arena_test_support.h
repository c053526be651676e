#pragma once
// The arena boss's tests: the village square's boss as the room builds it.

#include <gtest/gtest.h>

#include "game/areas/area01/area01_test_support.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/level.h"

namespace area01_test {

// The village square's boss as the room builds it, greyed and dormant after one pass, the view
// anchored at the room's left edge; the protagonist stands under the body.
struct Arena : Area1 {
  explicit Arena(double frame_time = 1.0 / 60)
      : Area1(level_test::FixtureOptions{.frame_time = frame_time, .record_sounds = true}) {
    place(type_id::ViewAnchor, 0, 0);
    place(type_id::Scroll, 640, 360);
    global(global_value::view_width) = 1280;
    scene().set_double_if_absent("basefx_vol", 1);  // the effects are heard
    f.state<Area01State>().arena_boss = true;
    call(build_arena_boss_parts);
    commit();
    mother->set_position(896, 352);
    pass();
  }
  FrameObject& controller() { return *all(type_id::N_Controller).front(); }
  double& c(alt::ValueSlot slot) { return value(controller(), slot); }
  Sprite& part(int number) {
    for (FrameObject* p : all(type_id::BossPart)) {
      if (value(*p, alt::BossPart::Arena::part_number) == number) return *static_cast<Sprite*>(p);
    }
    ADD_FAILURE() << "no piece " << number;
    return *static_cast<Sprite*>(all(type_id::BossPart).front());
  }
  // Starts an attack as a schedule would, with the fight's clock stopped.
  void start(int attack, double facing = 0) {
    c(alt::N_Controller::Arena::attack) = attack;
    c(alt::N_Controller::Arena::facing) = facing;
  }
  // Passes until the boss is idle again; the number of passes.
  int run_attack(int limit = 1000) {
    int passes = 0;
    do {
      pass();
      ++passes;
    } while (c(alt::N_Controller::Arena::attack) != 0 && passes < limit);
    return passes;
  }
  int sounds_of(int id) {
    int count = 0;
    for (const level_test::PlayedSound& s : sounds()) count += s.sound == id ? 1 : 0;
    return count;
  }
  int npcs_of(double kind) {
    int count = 0;
    for (FrameObject* n : all(type_id::NPC)) count += value(*n, alt::NPC::type) == kind ? 1 : 0;
    return count;
  }
};

}  // namespace area01_test
