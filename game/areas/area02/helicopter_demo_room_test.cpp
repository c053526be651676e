// The demo's train ride, the village's room "5+" as the content tool writes it, run by the whole
// game: past x 3392 Grask runs ahead, the fight starts, his second throw brings the helicopter in,
// and the running fight allocates nothing.

#include <gtest/gtest.h>

#include "game/areas/area02/area02.h"
#include "game/areas/area_enemy_stage.h"
#include "game/areas/demo_hot_spots.h"
#include "game/kit/testing/heap_count.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/scene/hashtable.h"

namespace {

using level_test::LevelFixture;
using level_test::LevelStart;

// Rides to the run mark and waits for the helicopter's introduction; whether it came.
bool reach_the_helicopter(LevelFixture& level) {
  area_test::enter_demo_room(level, "12,house,5+,1,0", 60);
  EXPECT_EQ(level.text(level.first(type_id::LocationObject), alt::LocationObject::room), "5+");
  EXPECT_TRUE(level.story().has("train"));
  for (int i = 0; i < 1200 && !level.flag(level_flag::helicopter_boss); ++i) {
    level.step(level.first(type_id::Mother).exact_x < 3500 ? control_bit::right : 0);
  }
  EXPECT_TRUE(level.flag(level_flag::helicopter_boss));
  for (int i = 0; i < 3000; ++i) {
    // Back within Grask's throwing reach.
    level.step(level.first(type_id::Mother).exact_x > 3150 ? control_bit::left : 0);
    if (level.scene().has("heli_mode") && level.scene().get_number("heli_mode") >= 1) return true;
  }
  return false;
}

TEST(HelicopterDemoRoom, TheRideStartsTheFightAndTheHelicopterFliesIn) {
  LevelFixture level(LevelStart::game);
  area_test::GameHotSpots hot_spots;
  ASSERT_TRUE(reach_the_helicopter(level));
  EXPECT_EQ(level.scene().get_number("event"), 2);
  int pieces = 0;
  for (FrameObject* p : level.all(type_id::BossPart)) pieces += p->is_destroyed() ? 0 : 1;
  EXPECT_GE(pieces, 12);
}

TEST(HelicopterDemoRoom, TheRunningFightAllocatesNothing) {
  if (!level_test::HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  level_test::HeapCount heap;
  LevelFixture level(LevelStart::game);
  area_test::GameHotSpots hot_spots;
  ASSERT_TRUE(reach_the_helicopter(level));
  level.run(240);
  int pass = 0;
  heap.expect_passes_allocate_nothing(level, pass, 120, [](int) { return 0; });
}

}  // namespace
