// The demo's forest room, loaded from the level file the content tool writes, as the door of the
// villager's room requests it: the section's key goes on and every placed kind gets its body.

#include <gtest/gtest.h>

#include "game/areas/area04/area04.h"
#include "game/areas/area_enemy_stage.h"
#include "game/kit/testing/heap_count.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "runtime/scene/hashtable.h"

namespace {

TEST(ForestDemoRoom, LoadsWithEveryPlacedKindRunning) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  area_test::enter_demo_room(level, "4,descent,3+,1,0", 120);
  FrameObject& location = level.first(type_id::LocationObject);
  EXPECT_EQ(level.text(location, alt::LocationObject::area), "descent");
  EXPECT_EQ(level.scene().get_number("sh_yorrendal"), 1);
  for (int body : {type_id::ForestCritterBody, type_id::ForestEnemyBodyC, type_id::ForestShockerBody,
                   type_id::EyePounderBody, type_id::ForestEnemyBodyB}) {
    EXPECT_EQ(level.all(body).size(), 1u) << "body type " << body;
  }
  EXPECT_GE(level.all(type_id::ObstacleBox).size(), 1u) << "the shooter's block";
  FrameObject* spinner = level.all(type_id::ForestEnemyBodyC).front();
  const double x = spinner->exact_x;
  level.run(30);
  EXPECT_NE(spinner->exact_x, x) << "the spinner runs its track";
}

}  // namespace

namespace {

// The kinds at work (the spinner smoking and rumbling, the shooter firing on its schedule, the
// critter flickering and trailing) allocate nothing once the room has settled.
TEST(ForestDemoRoom, ASettledPassAllocatesNothing) {
  if (!level_test::HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  level_test::HeapCount heap;
  level_test::LevelFixture level(level_test::LevelStart::game);
  area_test::enter_demo_room(level, "4,descent,3+,1,0", 720);
  int pass = 0;
  heap.expect_passes_allocate_nothing(level, pass, 240, [](int) { return 0; });
}

}  // namespace
