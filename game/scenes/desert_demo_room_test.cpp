#include <gtest/gtest.h>

#include "game/areas/testing/area_enemy_stage.h"
#include "game/areas/testing/demo_hot_spots.h"
#include "game/kit/testing/heap_count.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/kinds.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/scene/hashtable.h"

namespace desert_demo_room_test {

using level_test::LevelFixture;
using level_test::LevelStart;

double step(LevelFixture& level) { return level.value(level.first(type_id::ViewAnchor), alt::ViewAnchor::scene_step); }

// The player confirms the skip prompt of whatever scene runs.
void confirm_skip(LevelFixture& level) {
  for (FrameObject* p : level.all(type_id::HudPiece)) {
    if (level.value(*p, alt::HudPiece::kind) == hud_piece_kind::skip_prompt) {
      level.value(*p, alt::HudPiece::SkipPrompt::skip_state) = 1;
    }
  }
}

// The demo's desert room: coming in through its door starts the helicopter scene; its scenes run
// on (skipped here one after the other) and the flight lands in house 5+.
TEST(DesertDemoRoom, TheHelicopterScenesFlyOnToHouseFive) {
  LevelFixture level(LevelStart::game);
  area_test::GameHotSpots hot_spots;
  level.story().remove("village17");
  area_test::enter_demo_room(level, "12,desert,25+,1,1", 60);
  FrameObject& location = level.first(type_id::LocationObject);
  ASSERT_EQ(level.text(location, alt::LocationObject::area), "desert");
  EXPECT_EQ(level.story().get_number("village17"), 30);
  EXPECT_EQ(step(level), 2);
  for (int i = 0; i < 600 && !level.flag(level_flag::helicopter_boss); ++i) level.step();
  EXPECT_TRUE(level.flag(level_flag::helicopter_boss)) << "the scene raises the helicopter";
  for (double next : {3.0, 4.0}) {
    for (int i = 0; i < 300 && step(level) != next; ++i) {
      level.step();
      confirm_skip(level);
    }
    ASSERT_EQ(step(level), next);
  }
  for (int i = 0; i < 600 && level.text(location, alt::LocationObject::area) != "house"; ++i) {
    level.step();
    confirm_skip(level);
  }
  EXPECT_EQ(level.text(location, alt::LocationObject::area), "house");
  EXPECT_EQ(level.text(location, alt::LocationObject::room), "5+");
}

// With the helicopter scene running (the rotor's volume easing, the camera bobbing and panning, the
// helicopter's pieces sinking) a pass allocates nothing between its steps.
TEST(DesertDemoRoom, TheRunningHelicopterSceneAllocatesNothing) {
  if (!level_test::HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  level_test::HeapCount heap;
  LevelFixture level(LevelStart::game);
  area_test::GameHotSpots hot_spots;
  level.story().remove("village17");
  area_test::enter_demo_room(level, "12,desert,25+,1,1", 60);
  // The player reads the lines: confirm now and then, every few passes.
  for (int i = 0; i < 1500 && level.value(level.first(type_id::ViewAnchor), alt::ViewAnchor::scene_timer) < 450; ++i) {
    level.step(i % 20 == 0 ? control_bit::confirm : 0);
  }
  ASSERT_EQ(step(level), 2);
  EXPECT_GE(level.value(level.first(type_id::ViewAnchor), alt::ViewAnchor::scene_timer), 450);
  int pass = 0;
  heap.expect_passes_allocate_nothing(level, pass, 120, [](int) { return 0; });
}

}  // namespace
