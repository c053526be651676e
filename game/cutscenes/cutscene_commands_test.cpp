#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/cutscenes/cutscene_test_support.h"
#include "game/kit/event_kit.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_types.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace cutscene_commands_test {

using level_test::LevelFixture;
using level_test::LevelStart;
using namespace cutscene_test;

// "temp" and "hash": "=" always leaves the key holding the cell, "+" and "-" change an existing
// key by the amount per second (times the frame time: at 60 passes a second, 60 adds 1), "x"
// removes, any other operator does nothing. Keys are lower-cased by the tables.
TEST(CutsceneCommands, TempAndHashOperators) {
  LevelFixture level(LevelStart::game);
  level.step();
  Hashtable& scene = level.scene();
  Hashtable& story = level.story();
  scene.set_double_if_absent("texty", 5);
  scene.set_double_if_absent("grow", 10);
  scene.set_double_if_absent("shrink", 10);
  scene.set_double_if_absent("gone", 1);
  scene.set_double_if_absent("odd", 1);
  story.set_double_if_absent("sflag", 1);
  SceneFileWriter s;
  s.at(0, "temp", {"MixedKey", "=", 3});
  s.at(0, "temp", {"texty", "=", "abc"});
  s.at(0, "temp", {"grow", "+", 5});
  s.at(0, "temp", {"shrink", "-", 60});
  s.at(0, "temp", {"absent", "+", 60});
  s.at(0, "temp", {"gone", "x", 0});
  s.at(0, "temp", {"odd", "*", 7});
  s.at(0, "hash", {"Flag", "=", 2});
  s.at(0, "hash", {"sflag", "+", 60});
  s.at(0, "end");
  start(level, s);
  run(level);
  EXPECT_EQ(scene.get_number("mixedkey"), 3);
  EXPECT_EQ(scene.get_value("texty").to_string(), "abc");
  EXPECT_DOUBLE_EQ(scene.get_number("grow"), 10 + 5.0 / 60.0);  // "+5" is 5 a second
  EXPECT_EQ(scene.get_number("shrink"), 9);
  EXPECT_FALSE(scene.has("absent"));
  EXPECT_FALSE(scene.has("gone"));
  EXPECT_EQ(scene.get_number("odd"), 1);
  EXPECT_EQ(story.get_number("flag"), 2);
  EXPECT_EQ(story.get_number("sflag"), 2);
}

// "random1" to "random3": base + R(c8) - R(c9), drawn in that order; a negative bound draws and
// gives 0; a word without its key changes nothing but still draws twice.
TEST(CutsceneCommands, RandomRegistersDrawInOrder) {
  LevelFixture level(LevelStart::game);
  SceneFileWriter s;
  s.at(0, "random2", {100, 10, 0});
  s.at(0, "random1", {50, -5, 3});
  s.at(0, "random7", {1, 1, 1});
  s.at(0, "end");
  start(level, s);
  uint32_t seed = random_seed();
  const int first = random_int(seed, 10);
  random_int(seed, 0);
  random_int(seed, -5);
  const int down = random_int(seed, 3);
  random_int(seed, 1);
  random_int(seed, 1);
  run(level);
  EXPECT_EQ(key(level, "random2"), 100 + first);
  EXPECT_EQ(key(level, "random1"), 50 - down);
  EXPECT_FALSE(level.scene().has("random7"));
  EXPECT_EQ(random_seed(), seed);
}

TEST(CutsceneCommands, KeysRequestsAndTheProtagonist) {
  LevelFixture level(LevelStart::game);
  level.step();
  level.story().set_int_if_absent("night", 0);
  SceneFileWriter s;
  s.at(0, "night");
  s.at(0, "door", {4});
  s.at(0, "message", {"MyCue"});
  s.at(0, "room", {"desert", "5+", 0, 250});
  s.at(0, "toggle_scroll", {1});
  s.at(0, "slowmo", {30});
  s.at(0, "checkpoint");
  s.at(0, "lock");
  s.at(0, "make_wall", {5, 100, 200, 30, 40});
  s.at(0, "fillmap", {2, 3});
  s.at(10, "night");
  s.at(10, "unlock");
  s.at(10, "destroy_wall", {5});
  s.at(10, "set_time", {0});  // a clock at 0 stands still
  s.at(0, "set_time", {10});  // after the lines at 10: they are due from the next pass
  s.at(20, "end");
  start(level, s);
  run(level);
  FrameObject& location = level.first(type_id::LocationObject);
  EXPECT_EQ(level.story().get_number("night"), 1);
  EXPECT_EQ(level.text(level.first(type_id::Tavik), alt::Tavik::interact), "4,roadblock");
  EXPECT_TRUE(level.scene().has("mycue"));
  EXPECT_EQ(level.text(location, alt::LocationObject::room_change_request), "99,desert,5+,1,0");
  EXPECT_EQ(level.value(location, alt::LocationObject::room_change_trigger), 0);
  EXPECT_EQ(level.story().get_number("skipped_to_room"), 250);
  EXPECT_EQ(level.value(level.first(type_id::ViewAnchor), alt::ViewAnchor::camera_mode), camera_control::slide);
  EXPECT_EQ(level.global(global_value::slow_motion_timer), 30);
  EXPECT_TRUE(level.scene().has("make_checkpoint"));
  EXPECT_EQ(level.value(level.first(type_id::Mother), alt::Mother::stop), 1);
  ASSERT_EQ(level.all(type_id::ObstacleBox).size(), 1u);
  FrameObject& wall = *level.all(type_id::ObstacleBox)[0];
  EXPECT_EQ(level.value(wall, alt::ObstacleBox::wall_id), 5);
  EXPECT_EQ(wall.exact_x, 100);
  auto* landmarks = level.f.first_data<Array>(type_id::LandmarkTable);
  ASSERT_NE(landmarks, nullptr);
  EXPECT_EQ(landmarks->get2(2, 3).number(), 1);

  run(level);
  EXPECT_EQ(level.story().get_number("night"), 0);
  EXPECT_EQ(level.value(level.first(type_id::Mother), alt::Mother::stop), 0);
  EXPECT_TRUE(wall.is_destroyed());
  run(level, 30);
  EXPECT_EQ(key(level, "cutscene"), 0);
  EXPECT_TRUE(running(level));  // the "end" at 20 is never reached
}

// "sound2" plays on its 1-based channel; the x of both sound commands is the held position when
// there is one, else the line's own.
TEST(CutsceneCommands, SoundsPanByTheHeldPosition) {
  LevelFixture level(LevelStart::game);
  SceneFileWriter s;
  s.at(0, "sound2", {5, 1.0, 100, -3, 7});
  s.at(0, "get_pos", {"topleft", 0, 400, 0});
  s.at(0, "sound", {6, 1.0, 100, -3});
  s.at(0, "end");
  start(level, s);
  level.first(type_id::ViewAnchor).set_position(1000, 0);
  run(level);
  bool on_its_channel = false;
  for (const level_test::PlayedSound& played : level.sounds()) on_its_channel |= played.sound == sound_id::tick && played.channel == 6;
  EXPECT_TRUE(on_its_channel) << "sound2 plays on channel 7, counted from 1";
  EXPECT_EQ(level.global(global_value::scratch_x), 100);  // the line's own x, kept in its register
  EXPECT_EQ(param(level.f, 3), 1400);                // the sound was given the held x
}

}  // namespace
