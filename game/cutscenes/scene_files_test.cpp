#include <gtest/gtest.h>

#include <string>

#include "game/cutscenes/cutscene_test_support.h"
#include "game/common/player_hold.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace scene_files_test {

using level_test::LevelFixture;
using level_test::LevelStart;
using namespace cutscene_test;

// A placeholder scene, as the area code's tests use theirs: the cue keys arrive in order, 30 ticks
// apart, and the run ends with the protagonist given back.
TEST(SceneFiles, APlaceholderSceneDeliversItsCuesInOrder) {
  LevelFixture level(LevelStart::game);
  const PlaceholderScene placeholder{scene_name(), {"first_cue", "story:second_cue=2"}};
  start(level, placeholder_scene_file(placeholder), placeholder.name);
  level.call([&] { lock_player(level.f); });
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

namespace scene_files_test {

// The start room opens with its scene when the content holds it: the whole demo scene runs through
// the Level's own passes (the protagonist's group runs the engine, the world branch drives the
// scene actor) and ends with the protagonist given back.
TEST(SceneFiles, TheStartRoomPlaysItsSceneThroughTheLevel) {
  LevelFixture level(LevelStart::game);
  ASSERT_TRUE(demo_scene().write(".", kDemoSceneName));
  level.step();
  ASSERT_TRUE(running(level));
  FrameObject& box = level.first(type_id::Mother);
  EXPECT_EQ(level.value(box, alt::Mother::stop), 1);
  level.step();
  ASSERT_EQ(level.all(type_id::N_Elite).size(), 1u);
  FrameObject& actor = level.first(type_id::N_Elite);
  const double start_x = actor.exact_x;
  level.run(160);
  EXPECT_EQ(actor.exact_x, start_x - 240);  // walked by its scene actor, 120 px a second
  FrameObject* effect = nullptr;
  for (FrameObject* e : level.all(type_id::Effects)) {
    if (level.value(*e, alt::Effects::cutscene) == 7) effect = e;
  }
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->exact_x, 1000);  // slid to the end of its span
  bool sound = false;
  for (const level_test::PlayedSound& s : level.sounds()) sound |= s.sound == sound_id::shot;
  EXPECT_TRUE(sound);
  level.run(60);
  EXPECT_FALSE(running(level));
  EXPECT_TRUE(level.scene().has("demo_scene_done"));
  EXPECT_EQ(level.value(box, alt::Mother::stop), 0);
  // The engine's end leaves 0 ("just ended"); the interface group, later in the same pass, shows
  // the play interface again and moves it to -1.
  EXPECT_EQ(level.value(box, alt::Mother::cutscene), -1);
  // It leaves the tremors on: their quiet clock runs.
  EXPECT_EQ(level.story().get_number("tremors_wait"), 600);
  EXPECT_EQ(level.story().get_number("tremors_last"), 120);
  const double quiet = level.story().get_number("tremors");
  level.run(10);
  EXPECT_EQ(level.story().get_number("tremors"), quiet + 10);
}

// After a "room" line the story flags keep the time to resume at; once the new room has started,
// the protagonist's group resets and holds the protagonist, sets the clock and drops the key.
TEST(SceneFiles, ACutsceneResumesAfterItsRoomChange) {
  LevelFixture level(LevelStart::game);
  SceneFileWriter s;
  s.at(0, "set_time", {1});
  s.at(300, "temp", {"resumed", "=", 1});
  s.at(300, "end");
  start(level, s);
  run(level);  // the lines at 0 have run: the clock goes
  level.story().set_int_if_absent("skipped_to_room", 300);
  level.value(level.first(type_id::Mother), alt::Mother::move2) = 4;
  level.step();
  EXPECT_FALSE(level.story().has("skipped_to_room"));
  EXPECT_EQ(level.value(level.first(type_id::Mother), alt::Mother::move2), 0);
  EXPECT_TRUE(level.scene().has("resumed"));
  EXPECT_FALSE(running(level));
}

}  // namespace
