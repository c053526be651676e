#include <gtest/gtest.h>

#include <string>

#include "game/cutscenes/cutscene_test_support.h"
#include "game/frames/player_hold.h"
#include "game/frames/testing/level_fixture.h"
#include "game/objects/alterable_names.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"

namespace {

using level_test::LevelFixture;
using namespace cutscene_test;

// A placeholder scene, as the area code's tests use theirs: the cue keys arrive in order, 30 ticks
// apart, and the run ends with the protagonist given back.
TEST(SceneFiles, APlaceholderSceneDeliversItsCuesInOrder) {
  LevelFixture level;
  const PlaceholderScene placeholder{scene_name(), {"first_cue", "story:second_cue=2"}};
  start(level, placeholder_scene_file(placeholder), placeholder.name);
  level.call([&] { lock_player(level.frame()); });
  run(level, 30);
  EXPECT_TRUE(level.scene().has("first_cue"));
  EXPECT_FALSE(level.story().has("second_cue"));
  run(level, 30);
  EXPECT_EQ(level.story().get_number("second_cue"), 2);
  EXPECT_TRUE(running(level));
  run(level, 30);
  EXPECT_FALSE(running(level));
  EXPECT_EQ(level.value(level.first(type_id::Mother), alt::Mother::stop), 0);
}

}  // namespace
