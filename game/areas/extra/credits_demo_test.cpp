// The demo's credits room ("house" "25+"), loaded from the level file the content tool writes as
// door 25 of the jumps room requests it: its room event starts the credits, whose list fills the
// table and whose opening (40 s) moves on to the second scene while the roll places its lines.

#include <gtest/gtest.h>

#include "game/areas/area_enemy_stage.h"
#include "game/areas/extra/extra.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/level.h"
#include "runtime/scene/hashtable.h"

namespace {

TEST(CreditsDemoRoom, TheCreditsRoomStartsTheRoll) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  area_test::enter_demo_room(level, "25,house,25+,1,0", 30);
  FrameObject& location = level.first(type_id::LocationObject);
  ASSERT_EQ(level.text(location, alt::LocationObject::room), "25+");
  EXPECT_TRUE(level.flag(level_flag::credits));
  EXPECT_EQ(level.scene().get_number("credit_create"), 226);
  for (int i = 0; i < 60 * 45 && level.scene().get_number("credit_place") < 3; ++i) level.step();
  EXPECT_GE(level.scene().get_number("end_part"), 2);
  EXPECT_GE(level.scene().get_number("credit_place"), 3);
}

}  // namespace
