// The demo's credits room ("house" "25+"), loaded from the level file the content tool writes as
// door 25 of the jumps room requests it: its room event starts the credits, whose list fills the
// table and whose opening (40 s) moves on to the second scene while the roll places its lines;
// held fast-forward, every ending scene plays among the room's actors up to the final card.

#include <gtest/gtest.h>

#include "game/areas/testing/area_enemy_stage.h"
#include "game/areas/extra/extra.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/hashtable.h"

#include <set>
#include <vector>

namespace credits_demo_test {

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

TEST(CreditsDemoRoom, EverySceneRunsAmongTheRoomsActorsToTheFinalCard) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  area_test::enter_demo_room(level, "25,house,25+,1,0", 30);
  std::set<double> actors;
  for (FrameObject* d : level.all(type_id::Demo)) actors.insert(level.value(*d, alt::Demo::id));
  for (double id : {1, 2, 4, 5, 8, 10, 12, 13, 14, 1400, 15, 30, 34, 35, 2300}) EXPECT_TRUE(actors.count(id)) << id;
  std::vector<double> parts;
  for (int i = 0; i < 60 * 150 && level.scene().get_number("end_part") != 50; ++i) {
    const double part = level.scene().get_number("end_part");
    if (parts.empty() || parts.back() != part) parts.push_back(part);
    level.step(control_bit::button_20);
  }
  game_manager().time_scale = 1.0f;
  EXPECT_EQ(parts, (std::vector<double>{1, 2, 5, 6, 13, 12, 14, 3, 11, 7, 8, 9, 10, 15, 16, 4}));
  EXPECT_EQ(level.scene().get_number("end_part"), 50);
}

}  // namespace
