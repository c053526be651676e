#pragma once
// The mass-attack boss's test stage: home room "27+"'s arena with the fight's group byte set.

#include <gtest/gtest.h>

#include "game/areas/testing/area_enemy_stage.h"
#include "game/areas/extra/extra.h"
#include "game/areas/extra/mass_attack_boss.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/player_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace mass_test {

namespace N = alt::NPC;
namespace C = alt::N_Corner;

// Home room "27+" with the fight's group byte set: the two fighters (N_Corner and body) at the
// arena's corners, the protagonist at the centre. `root` runs each pass: the extra section's copy
// of the fight, or another entry that runs it.
struct Fight : area_test::EnemyStage {
  Sprite* corner[2];
  Sprite* body[2];
  explicit Fight(void (*root)(GameFrame&) = mass_attack_boss_events, level_test::FixtureOptions options = {})
      : EnemyStage("sh_extra", root, options) {
    f.width = 3200;
    mass_attack::set_fight_on(f, true);
    set_flag(level_flag::function_groups_active, true);
    set_flag(level_flag::spawn_groups_active, true);
    place(type_id::Scroll, 1600, 360);
    place(type_id::ViewAnchor, 960, 0);
    for (int i = 0; i < 2; ++i) {
      corner[i] = place(type_id::N_Corner, 1200 + 800 * i, 592);
      body[i] = place(type_id::Demo, 1200 + 800 * i, 592);
      value(*body[i], alt::Demo::id) = i + 1;
      value(*body[i], alt::Demo::uid) = corner[i]->get_identity_value();
    }
    stand(1600, 592);
  }
  void stand(double x, double y) {
    mother->set_position(x, y);
    value(*mother, alt::Mother::x) = x;
  }
  double key(const char* k) { return scene().get_number(k); }
  void put(const char* k, double v) {
    scene().set_double_if_absent(k, v);
    scene().set_double(k, v);
  }
  FrameObject& box(int id) {
    for (FrameObject* n : all(type_id::NPC)) {
      if (value(*n, N::type) == -2000 - id) return *n;
    }
    ADD_FAILURE() << "no health box " << id;
    return *mother;
  }
  double state(int i) { return value(*corner[i], C::behaviour_state); }
  // The fight opened as the room does after its intro, with fighter `tag` holding the tag.
  void open(double tag) {
    pass();
    put("cbehave", 1);
    put("cbehave2", tag);
  }
};

}  // namespace mass_test
