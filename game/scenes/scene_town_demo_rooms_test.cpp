// The demo's way to the island town's scenes, loaded from the level files the content tool
// writes: the island's door 16 to the village's room 5+, whose re-entry after the train ride plays
// the helicopter ride, which hands over to the town's room 1+, where the conversation plays and
// hands over to room 3+, where the ally's line plays and the protagonist is released.

#include <gtest/gtest.h>

#include "game/areas/testing/area_enemy_stage.h"
#include "game/scenes/scenes_test_support.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/scene/hashtable.h"

namespace scene_town_demo_rooms_test {

// The flag trigger at the villager's door to the island leaves "vesh" 2: the arrival, the
// waking and the walk to the scientist are behind.
void walked_through_the_errands_door(level_test::LevelFixture& level) {
  level.step();
  level.story().set_double_if_absent("vesh", 2);
}

double selector(level_test::LevelFixture& level) {
  return level.value(level.first(type_id::ViewAnchor), alt::ViewAnchor::scene_step);
}
double& clock(level_test::LevelFixture& level) {
  return level.value(level.first(type_id::ViewAnchor), alt::ViewAnchor::scene_timer);
}
const std::string& room(level_test::LevelFixture& level) {
  return level.text(level.first(type_id::LocationObject), alt::LocationObject::room);
}
void confirm_skip(level_test::LevelFixture& level) {
  for (FrameObject* p : level.all(type_id::HudPiece)) {
    if (level.value(*p, alt::HudPiece::kind) == hud_piece_kind::skip_prompt) {
      level.value(*p, alt::HudPiece::SkipPrompt::skip_state) = 1;
    }
  }
  level.step();
}
template <class Done>
void run_until(level_test::LevelFixture& level, Done done, int limit) {
  for (int i = 0; i < limit && !done(); ++i) level.step();
}

TEST(TownDemoRooms, HelicopterRideThenTheConversationThenTheAllysLine) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  walked_through_the_errands_door(level);
  level.story().set_double_if_absent("train", 0);  // the island door's flag trigger: the train ride is behind
  area_test::enter_demo_room(level, "16,house,5+,1,0", 60);
  ASSERT_EQ(room(level), "5+");
  EXPECT_EQ(selector(level), 2);
  EXPECT_GT(clock(level), 1);
  EXPECT_EQ(level.story().get_number("village17"), 31);
  EXPECT_NE(scenes_test::driver(level, 12), nullptr);
  EXPECT_NE(scenes_test::driver(level, 13), nullptr);
  confirm_skip(level);
  run_until(level, [&] { return room(level) == "1+"; }, 300);
  ASSERT_EQ(room(level), "1+");
  run_until(level, [&] { return selector(level) == 1; }, 60);
  EXPECT_EQ(level.story().get_number("vesh_talk_demo"), 2);
  ASSERT_NE(scenes_test::driver(level, 1), nullptr);
  EXPECT_TRUE(level.story().has("dunmo"));
  // On to the end of the conversation.
  clock(level) = 2419;
  run_until(level, [&] { return room(level) == "3+"; }, 300);
  ASSERT_EQ(room(level), "3+");
  run_until(level, [&] { return selector(level) == 2; }, 60);
  EXPECT_EQ(level.story().get_number("vesh_line_demo"), 2);
  // The line's box waits for the player; once it is closed the scene ends 14 ticks later.
  for (int i = 0; i < 40 && selector(level) != 0; ++i) {
    level.run(20);
    level.step(control_bit::confirm);
  }
  level.run(30);
  EXPECT_EQ(selector(level), 0);
  EXPECT_EQ(level.value(level.first(type_id::Mother), alt::Mother::stop), 0);  // released
}

}  // namespace
