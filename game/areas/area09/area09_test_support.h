#pragma once
// The second fortress's tests: the shared enemy stage on "sh_veldraneb", the beast's arena three
// screens wide, and the fight's parts, boxes and effects by their ids.

#include "game/areas/area09/area09.h"
#include "game/areas/area09/beast_boss.h"
#include "game/areas/testing/area_enemy_stage.h"
#include "game/objects/alterable_names/enemy_objects.h"

namespace area09_test {

struct Fortress : area_test::EnemyStage {
  explicit Fortress(level_test::FixtureOptions options = {}) : EnemyStage("sh_veldraneb", run_section9_events, options) {
    f.width = 4000;
  }
  // The beast's byte on and one pass: the fight set up.
  void start_beast() {
    set_beast_boss_on(f, true);
    pass();
  }
  Sprite* part(double id) {
    for (FrameObject* p : all(type_id::BossPart)) {
      if (!p->is_destroyed() && value(*p, alt::BossPart::Beast::part_id) == id) return static_cast<Sprite*>(p);
    }
    return nullptr;
  }
  Sprite* box(double kind, double core = -1) {
    for (FrameObject* n : all(type_id::NPC)) {
      if (n->is_destroyed() || value(*n, alt::NPC::type) != kind) continue;
      if (core < 0 || value(*n, alt::NPC::variable) == core) return static_cast<Sprite*>(n);
    }
    return nullptr;
  }
  double key(const char* name) { return scene().get_number(name); }
  void set_key(const char* name, double v) {
    scene().set_double_if_absent(name, v);
    scene().set_double(name, v);
  }
};

}  // namespace area09_test
