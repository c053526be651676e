#pragma once
// The last phase's test stage: a built fight with the rider's display and its registered body,
// run pass by pass through the rider's group (sounds recorded, the generator seeded).

#include "game/areas/area10/area10.h"
#include "game/areas/area10/area10_test_support.h"
#include "game/areas/area10/final_rider.h"
#include "game/areas/contact_rate_test_support.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/npc_setup.h"
#include "runtime/scene/sprite.h"

namespace area10_test {

// A built fight in its last phase: the rider's display and its registered body.
struct RiderStage : FinaleStage {
  RiderStage() : FinaleStage(true, seeded()) {
    fight();
    set_key("basefx_vol", 5);
    set_flag(level_flag::final_rider, true);
    display = place(type_id::R_Oduzereze, 1400, 1328, level_layer::sprites);
    body = npc(npc_kind::final_rider, 1400, 1328);
    set_state(value(*body, alt::NPC::set), NpcSetup::registered);
    rider(2);
  }
  static level_test::FixtureOptions seeded() {
    level_test::FixtureOptions options;
    options.seed = 777;
    options.record_sounds = true;
    return options;
  }
  void rider(int n = 1) {
    for (int i = 0; i < n; ++i) {
      f.total_time += 1.0 / 60;
      call(run_final_rider_group);
      commit();
    }
  }
  // Passes of the group with the displays' animations played on by a pass's time.
  void animate(int n = 1) {
    for (int i = 0; i < n; ++i) {
      rider();
      for (FrameObject* r : all(type_id::R_Oduzereze)) {
        if (!r->is_destroyed()) static_cast<Sprite*>(r)->update_animation(1.0 / 60);
      }
    }
  }
  // Passes until the drawn attack is over ("cockb1" back to 0), at most `most`; how many ran.
  int until_idle(int most = 3000) {
    int n = 0;
    while (key("cockb1") != 0 && n < most) {
      animate();
      ++n;
    }
    return n;
  }
  int sounds_of(int sound) {
    int n = 0;
    for (const auto& played : sounds()) n += played.sound == sound ? 1 : 0;
    return n;
  }
  Sprite* display = nullptr;
  Sprite* body = nullptr;
};

// The rider standing at x on a frame-rate stage's floor, its group on (an NPC of the section keeps
// the section's root running).
inline void put_rider_on_rate_stage(area_test::RateStage& level, double x) {
  constexpr double kFeet = player_test::kFloorTop;
  Sprite* keeper = level.place(type_id::NPC, 100, kFeet - 40);
  value(*keeper, alt::NPC::type) = npc_kind::dream_creature;
  level.step();
  level.set_flag(level_flag::final_rider, true);
  level.place(type_id::R_Oduzereze, x, kFeet, level_layer::sprites);
  Sprite* body = level.place(type_id::NPC, x, kFeet, level_layer::collisions);
  value(*body, alt::NPC::type) = npc_kind::final_rider;
  value(*body, alt::NPC::x) = x;
  value(*body, alt::NPC::y) = kFeet;
}

}  // namespace area10_test
