#include <gtest/gtest.h>

#include <memory>

#include "game/kit/function_groups.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_types.h"
#include "game/rooms/recording_channels.h"
#include "game/rooms/rooms.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"

namespace music_channels_test {

using level_test::LevelFixture;
using level_test::LevelStart;
using Op = RecordingChannels::Op;

// The Level after its first pass, with three named songs, the saved music keys and the music
// code's channel operations recorded.
class MusicStage : public LevelFixture {
 public:
  MusicStage() : LevelFixture(LevelStart::game) {
    step();
    music = f.first_data<Array>(type_id::MusicTable);
    music->set_string2(1, 1, "forest");
    music->set_string2(1, 2, "cave");
    music->set_string2(1, 3, "boss");
    for (const char* key : {"bgm_channel", "bgm_freq", "bgm_1", "bgm_2", "bgm_3", "bgm_4"}) story().set_int_if_absent(key, 0);
    channels = std::make_unique<RecordingChannels>(f);
  }
  double cell(int x, int y) { return music->get2(x, y).as_number(); }
  void layers(double a, double b, double c, double d) { call([&] { play_music_layers_call(f, a, b, c, d); }); }
  void change(double r, double freq, double out, double in) { call([&] { change_music_call(f, r, freq, out, in); }); }
  double base() { return scene().get_number("base_volume"); }

  Array* music = nullptr;
  std::unique_ptr<RecordingChannels> channels;
};

TEST(MusicChannels, SongsLoadOnAlternateMainChannelsAndOnTheirLayers) {
  MusicStage level;
  level.layers(1, 2, 0, 3);
  level.layers(1, 0, 0, 0);  // the same main song: neither reloaded nor flipped
  const auto plays = level.channels->of(Op::play);
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[0].name, "forest");
  EXPECT_EQ(plays[0].channel, sound_channel::first_music);
  EXPECT_EQ(plays[1].name, "cave");
  EXPECT_EQ(plays[1].channel, 60);
  EXPECT_EQ(plays[2].name, "boss");
  EXPECT_EQ(plays[2].channel, sound_channel::last_music);
  EXPECT_EQ(level.cell(2, 1), 1);  // the next main song goes to 59
  EXPECT_EQ(level.cell(2, 3), 1);
  EXPECT_EQ(level.story().get_number("bgm_1"), 1);
  EXPECT_EQ(level.story().get_string("bgm_2"), "cave");
  EXPECT_EQ(level.story().get_string("bgm_4"), "boss");
  EXPECT_EQ(level.scene().get_number("music_var"), 4);
  level.layers(2, 0, 0, 0);
  EXPECT_EQ(level.channels->of(Op::play).back().channel, 59);
  EXPECT_EQ(level.cell(2, 1), 0);

  level.scene().set_int_if_absent("preventmusic", 1);
  level.layers(3, 0, 0, 0);
  EXPECT_EQ(level.channels->of(Op::play).size(), 4u);
}

// A request fades the audible song out over passes at its speed, then pauses the five music
// channels and starts the requested one at the base volume; a fade-in rises from -35 dB.
TEST(MusicChannels, ARequestFadesOutSwitchesAndFadesIn) {
  MusicStage level;
  level.layers(1, 2, 0, 0);
  level.change(1, 1, 0, 0);
  level.step();  // no fade-out: the switch comes with the next pass
  EXPECT_EQ(level.cell(2, 2), 59);  // channel 58 audible
  EXPECT_EQ(level.cell(3, 1), 0);
  ASSERT_EQ(level.channels->of(Op::mark).size(), 1u);
  EXPECT_EQ(level.channels->of(Op::mark)[0].channel, sound_channel::first_music);
  EXPECT_EQ(level.channels->last(Op::volume, 58), level.base());
  EXPECT_EQ(level.story().get_number("bgm_channel"), 59);

  level.change(1, 1, 0, 0);  // already audible: nothing changes
  EXPECT_EQ(level.scene().get_number("music_var"), 1);
  EXPECT_EQ(level.cell(3, 1), 0);

  level.channels->clear();
  level.change(2, 1.5, 2, 4);  // layer 2, fading out at 2 a second and in at 4
  EXPECT_EQ(level.scene().get_number("music_var"), 0);
  EXPECT_EQ(level.cell(3, 3), 1);
  int passes = 0;
  while (level.cell(3, 1) != 0 && passes < 100) {
    level.step();
    ++passes;
  }
  EXPECT_GE(passes, 30);  // 1 / (2 / 60), or one more where rounding leaves a sliver
  EXPECT_LE(passes, 31);
  const auto fades = level.channels->of(Op::volume);
  ASSERT_GT(fades.size(), 2u);
  EXPECT_NEAR(fades[0].level, (level.base() + 45) * (1 - 2.0 / 60) - 45, 1e-9);
  EXPECT_EQ(fades[0].channel, sound_channel::first_music);
  EXPECT_EQ(level.cell(2, 2), 61);
  EXPECT_EQ(level.channels->of(Op::pause).size(), 5u);
  EXPECT_EQ(level.channels->last(Op::frequency, 60), 1.5);
  EXPECT_EQ(level.channels->of(Op::mark).back().channel, 60);
  EXPECT_EQ(level.story().get_number("bgm_freq"), 1.5);

  level.channels->clear();
  level.step();  // the fade-in: level 1 - 4/60 of the way down from -35 dB
  const double in = 1 - 4.0 / 60;
  EXPECT_NEAR(level.channels->last(Op::volume, 60), level.base() - (level.base() + 35) * in, 1e-9);
  level.run(20);
  EXPECT_EQ(level.cell(3, 5), 0);  // clamped, and its speed reset
  EXPECT_EQ(level.cell(3, 6), 0);
}

TEST(MusicChannels, SilenceKeepsPausingTheMusicUntilAnotherRequest) {
  MusicStage level;
  level.change(0, 1, 0, 0);
  EXPECT_EQ(level.cell(3, 1), -1);
  level.run(3);
  EXPECT_EQ(level.channels->of(Op::pause).size(), 15u);  // five channels, every pass
  EXPECT_EQ(level.cell(2, 2), 0);
  EXPECT_EQ(level.story().get_number("bgm_channel"), 0);
  EXPECT_EQ(level.story().get_number("bgm_freq"), 1);
  level.change(3, 1, 0, 0);
  level.run(3);
  EXPECT_EQ(level.cell(3, 1), 0);
  EXPECT_EQ(level.channels->of(Op::pause).size(), 20u);
}

TEST(MusicChannels, RestartingALayerPlaysItsSongAgainAndClearsTheAudibleMark) {
  MusicStage level;
  level.layers(1, 3, 0, 0);
  level.change(2, 1, 0, 0);
  level.step();
  EXPECT_EQ(level.cell(2, 2), 61);
  level.channels->clear();
  level.call([&] { restart_music_slot_call(level.f, 2); });
  ASSERT_EQ(level.channels->of(Op::play).size(), 1u);
  EXPECT_EQ(level.channels->of(Op::play)[0].name, "boss");
  EXPECT_EQ(level.channels->of(Op::play)[0].channel, 60);
  EXPECT_EQ(level.cell(2, 2), 0);  // the next request for layer 2 counts as a change
  level.call([&] { restart_music_slot_call(level.f, 1); });
  EXPECT_EQ(level.channels->of(Op::play)[1].name, "forest");
  EXPECT_EQ(level.channels->of(Op::play)[1].channel, sound_channel::first_music);  // 59 - (2, 1)
}

// The ducking moves the base volume under menus; the volume step takes its single-precision cut.
TEST(MusicChannels, DuckingAndTheVolumeStep) {
  MusicStage level;
  Hashtable& scene = level.scene();
  scene.set_double("base_volume2", -2);
  scene.set_int("lower_volume", 1);
  level.settings().set_int("setting4", 0);
  level.call(update_music_ducking);
  EXPECT_EQ(scene.get_number("base_volume"), -85);
  EXPECT_EQ(scene.get_number("set_lower_volume"), 0);  // it follows a ducking that has begun
  level.call(update_music_ducking);
  EXPECT_EQ(scene.get_number("set_lower_volume"), 1);
  EXPECT_EQ(level.channels->last(Op::volume, 62), -85);
  level.settings().set_int("setting4", 3);
  scene.set_int("lower_volume", 0);
  level.call(update_music_ducking);
  const float cut = (1.0f - 4.0f / 10.0f) * 25.0f;
  EXPECT_DOUBLE_EQ(scene.get_number("base_volume"), -2 - scene.get_number("lower_volume2") * 10 - double(cut));
}

}  // namespace
