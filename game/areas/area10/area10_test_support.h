#pragma once
// The final area's test stage: the shared enemy stage with the section's root, plus the room
// (a LocationObject in "descent" "10+") and the final boss's group switched on where a test asks.

#include <cstdint>
#include <string>
#include <vector>

#include "game/areas/area10/area10.h"
#include "game/areas/testing/area_enemy_stage.h"
#include "game/objects/alterable_names/level.h"

namespace area10_test {

struct FinaleStage : area_test::EnemyStage {
  explicit FinaleStage(bool fight_on = true, level_test::FixtureOptions options = {})
      : EnemyStage("sh_finale", run_section10_events, options) {
    location = place(type_id::LocationObject, 0, 0, 10);
    text(*location, alt::LocationObject::area) = "descent";
    text(*location, alt::LocationObject::room) = "10+";
    set_flag(level_flag::final_boss, fight_on);
  }
  double key(const char* k) { return scene().get_number(k); }
  void set_key(const char* k, double v) {
    scene().set_double_if_absent(k, v);
    scene().set_double(k, v);
  }
  // The boss's parts that stand, of one kind (BossPart value 14).
  int parts_of(int kind) {
    int n = 0;
    for (FrameObject* p : all(type_id::BossPart)) {
      n += !p->is_destroyed() && value(*p, alt::BossPart::FinalBoss::kind) == kind ? 1 : 0;
    }
    return n;
  }
  int standing(int type) {
    int n = 0;
    for (FrameObject* o : all(type)) n += o->is_destroyed() ? 0 : 1;
    return n;
  }
  // One pass of the fight's group, with its creations committed, starting as the runtime's step
  // does: the objects destroyed in the last pass are removed first.
  void fight(int n = 1) {
    for (int i = 0; i < n; ++i) {
      f.flush_destroyed();
      f.frame_counter += 1;
      call(run_final_boss_group);
      commit();
    }
  }
  FrameObject* location = nullptr;
};

// A built fight handed straight to one of the boss's states, its clock at 0; tick() runs the
// states alone, pass by pass. Sounds are recorded and the effects audible.
struct StateStage : FinaleStage {
  explicit StateStage(FinalBossState state, double phase = 0, double hand = 0, uint32_t seed = 12345)
      : FinaleStage(true, seeded(seed)) {
    fight();
    set_key("wanim", static_cast<int>(state));
    set_key("wanim_add", 0);
    set_key("wphase", phase);
    set_key("whand", hand);
    set_key("basefx_vol", 5);
  }
  static level_test::FixtureOptions seeded(uint32_t seed) {
    level_test::FixtureOptions options;
    options.seed = seed;
    options.record_sounds = true;
    return options;
  }
  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      f.flush_destroyed();
      call(run_final_boss_states);
      commit();
    }
  }
  // The objects of a type that stand and pass a test.
  template <class Pred>
  std::vector<FrameObject*> standing_where(int type, Pred pred) {
    std::vector<FrameObject*> found;
    for (FrameObject* o : all(type)) {
      if (!o->is_destroyed() && pred(*o)) found.push_back(o);
    }
    return found;
  }
  int sounds_of(int sound) {
    int n = 0;
    for (const auto& played : sounds()) n += played.sound == sound ? 1 : 0;
    return n;
  }
};

}  // namespace area10_test
