#pragma once
// The island town's enemy tests: the shared enemy stage on "sh_calvostra", recording the sounds
// its passes start.

#include "game/areas/area03/area03.h"
#include "game/areas/area_enemy_stage.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/level.h"
#include "runtime/scene/sprite.h"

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

// The island's room tests: a bare Level in a "vesh" room (the world and the function groups
// running), the protagonist at (600, 300), and a pass of the area's room events.
struct IsleRoom : level_test::LevelFixture {
  explicit IsleRoom(const char* room, double level_started = 1) : LevelFixture(level_test::LevelStart::bare) {
    FrameObject& location = first(type_id::LocationObject);
    text(location, alt::LocationObject::area) = "vesh";
    text(location, alt::LocationObject::room) = room;
    global(global_value::level_started) = level_started;
    set_flag(level_flag::world, true);
    set_flag(level_flag::function_groups_active, true);
    mother = place(type_id::Mother, 600, 300);
    place(type_id::Tavik, 600, 300);
  }
  void pass(int n = 1) {
    for (int i = 0; i < n; ++i) {
      f.frame_counter += 1;
      call(run_section3_room_events);
      commit();
    }
  }
  Sprite* mother = nullptr;
};

}  // namespace area03_test
