#include <gtest/gtest.h>

#include <filesystem>

#include "game/rooms/room_test_support.h"
#include "game/rooms/rooms.h"
#include "game/objects/alterable_names/player_objects.h"

namespace story_flags_test {

using namespace room_test;

TEST(StoryFlags, KeepsItsCountersAndTakesAPendingStoryPoint) {
  RoomStage level;
  level.global(global_value::pending_story_point) = 3;
  level.global(global_value::player_shot_counter) = 2500;
  level.global(global_value::frame_countdown) = 10;
  level.step();
  EXPECT_EQ(level.global(global_value::pending_story_point), -1);
  EXPECT_EQ(level.global(global_value::player_shot_counter), 1500);
  EXPECT_NEAR(level.global(global_value::frame_countdown), 9, 1e-9);
  level.step();
  EXPECT_EQ(level.global(global_value::player_shot_counter), 500);

}

// The room change starts the load; "nofade" holds a change back for one pass.
TEST(StoryFlags, ARoomChangeStartsTheLoaderUnlessNofadeHoldsIt) {
  RoomStage loading;
  loading.write(floor_room(), "29+");
  loading.global_text(global_text::pending_area) = "x";  // one character: no area
  loading.step();
  EXPECT_EQ(loading.global(global_value::level_started), 0);
  EXPECT_FALSE(loading.flag(level_flag::gameplay_group_list));
  EXPECT_TRUE(loading.flag(level_flag::room_loader));
  EXPECT_TRUE(loading.flag(level_flag::water_sprite));
  EXPECT_EQ(loading.area(), "house");
  EXPECT_EQ(loading.text(loading.location(), L::room_number), "29");
  loading.load();
  loading.run(3);
  loading.value(loading.location(), L::room_change_trigger) = 0;
  loading.set_scene("nofade", 0);
  loading.step();
  EXPECT_EQ(loading.stage(), 0);
  EXPECT_FALSE(loading.flag(level_flag::room_loader));
  EXPECT_FALSE(loading.scene().has("nofade"));
  loading.step();
  EXPECT_EQ(loading.stage(), 1);
}

// The room change's start ends a hit stop under way, whose world would stay frozen into the new
// room's first update, and forgets the protagonist's interaction text, which a roadblock of the
// same id in the next room would take.
TEST(StoryFlags, ARoomChangeEndsAHitStopAndForgetsTheInteraction) {
  RoomStage level;
  level.write(floor_room(), "29+");
  level.load();
  level.run(3);
  level.global(global_value::hit_stop_timer) = 5;
  level.set_flag(level_flag::world, false);
  level.text(level.first(type_id::Tavik), alt::Tavik::interact) = "7,roadblock";
  level.value(level.location(), L::room_change_trigger) = 0;
  level.step();
  EXPECT_EQ(level.global(global_value::hit_stop_timer), 0);
  EXPECT_TRUE(level.flag(level_flag::world));
  EXPECT_EQ(level.text(level.first(type_id::Tavik), alt::Tavik::interact), "");
}

// On an area change the room table gets a column per regular file of the area's folder (the map
// file counted, subfolders not), filled in file-name order; "mapz" lives for one pass.
TEST(StoryFlags, AnAreaChangeRebuildsTheRoomTable) {
  RoomStage level;
  level.write(floor_room(3, "0+,"), "12+3", "desert");
  level.write(floor_room(5, "1+,2+,"), "2+1", "desert");
  ASSERT_TRUE(write_area_map(".", "desert"));
  std::filesystem::create_directories("data/lvl/desert/old");
  level.step();
  level.global_text(global_text::pending_area) = "desert";
  level.global_text(global_text::pending_room) = "2+1";
  level.value(level.location(), L::room_change_trigger) = 0;
  level.step();
  EXPECT_TRUE(level.scene().has("mapz"));
  Array* table = level.f.first_data<Array>(type_id::RoomStateTable);
  ASSERT_EQ(table->size_x(), 3);
  EXPECT_EQ(table->get2(1, 4).as_string(), "12+");
  EXPECT_EQ(table->get2(1, 5).as_number(), 3);
  EXPECT_EQ(table->get2(1, 2).as_number(), 3);
  EXPECT_EQ(table->get2(2, 4).as_string(), "2+");
  EXPECT_EQ(table->get2(2, 1).as_string(), "1+,2+,");
  EXPECT_EQ(table->get2(3, 4).as_string(), "");
  EXPECT_EQ(level.room(), "2+1");
  level.step();
  EXPECT_FALSE(level.scene().has("mapz"));
}

}  // namespace
