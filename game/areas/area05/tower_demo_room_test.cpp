// The demo's tower room, loaded from the level file the content tool writes, as door 7 of the
// villager's room requests it: the room's flag zone arms the fight and a walk right starts it.

#include <gtest/gtest.h>

#include "game/areas/area05/area05.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "runtime/scene/hashtable.h"
#include "tools/content/level_file_writer.h"

namespace {

TEST(TowerDemoRoom, TheWatchmanComesWhenTheProtagonistCrossesIntoTheArena) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  level.step();
  ASSERT_TRUE(write_demo_levels("."));
  FrameObject& location = level.first(type_id::LocationObject);
  level.text(location, alt::LocationObject::room_change_request) = "7,tower,2+,1,0";
  level.value(location, alt::LocationObject::room_change_trigger) = 0;
  level.run(120);
  EXPECT_EQ(level.text(location, alt::LocationObject::area), "tower");
  EXPECT_EQ(level.scene().get_number("sh_tower"), 1);
  EXPECT_TRUE(level.story().has("setoff_watchman"));
  EXPECT_FALSE(watchman_duel_on(level.f));
  FrameObject& mother = level.first(type_id::Mother);
  mother.set_position(2400, mother.exact_y);
  mother.exact_x = 2400;
  level.value(mother, alt::Mother::x) = 2400;
  level.run(3);
  EXPECT_EQ(level.story().get_number("watchman2"), 1);
  EXPECT_TRUE(watchman_duel_on(level.f));
  EXPECT_EQ(level.all(type_id::N_Silver).size(), 1u);
  int boxes = 0;
  for (FrameObject* n : level.all(type_id::NPC)) boxes += level.value(*n, alt::NPC::type) == tower::watchman_box;
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(level.scene().get_number("silver_lifemax"), 4);
}

}  // namespace
