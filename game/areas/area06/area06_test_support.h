#pragma once
// The mountain's tests: the shared enemy stage on "sh_mountain", three screens wide, and the cave
// boss built from its request.

#include "game/areas/area06/area06.h"
#include "game/areas/area_enemy_stage.h"

namespace area06_test {

struct Mountain : area_test::EnemyStage {
  explicit Mountain(level_test::FixtureOptions options = {}) : EnemyStage("sh_mountain", run_section6_events, options) {
    f.width = 4000;  // the boss room's three screens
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
};

}  // namespace area06_test
