#include "game/title/title.h"

#include <gtest/gtest.h>

#include "game/frames/testing/level_fixture.h"
#include "game/objects/object_type_table.h"
#include "game/objects/object_types.h"

namespace {

TEST(TitleStart, SurvivingObjectsAreMadeOnceAndLiveThroughFrameChanges) {
  level_test::LevelFixture level;
  level.begin();
  int survivors = 0;
  for (int id = 0; id < kTypeListCount; ++id) {
    if (!object_type_row(id).survives_frame_change) continue;
    ++survivors;
    EXPECT_EQ(level.frame().instances(id).size(), 1) << "type " << id;
  }
  EXPECT_EQ(survivors, 26);
  create_surviving_objects(level.frame());  // a second title visit makes none
  EXPECT_EQ(level.frame().instances(type_id::StoryFlags).size(), 1);
}

}  // namespace
