#include "game/title/title.h"

#include <gtest/gtest.h>

#include "game/frames/testing/level_fixture.h"
#include "game/objects/object_type_table.h"
#include "game/objects/object_types.h"

namespace {

using level_test::LevelFixture;
using level_test::LevelStart;

TEST(TitleStart, SurvivingObjectsAreMadeOnceAndLiveThroughFrameChanges) {
  LevelFixture level(LevelStart::game);
  level.begin();
  int survivors = 0;
  for (int id = 0; id < kTypeListCount; ++id) {
    if (!object_type_row(id).survives_frame_change) continue;
    ++survivors;
    EXPECT_EQ(level.f.instances(id).size(), 1) << "type " << id;
  }
  EXPECT_EQ(survivors, 26);
  level.call(create_surviving_objects);  // a second title visit makes none
  EXPECT_EQ(level.f.instances(type_id::StoryFlags).size(), 1);
}

}  // namespace
