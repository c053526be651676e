#pragma once
// The desert's enemy tests: the shared enemy stage on "sh_wasteland".

#include "game/areas/area02/area02.h"
#include "game/areas/testing/area_enemy_stage.h"
#include "game/objects/alterable_names/level.h"

namespace area02_test {

struct Desert : area_test::EnemyStage {
  explicit Desert(level_test::FixtureOptions options = {}) : EnemyStage("sh_wasteland", run_section2_events, options) {
    set_flag(level_flag::desert_enemy, true);  // on from the Level start
  }
  // The protagonist's movement box at (x, y).
  void protagonist_at(double x, double y) { mother->set_position(x, y); }
};

}  // namespace area02_test
