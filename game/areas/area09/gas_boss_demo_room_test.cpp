#include <gtest/gtest.h>

#include "game/areas/area09/area09.h"
#include "game/areas/area_enemy_stage.h"
#include "game/areas/demo_hot_spots.h"
#include "game/cutscenes/cutscene_test_support.h"
#include "game/kit/testing/heap_count.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/kinds.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/scene/hashtable.h"
#include "tools/content/scene_file_writer.h"

namespace {

using level_test::LevelFixture;
using level_test::LevelStart;

TEST(GasBossDemoRoom, TheArrivalSceneEndsByStartingTheFight) {
  LevelFixture level(LevelStart::game);
  const PlaceholderScene arrival = cutscene_test::placeholder_named("eastcon_trastel");
  cutscene_test::start(level, placeholder_scene_file(arrival), cutscene_test::scene_name());
  cutscene_test::run(level, 70);
  EXPECT_TRUE(level.scene().has("startit"));
}

// Through the storm fortress's door 17 into the gas room, then left until the arrival; its scene
// starts the fight, and the running fight's passes allocate nothing.
TEST(GasBossDemoRoom, WalkingInPlaysTheArrivalAndTheFightRunsWithoutAllocating) {
  level_test::HeapCount heap;
  LevelFixture level(LevelStart::game);
  area_test::GameHotSpots hot_spots;
  level.step();
  ASSERT_TRUE(write_placeholder_scene(".", "eastcon_trastel"));
  ASSERT_TRUE(write_placeholder_scene(".", "eastcon_trastel2"));
  area_test::enter_demo_room(level, "17,veldraneb,26+,1,1", 60);
  FrameObject& location = level.first(type_id::LocationObject);
  EXPECT_EQ(level.text(location, alt::LocationObject::room), "26+");
  for (int i = 0; i < 300 && !level.story().has("-trastel"); ++i) level.step(control_bit::left);
  ASSERT_TRUE(level.story().has("-trastel")) << "stopped at x " << level.first(type_id::Mother).exact_x;
  for (int i = 0; i < 900 && !level.scene().has("me-behave2"); ++i) level.step();
  ASSERT_TRUE(level.scene().has("me-behave2")) << "the arrival never started the fight";
  EXPECT_TRUE(gas_boss_on(level.f));
  int bosses = 0;
  for (FrameObject* n : level.all(type_id::NPC)) {
    bosses += !n->is_destroyed() && level.value(*n, alt::NPC::type) == npc_kind::section_boss;
  }
  EXPECT_EQ(bosses, 1);
  if (!level_test::HeapCount::available()) return;
  // Past the intro, once the gas has poured in and its haze is made.
  level.run(240);
  int pass = 0;
  heap.expect_passes_allocate_nothing(level, pass, 120, [](int) { return 0; });
}

}  // namespace
