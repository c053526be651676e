// The demo's tower room, loaded from the level file the content tool writes, as door 7 of the
// villager's room requests it: the flag trigger inside the arena arms the fight and starts it.

#include <gtest/gtest.h>

#include "game/areas/area05/area05.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "tools/content/level_file_writer.h"

namespace {

TEST(TowerDemoRoom, LoadsInTheTowerWithTheArenasTriggerPlaced) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  level.step();
  ASSERT_TRUE(write_demo_levels("."));
  FrameObject& location = level.first(type_id::LocationObject);
  level.text(location, alt::LocationObject::room_change_request) = "7,tower,2+,1,0";
  level.value(location, alt::LocationObject::room_change_trigger) = 0;
  level.run(120);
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

}  // namespace
