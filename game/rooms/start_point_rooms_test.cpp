// The title's start-point list against the story presets and the demo's rooms: each row's words
// name the room its point resumes in, fit the list's width, and the demo writes that room exactly
// where a row says it has one.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/kit/event_kit.h"
#include "game/kit/testing/level_fixture.h"
#include "game/rooms/rooms.h"
#include "tools/content/level_file_writer.h"
#include "tools/content/start_points.h"

namespace start_point_rooms_test {

TEST(StartPointList, EachRowNamesTheRoomItsPointResumesInAndTheDemoHasItWhereTheRowSaysSo) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  level.begin();
  ASSERT_TRUE(write_demo_levels("."));
  ASSERT_EQ(start_points().size(), 77u);
  int rooms = 0;
  // The list's rows stand from x 698 of the view and their letters step 12 pixels: a row of more
  // than 44 letters runs past the list's frame (x 1235) and is cut by the view's edge.
  constexpr size_t kLongestRow = 44;
  for (const StartPoint& p : start_points()) {
    EXPECT_LE(start_point_label(p).size(), kLongestRow) << start_point_label(p);
    const std::string file = std::string("data/lvl/") + p.area + "/" + p.room + ".lvl";
    EXPECT_EQ(std::filesystem::exists(file), p.what != nullptr) << start_point_label(p);
    rooms += p.what != nullptr ? 1 : 0;
    if (p.point < 0) continue;  // no story point: the new game's own start
    level.story().clear();
    level.scene().clear();
    level.global(global_value::demo_mode) = 0;  // the developer page's starts
    set_param(level.f, 1, p.point);
    level.f.params.count = 1;
    level.call(apply_story_point);
    EXPECT_EQ(level.global_text(global_text::pending_area) + " " + level.global_text(global_text::pending_room),
              std::string(p.area) + " " + p.room)
        << start_point_label(p);
  }
  EXPECT_GT(rooms, 30);
}

}  // namespace
