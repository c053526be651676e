#pragma once
// The island town's enemy tests: the shared enemy stage on "sh_calvostra", recording the sounds
// its passes start.

#include "game/areas/area03/area03.h"
#include "game/areas/area_enemy_stage.h"
#include "game/objects/alterable_names/level.h"

namespace area03_test {

inline level_test::FixtureOptions with_sounds(level_test::FixtureOptions options) {
  options.record_sounds = true;
  return options;
}

struct Isle : area_test::EnemyStage {
  explicit Isle(level_test::FixtureOptions options = {})
      : EnemyStage("sh_calvostra", run_section3_events, with_sounds(options)) {
    scene().set_double_if_absent("basefx_vol", 1);  // the effects are heard
  }
  // The soldiers' tests stand in the town's one-screen room "vesh" "5+" (their records name it).
  void town_room() {
    FrameObject& location = first(type_id::LocationObject);
    value(location, alt::LocationObject::room_width_screens) = 1;
    text(location, alt::LocationObject::area) = "vesh";
    text(location, alt::LocationObject::room) = "5+";
  }
};

}  // namespace area03_test
