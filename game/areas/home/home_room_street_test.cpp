// The demo's village room "2+", loaded from the level file the content tool writes, as door 2 of
// the jumps room requests it: its flag trigger sets "sumira" to 2. The demo street is one floor
// high, without the lower square where the first story scene waits for the protagonist, so
// walking on past x 2010 there starts nothing.

#include <gtest/gtest.h>

#include "game/areas/area_enemy_stage.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/scene/hashtable.h"

namespace {

TEST(HouseRoomTwo, DemoStreetSetsTheFlagAndWaitsForTheSquare) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  level.story().remove("sumira");
  area_test::enter_demo_room(level, "2,house,2+,1,1", 60);
  FrameObject& location = level.first(type_id::LocationObject);
  ASSERT_EQ(level.text(location, alt::LocationObject::room), "2+");
  int triggers = 0;
  for (FrameObject* e : level.all(type_id::Effects)) {
    triggers += level.value(*e, alt::Effects::type) == effect_kind::flag_trigger && level.text(*e, alt::Effects::string) == "sumira";
  }
  EXPECT_EQ(triggers, 1);
  // Short of the line nothing starts, even with the flag set.
  level.story().set_double_if_absent("sumira", 2);
  level.run(5);
  EXPECT_EQ(level.story().get_number("sumira"), 2);
  FrameObject& box = level.first(type_id::Mother);
  box.set_x(2020);
  level.value(box, alt::Mother::x) = 2020;
  level.run(30);
  EXPECT_EQ(level.story().get_number("sumira"), 2);
  EXPECT_FALSE(level.flag(level_flag::npc_scenes));
  EXPECT_EQ(level.value(box, alt::Mother::stop), 0);
}

}  // namespace
