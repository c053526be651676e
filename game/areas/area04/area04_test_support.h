#pragma once
// The forest's enemy tests: the shared enemy stage on "sh_yorrendal".

#include "game/areas/area04/area04.h"
#include "game/areas/testing/area_enemy_stage.h"

namespace area04_test {

struct Forest : area_test::EnemyStage {
  explicit Forest(level_test::FixtureOptions options = {})
      : EnemyStage("sh_yorrendal", run_section4_events, options) {}
};

}  // namespace area04_test
