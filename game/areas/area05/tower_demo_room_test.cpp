// The demo's tower room, loaded from the level file the content tool writes, as door 7 of the
// villager's room requests it: the protagonist arrives on the floor at the room's door, and walking
// right through the flag trigger inside the arena arms the fight and starts it.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/areas/area05/area05.h"
#include "game/areas/area_enemy_stage.h"
#include "game/areas/demo_hot_spots.h"
#include "game/kit/testing/heap_count.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/platform/images.h"
#include "runtime/scene/hashtable.h"
#include "tools/content/content_file_writer.h"
#include "tools/content/level_file_writer.h"

namespace {

// The villager's room's door 7 taken: the protagonist stands at the tower room's door.
void enter_by_door(level_test::LevelFixture& level) { area_test::enter_demo_room(level, "7,tower,2+,1,1", 60); }

// Right held from the door until the duel is on (or far longer than the walk takes).
void walk_into_the_arena(level_test::LevelFixture& level) {
  for (int i = 0; i < 600 && !watchman_duel_on(level.f); ++i) level.step(control_bit::right);
}

int watchman_boxes(level_test::LevelFixture& level) {
  int n = 0;
  for (FrameObject* o : level.all(type_id::NPC)) n += !o->is_destroyed() && level.value(*o, alt::NPC::type) == tower::watchman_box;
  return n;
}

TEST(TowerDemoRoom, LoadsInTheTowerWithTheArenasTriggerPlaced) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  enter_by_door(level);
  level.run(60);
  FrameObject& location = level.first(type_id::LocationObject);
  EXPECT_EQ(level.text(location, alt::LocationObject::area), "tower");
  EXPECT_EQ(level.scene().get_number("sh_tower"), 1);
  EXPECT_FALSE(level.story().has("setoff_watchman"));
  EXPECT_FALSE(watchman_duel_on(level.f));
  int triggers = 0;
  for (FrameObject* e : level.all(type_id::Effects)) {
    triggers += level.value(*e, alt::Effects::type) == effect_kind::flag_trigger && level.text(*e, alt::Effects::string) == "setoff_watchman";
  }
  EXPECT_EQ(triggers, 1) << "the trigger that arms the fight stands in the arena";
}

TEST(TowerDemoRoom, WalkingIntoTheArenaFromTheDoorStartsTheDuel) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  area_test::GameHotSpots hot_spots;
  enter_by_door(level);
  FrameObject& mother = level.first(type_id::Mother);
  EXPECT_EQ(mother.exact_y, 512) << "standing on the floor at the door";
  EXPECT_LT(mother.exact_x, 400);
  walk_into_the_arena(level);
  ASSERT_TRUE(watchman_duel_on(level.f)) << "stopped at x " << mother.exact_x << ", y " << mother.exact_y;
  EXPECT_EQ(mother.exact_y, 512);
  EXPECT_EQ(level.story().get_number("watchman2"), 1) << "the fight, not the arena taken as won";
  level.run(10);
  EXPECT_EQ(watchman_boxes(level), 1);
  EXPECT_EQ(level.all(type_id::N_Silver).size(), 1u);
}

}  // namespace
