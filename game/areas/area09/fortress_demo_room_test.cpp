#include <gtest/gtest.h>

#include "game/areas/area09/area09.h"
#include "game/areas/area_enemy_stage.h"
#include "game/areas/demo_hot_spots.h"
#include "game/cutscenes/cutscene_test_support.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/level.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/scene/hashtable.h"
#include "tools/content/scene_file_writer.h"

namespace {

using level_test::LevelFixture;
using level_test::LevelStart;

TEST(FortressRooms, TheStormScenesCueStartsTheBeast) {
  LevelFixture level(LevelStart::game);
  const PlaceholderScene storm = cutscene_test::placeholder_named("darkbattle3");
  cutscene_test::start(level, placeholder_scene_file(storm), cutscene_test::scene_name());
  cutscene_test::run(level, 70);
  ASSERT_TRUE(level.scene().has("itbegins"));
  level.call(run_section9_room_events);
  EXPECT_TRUE(beast_boss_on(level.f));
  EXPECT_FALSE(level.scene().has("itbegins"));
}

TEST(FortressDemoRoom, WalkingPastTheDoorRaisesTheBeast) {
  LevelFixture level(LevelStart::game);
  area_test::GameHotSpots hot_spots;  // the room's floor where the game puts it
  area_test::enter_demo_room(level, "11,veldraneb,5+,1,1", 60);
  FrameObject& location = level.first(type_id::LocationObject);
  EXPECT_EQ(level.text(location, alt::LocationObject::area), "veldraneb");
  EXPECT_EQ(level.scene().get_number("sh_veldraneb"), 1);
  for (int i = 0; i < 900 && !level.scene().has("me-start"); ++i) level.step(control_bit::right);
  ASSERT_TRUE(beast_boss_on(level.f)) << "stopped at x " << level.first(type_id::Mother).exact_x;
  level.run(200);
  EXPECT_EQ(level.scene().get_number("me-behave1"), 0) << "the opening runs";
  int parts = 0;
  for (FrameObject* p : level.all(type_id::BossPart)) parts += p->is_destroyed() ? 0 : 1;
  EXPECT_EQ(parts, 14);
}

}  // namespace
