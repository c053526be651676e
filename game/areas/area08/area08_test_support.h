#pragma once
// The city's tests: the shared enemy stage on "sh_lomburvin", the creature fight switched on, and
// lookups of the fight's parts, boxes and keys.

#include "game/areas/area08/area08.h"
#include "game/areas/area_enemy_stage.h"

namespace area08_test {

struct City : area_test::EnemyStage {
  explicit City(level_test::FixtureOptions options = {}) : EnemyStage("sh_lomburvin", run_section8_events, options) {
    f.width = 7680;  // room 15's six screens
  }
  // The fight switched on and built: set-up, boxes and depth, three passes.
  void build_fight(int passes = 3) {
    set_creature_fight_on(f, true);
    pass(passes);
  }
  double key(const char* name) { return scene().get_number(name); }
  void set_key(const char* name, double v) {
    scene().set_double_if_absent(name, v);
    scene().set_double(name, v);
  }
  int parts(double kind) {
    int n = 0;
    for (FrameObject* p : all(type_id::BossPart)) {
      n += !p->is_destroyed() && value(*p, alt::BossPart::CityCreature::kind) == kind ? 1 : 0;
    }
    return n;
  }
  Sprite* part(double index, double kind) {
    for (FrameObject* p : all(type_id::BossPart)) {
      if (!p->is_destroyed() && value(*p, alt::BossPart::CityCreature::part_index) == index &&
          value(*p, alt::BossPart::CityCreature::kind) == kind) {
        return static_cast<Sprite*>(p);
      }
    }
    return nullptr;
  }
  Sprite* box(double kind) {
    for (FrameObject* n : all(type_id::NPC)) {
      if (!n->is_destroyed() && value(*n, alt::NPC::type) == kind) return static_cast<Sprite*>(n);
    }
    return nullptr;
  }
  int boxes(double kind) {
    int n = 0;
    for (FrameObject* o : all(type_id::NPC)) n += !o->is_destroyed() && value(*o, alt::NPC::type) == kind ? 1 : 0;
    return n;
  }
};

}  // namespace area08_test
