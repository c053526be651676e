/*
 * Runs the settings and music groups on a started game and checks the keys they leave behind. Most
 * tests step whole frames, so they also cover the event list's calls to the groups; the mini-map
 * test calls settings_group directly to see the forced values before anything else handles them.
 */
#include "game/rooms/settings_music.h"

#include <gtest/gtest.h>

#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"

namespace settings_music_test {

using level_test::LevelFixture;
using level_test::LevelStart;

TEST(SettingsGroup, EffectsVolumeFollowsTheSettingInTheSamePass) {
  LevelFixture level(LevelStart::game);
  level.step();
  // No value was set by the test, so 9 is the default the group itself creates.
  EXPECT_EQ(level.settings().get_number("setting3"), 9);
  EXPECT_EQ(level.scene().get_number("basefx_vol"), 9);
  level.settings().set_int("setting3", 4);
  level.step();
  EXPECT_EQ(level.scene().get_number("basefx_vol"), 4);
}

TEST(SettingsGroup, CheckpointRequestSavesOnceToThePointFile) {
  LevelFixture level(LevelStart::game);
  level.step();
  // A clock of 7 seconds marks the save: it must return as the first field of the status text.
  level.global(global_value::play_clock_seconds) = 7;
  level.scene().set_int_if_absent("make_checkpoint", 1);
  level.step();
  EXPECT_FALSE(level.scene().has("make_checkpoint"));
  EXPECT_EQ(level.global(global_value::save_slot), -1);
  EXPECT_EQ(level.files(), (std::vector<std::string>{"data/point"}));
  // Item 4 (reset_value_34) was cleared by the title's first frame.
  EXPECT_EQ(level.story().get_string("status"), "7,0,0,0,0,0,0");
  // With the log emptied first, a "Save" found after the next step could only come from a second
  // save.
  level.clear_log();
  level.step();
  EXPECT_EQ(level.log().find("Save"), std::string::npos);  // once
}

TEST(SettingsGroup, MiniMapRebuildsOnceWhenTheIconsChange) {
  LevelFixture level(LevelStart::game);
  level.step();
  FrameObject& location = level.first(type_id::LocationObject);
  level.story().set_string("map_icons", "1,2");
  level.call(settings_group);
  EXPECT_EQ(cell(location, alt::LocationObject::current_cell).as_number(), 1000);
  EXPECT_EQ(level.value(location, alt::LocationObject::last_cell), 1001);
  EXPECT_EQ(level.scene().get_string("map_icons2"), "1,2");
  // The 5 is a marker. With unchanged icons the second call must leave it alone, whereas another
  // forced rebuild would put 1001 back.
  level.value(location, alt::LocationObject::last_cell) = 5;
  level.call(settings_group);
  EXPECT_EQ(level.value(location, alt::LocationObject::last_cell), 5);
}

TEST(MusicGroup, MakesItsKeysOnlyWhileMusicIsOn) {
  LevelFixture level(LevelStart::game);
  // Music is switched off before the first step, since one step with music on would already create
  // the keys.
  level.global(global_value::music_enabled) = 0;
  level.step();
  EXPECT_FALSE(level.scene().has("base_volume"));
  EXPECT_FALSE(level.scene().has("music_var"));
  level.global(global_value::music_enabled) = 1;
  level.step();
  EXPECT_TRUE(level.scene().has("music_var"));
  EXPECT_EQ(level.scene().get_number("base_volume2"), -1);
  EXPECT_EQ(level.settings().get_number("setting4"), 9);
  // With the full music setting the base volume is the second one, undimmed.
  EXPECT_EQ(level.scene().get_number("base_volume"), -1);
}

}  // namespace
