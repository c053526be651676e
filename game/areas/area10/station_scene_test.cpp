#include <gtest/gtest.h>

#include "game/areas/testing/area_enemy_stage.h"
#include "game/areas/testing/demo_hot_spots.h"
#include "game/cutscenes/cutscene_test_support.h"
#include "game/kit/testing/level_fixture.h"
#include "runtime/scene/hashtable.h"
#include "tools/content/scene_file_writer.h"

namespace station_scene_test {

// The meeting's scene, played by the engine, writes the key that lands the worm.
TEST(StationScene, TheMeetingsSceneWritesItsFirstCue) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  cutscene_test::start(level, station_meeting_scene(), cutscene_test::scene_name());
  cutscene_test::run(level, 40);
  EXPECT_TRUE(level.scene().has("landin"));
}

// The demo's meeting room: the first entry plays the meeting, whose keys raise the worm, let it
// swim past and crack the moon, and the station starts to decompress.
TEST(StationScene, TheDemoMeetingRaisesTheWormAndCracksTheMoon) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  area_test::GameHotSpots hot_spots;
  level.step();
  ASSERT_TRUE(station_meeting_scene().write(".", kStationMeetingSceneName));
  area_test::enter_demo_room(level, "18,midway,7+,1,1", 60);
  EXPECT_EQ(level.text(level.first(type_id::LocationObject), alt::LocationObject::room), "7+");
  EXPECT_TRUE(level.story().has("-midway3"));
  bool rose = false;
  for (int i = 0; i < 400 && !level.scene().has("decompression"); ++i) {
    level.step();
    rose = rose || level.scene().has("me-start");
  }
  EXPECT_TRUE(rose);
  EXPECT_TRUE(level.scene().has("decompression"));
  EXPECT_TRUE(level.story().has("mooncrack"));
}

}  // namespace
