/*
 * Checks three room services against a live level: saving the game, creating the scratch and
 * tremor keys, and ducking the music. Each test builds its own LevelFixture, so no flags or files
 * are meant to carry over in memory between them. Saving and ducking are run directly through
 * level.call after a first step, while the keys are made by the step itself.
 */
#include "game/rooms/rooms.h"

#include <gtest/gtest.h>

#include "game/kit/function_groups.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_types.h"
#include "game/world/world.h"
#include "runtime/scene/hashtable.h"

namespace rooms_test {

using level_test::LevelFixture;
using level_test::LevelStart;

TEST(SaveGame, SlotsNameTheirFilesAndTheRecordHoldsTheClock) {
  LevelFixture level(LevelStart::game);
  level.step();
  level.global(global_value::play_clock_seconds) = 12;
  level.global(global_value::play_clock_minutes) = 34;
  level.global(global_value::play_clock_hours) = 2;
  level.global(global_value::reset_value_34) = 45;  // the title's first frame set it to 0
  level.global_text(global_text::area_name_text) = "vesh";
  level.call([&] { save_game_call(level.f, 2); });
  EXPECT_EQ(level.story().get_string("status"), "12,34,2,45,0,0,vesh");
  // Read before the next saves, because a save that passes the group gate first resets save_result
  // to 0 and slot 0 returns without raising it again.
  EXPECT_EQ(level.f.state<RoomsState>().save_result, 1);
  level.call([&] { save_game_call(level.f, -1); });
  level.call([&] { save_game_call(level.f, 0); });  // the record only: no file
  EXPECT_EQ(level.files(), (std::vector<std::string>{"data/point", "data/save2"}));
  // With the group off the save returns before it touches the record or picks a path, so slot 3
  // adds no third file.
  level.set_flag(level_flag::function_groups_active, false);
  level.call([&] { save_game_call(level.f, 3); });
  EXPECT_EQ(level.files().size(), 2u);
}

TEST(RoomServices, ScratchAndTremorKeysAreMadeOnceWithoutTouchingKeptValues) {
  LevelFixture level(LevelStart::game);
  // A save from before the tremor keys: the title's keys go, the clock alone stays.
  for (const char* key : {"tremors_wait", "tremors_last", "tremors_count", "tremors_severity", "tremors_particles",
                          "tremors_prevent"}) {
    level.story().remove(key);
  }
  // The first call adds the key if it is missing; the second makes the value 4 even if the key
  // already existed.
  level.story().set_int_if_absent("tremors", 4);
  level.story().set_int("tremors", 4);
  level.begin();
  level.f.state<WorldState>().tremors_on = false;  // the tremor clock is the tremor group's to move
  level.step();
  for (const char* key : {"parameter", "tokencount", "switchcheck", "variable", "token1", "token2"}) {
    EXPECT_TRUE(level.scene().has(key)) << key;
  }
  EXPECT_EQ(level.story().get_number("tremors"), 4);
  EXPECT_FALSE(level.story().has("tremors_wait"));  // "tremors" present: the block is skipped
  level.story().remove("tremors");
  level.step();
  EXPECT_TRUE(level.story().has("tremors_prevent"));
}

TEST(MusicDucking, LowersAndRestoresTheBaseVolumeAtEightPerSecond) {
  LevelFixture level(LevelStart::game);
  level.step();
  Hashtable& scene = level.scene();
  level.settings().set_int("setting4", 4);
  scene.set_double("base_volume2", -2);
  scene.set_int("lower_volume", 1);
  level.call(update_music_ducking);
  const double lowered = 8 * level.frame_time();
  EXPECT_DOUBLE_EQ(scene.get_number("lower_volume2"), lowered);
  // At a frame time of 1/60 s, lowered is about 0.133 and the volume about -2 - 1.33 - 12.5 =
  // -15.83.
  EXPECT_DOUBLE_EQ(scene.get_number("base_volume"), -2 - 10 * lowered - 0.5 * 25);
  // With the call above this makes 21 steps, enough to reach 1 when a frame lasts at least 1/168
  // s.
  for (int i = 0; i < 20; ++i) level.call(update_music_ducking);
  EXPECT_EQ(scene.get_number("lower_volume2"), 1);  // clamped
  level.settings().set_int("setting4", 0);
  level.call(update_music_ducking);
  EXPECT_EQ(scene.get_number("base_volume"), -85);  // music off
}

}  // namespace
