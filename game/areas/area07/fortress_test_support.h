#pragma once
// The stages of the fortress's tests: a bare Level running the section root (kinds 32 to 35, the
// blocker), and the blocker's arena with the blocker made by its room and standing on a floor.

#include "game/areas/area07/area07.h"
#include "game/areas/area07/blocker_boss.h"
#include "game/areas/testing/area_enemy_stage.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/move_states.h"

namespace fortress_test {

struct Fortress : area_test::EnemyStage {
  explicit Fortress(level_test::FixtureOptions options = {}) : EnemyStage("sh_veldrane", run_section7_events, options) {
    f.width = 3840;
  }
};

// The arena: the protagonist stands at x 1000; the room makes the blocker at x 672. The floor is
// laid where the test content's corner hot spots stand the blocker's box at y 448, the arena's
// floor, where it walks. Without the floor it falls into the trap's pit.
struct Arena : Fortress {
  static constexpr double kFloorY = 448;
  explicit Arena(level_test::FixtureOptions options = {}, bool floor = true) : Fortress(options) {
    if (floor) wall(0, kFloorY + 160, 3840, 64);
    mother->set_position(1000, 440);
    value(*mother, alt::Mother::air) = air_state::grounded;
    run_fortress_room_33(f);
    commit();
  }
  FrameObject* blocker() { return blocker::blocker_npc(f); }
  Sprite* body_sprite() { return body(type_id::BlockerBossBody); }
  double key(const char* k) { return scene().get_number(k); }
  // The fight as it stands after the walk-in: behaviour `b` from its first tick.
  void force(blocker::Behave b) {
    scene().set_double_if_absent("behave", 0);
    for (const char* k : {"behave2", "behave3", "add", "attack"}) scene().set_double_if_absent(k, 0);
    scene().set_double("behave", static_cast<double>(b));
    scene().set_double("behave2", 0);
    scene().set_double("behave3", 0);
    scene().set_double("add", 0);
  }
  // The walk-in skipped: the keys made, the blocker walking from x 1280.
  void walking() {
    pass();
    blocker()->set_x(1280);
    value(*blocker(), alt::NPC::usurper) = 1;
    force(blocker::Behave::walk);
  }
};

}  // namespace fortress_test
