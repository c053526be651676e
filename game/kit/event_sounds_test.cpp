/*
 * Checks the decibel formulas on their own, then runs the sound and music bodies against a bare
 * level and a private audio system. The fixture supplies one sample, an effects volume above 0,
 * volume step 5 and a left view border; tests fill the event parameters, call a body and read the
 * voices and channel flags back. Many expected values are compared exactly, so they depend on the
 * order of single and double precision steps in the code under test.
 */
#include "game/kit/event_sounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "game/kit/function_groups.h"
#include "game/kit/testing/level_fixture.h"
#include "runtime/platform/audio_test_support.h"
#include "runtime/platform/channels.h"
#include "runtime/platform/voice.h"
#include "runtime/scene/array_object.h"
#include "runtime/testing/temp_folder.h"
#include "game/objects/alterable_names/bosses.h"

namespace event_sounds_test {

using level_test::LevelFixture;
using level_test::LevelStart;

TEST(EffectSoundLevels, AttenuationFollowsTheSettingInSinglePrecision) {
  struct Case {
    double setting;
    float decibels;
  };
  // Step 5 is a hair under 12 dB: 0.6 has no exact float, and the game's mix keeps that error.
  for (const Case& c : {Case{0, 27.0f}, Case{2, 21.0f}, Case{4, 15.0f}, Case{5, 11.999999f}, Case{9, 0.0f}}) {
    EXPECT_EQ(effects_attenuation_db(c.setting), c.decibels) << c.setting;
  }
  // Fails if the formula is ever carried out wholly in double and rounded at the end, which would
  // give a clean 12.
  EXPECT_NE(effects_attenuation_db(5), 12.0f);
}

TEST(EffectSoundLevels, PanIsOneDecibelPer22PixelsFromTheViewCentre) {
  struct Case {
    double x;
    int view_left;
    double view_width, zoom;
    float decibels;
  };
  // The later cases vary border, width and zoom together. For x 1000: 1000 + 8 - 500.25 = 507.75
  // pixels, / 22 is about 23.08, and / 0.5 about 46.16 dB.
  for (const Case& c : {Case{662, 0, 1280, 1, 1.0f}, Case{596, 0, 1280, 1, -2.0f}, Case{640, 0, 1280, 1, 0.0f},
                        Case{700, 20, 1280, 2, 0.909090936f}, Case{1000, -8, 1000.5, 0.5, 46.1590919f},
                        Case{1280, 3, 1280, 0.75, 38.60606f}}) {
    EXPECT_EQ(sound_pan_db(c.x, c.view_left, c.view_width, c.zoom), c.decibels) << c.x;
  }
}

// A Level frame with an audio system of its own and one short sound in bank entry 3.
class EventSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Bank entries count from 0 here, while the play calls count from 1, so entry 2 is the sound
    // that tests ask for as 3.
    audio_test::add_sample(audio(), 2, std::vector<float>(64, 0.25f));
    level.scene().set_int_if_absent("basefx_vol", 1);
    // Step 5 is the inexact one, 11.999999 dB, so the gain checks also notice a change of
    // precision.
    level.settings().set_int_if_absent("setting3", 5);
    edge = level.place(type_id::ViewEdgeLeft, 0, 0, 9);
  }
  AudioSystem& audio() { return *test_audio.audio; }
  // Fills event parameters 1 to 5 in the order the bodies read them. The channel matters only to
  // play_channel_sound_body; its default of 0 names no channel.
  void sound(double index, double frequency, double x, double volume, double channel = 0) {
    set_param(level.f, 1, index);
    set_param(level.f, 2, frequency);
    set_param(level.f, 3, x);
    set_param(level.f, 4, volume);
    set_param(level.f, 5, channel);
  }
  Voice* voice(int c) { return audio().channels[static_cast<size_t>(c)].voice; }
  // Converts decibels to a linear factor, so -20 dB gives 0.1. The sum is narrowed to float before
  // the division, which the exact comparisons rely on.
  static float gain_of(double decibels) { return std::pow(10.0f, static_cast<float>(decibels) / 20.0f); }

  audio_test::TestAudio test_audio;
  LevelFixture level{LevelStart::bare};
  Sprite* edge = nullptr;
};

TEST_F(EventSoundTest, PlayTakesAFreeChannelWithTheSettingAppliedAndPans) {
  // Measured from the border's actual right edge, as the code does, plus half of a 1280 pixel
  // view. The 44 pixels added below then make 2 dB.
  const double centre = edge->get_box_edge(BoxEdge::right) + 640.0;
  sound(3, 1.5, centre + 44, -2);
  // A nonzero start value makes the clearing at the end of the body visible.
  level.global(global_value::scratch_y) = 7;
  level.call(play_sound_body, audio());
  ASSERT_NE(voice(0), nullptr);
  EXPECT_TRUE(audio().channels[0].marked);
  EXPECT_EQ(voice(0)->frequency.load(), 1.5f);
  EXPECT_EQ(voice(0)->gain.load(), gain_of(-2.0 - double(11.999999f)));
  EXPECT_GT(voice(0)->pan_gains().left, 0.0f);
  EXPECT_LT(voice(0)->pan_gains().left, voice(0)->pan_gains().right);  // 2 dB to the right
  EXPECT_EQ(level.global(global_value::scratch_y), 0.0);

  // A second play in the same update takes the next free channel.
  level.call(play_sound_body, audio());
  EXPECT_NE(voice(1), nullptr);
  // Index 1 was used, and the field counts from 1.
  EXPECT_EQ(audio().last_free_channel, 2);
}

TEST_F(EventSoundTest, PlayWithNoFreeChannelLeavesTheLastChannelAlone) {
  // An x of 0 skips the pan, so both sides start equal and the last check can detect a stray pan.
  sound(3, 1.0, 0, -6);
  level.call(play_sound_body, audio());
  ASSERT_NE(voice(0), nullptr);
  const float gain = voice(0)->gain.load();
  for (int c = 0; c < kChannelCount; ++c) set_channel_locked(audio(), c, true);
  // Frequency, x and volume all differ from the first play, so a setting that leaked onto channel
  // 0 would show in one of the checks below.
  sound(3, 2.0, 900, 6);
  level.call(play_sound_body, audio());
  EXPECT_EQ(voice(0)->gain.load(), gain);
  EXPECT_EQ(voice(0)->frequency.load(), 1.0f);
  EXPECT_EQ(voice(0)->pan_gains().left, voice(0)->pan_gains().right);
}

TEST_F(EventSoundTest, ChannelPlaysNumberTheChannelsFromOneAndIgnoreOthers) {
  struct Case {
    double number;
    int index;  // -1: no channel at all
  };
  // 1 and 64 are the ends of the valid range and 0 and 65 their outer neighbours; 12.9 shows
  // truncation, and NaN must be turned away too.
  for (const Case& c : {Case{1, 0}, Case{64, 63}, Case{12.9, 11}, Case{0, -1}, Case{65, -1}, Case{-3, -1},
                        Case{std::nan(""), -1}}) {
    sound(3, 1.0, 0, 0, c.number);
    level.call(play_channel_sound_body, audio());
    if (c.index >= 0) {
      EXPECT_NE(voice(c.index), nullptr) << c.number;
      EXPECT_TRUE(audio().channels[static_cast<size_t>(c.index)].marked) << c.number;
    }
  }
  // Nothing went to a free channel on behalf of an invalid number.
  int playing = 0;
  for (int c = 0; c < kChannelCount; ++c) playing += voice(c) != nullptr;
  // One voice for each valid number: indices 0, 63 and 11.
  EXPECT_EQ(playing, 3);
}

TEST_F(EventSoundTest, MutedEffectsStillMarkTheNamedChannelAndClearTheRegister) {
  level.scene().set_int("basefx_vol", 0);
  sound(3, 1.0, 0, 0, 5);
  level.global(global_value::scratch_y) = 3;
  level.call(play_channel_sound_body, audio());
  EXPECT_EQ(voice(4), nullptr);
  EXPECT_TRUE(audio().channels[4].marked);
  EXPECT_EQ(level.global(global_value::scratch_y), 0.0);
}

TEST_F(EventSoundTest, FixedChannelsOfTheBossAndTheSlowSound) {
  // Entry 28 is sound 29 in the play calls' counting.
  audio_test::add_sample(audio(), 28, std::vector<float>(64, 0.25f));
  level.call([&] { play_fixed_sound_29(level.f, audio()); });
  ASSERT_NE(voice(1), nullptr);
  EXPECT_TRUE(audio().channels[1].marked);
  EXPECT_EQ(voice(1)->frequency.load(), 0.2f);
  EXPECT_EQ(voice(1)->gain.load(), gain_of(-4.0f - 11.999999f));  // the sum in single precision

  // Channel 48 needs a voice before its pan gains can be read.
  play_sound_by_index(audio(), 3, 48, false);
  Sprite* far = level.place(type_id::BossPart, 5000, 0);
  Sprite* ignored = level.place(type_id::BossPart, -5000, 0);
  value(*ignored, alt::BossPart::part_id) = 1;  // only parts whose part id is 0 count
  {
    // Leaves only the part with id 1 selected. The inner scope ends this narrowing, so the second
    // call sees both parts again.
    SelectionGuard narrowed(level.f, type_id::BossPart, SelectionStart::keep);
    keep_selected(level.f.instances(type_id::BossPart), [&](FrameObject* o) { return o == ignored; });
    level.call([&] { pan_channel48_to_point(level.f, audio()); });  // from the caller's selection: nothing left
    EXPECT_EQ(voice(48)->pan_gains().left, voice(48)->pan_gains().right);
  }
  level.call([&] { pan_channel48_to_point(level.f, audio()); });
  EXPECT_LT(voice(48)->pan_gains().left, voice(48)->pan_gains().right);
  // Both parts are still selected, so the function's own narrowing to part id 0 didn't reach its
  // caller.
  EXPECT_EQ(level.f.instances(type_id::BossPart).selected_count(), 2);
  (void)far;
}

TEST_F(EventSoundTest, MusicFolderScanListsSortedNamesWithoutExtensions) {
  namespace fs = std::filesystem;
  TempFolder folder("qv_music");
  const fs::path& root = folder.path();
  fs::create_directories(root / "data" / "music");
  // Each temporary stream creates an empty file and closes it at once. The names are out of order
  // on purpose, and the last two test a hidden file and a name shorter than an extension.
  for (const char* name : {"b.ogg", "a.ogg", "c.ogg", ".hidden", "xy"}) std::ofstream(root / "data" / "music" / name);
  auto* table = level.place<Array>(type_id::MusicTable, 0, 0, 10);

  level.call(lock_bgm);  // before the scan creates the key, the lock writes nothing
  EXPECT_FALSE(level.story().has("bgm_lock"));

  // The trailing slash is required because the body appends its relative path directly.
  level.call(scan_music_folder_body, audio(), root.string() + "/");
  EXPECT_EQ(table->get2(1, 1).to_string(), "a");
  EXPECT_EQ(table->get2(1, 2).to_string(), "b");
  EXPECT_EQ(table->get2(1, 3).to_string(), "c");
  EXPECT_TRUE(table->get2(1, 4).is_text());  // "xy": too short for an extension, stored empty
  EXPECT_EQ(table->get2(1, 4).to_string(), "");
  EXPECT_EQ(table->get2(4, 4).number(), 1.0);
  // Five files exist but four are counted: ".hidden" gets no row, while "xy" does.
  EXPECT_EQ(level.global(global_value::scratch_counter), 4.0);
  for (int c = 58; c <= 62; ++c) EXPECT_TRUE(audio().channels[static_cast<size_t>(c)].locked) << c;
  for (const char* key : {"bgm_channel", "bgm_freq", "bgm_1", "bgm_4", "bgm_lock"}) {
    EXPECT_TRUE(level.story().has(key)) << key;
  }
  level.call(lock_bgm);
  EXPECT_EQ(level.story().get_number("bgm_lock"), 1.0);
  level.call(unlock_bgm);
  EXPECT_EQ(level.story().get_number("bgm_lock"), 0.0);
  set_level_flag(level.f, level_flag::function_groups_active, false);
  level.call(lock_bgm);  // a closed gate writes nothing
  // The unlock above left 0, so a lock that slipped through the closed gate would read 1.
  EXPECT_EQ(level.story().get_number("bgm_lock"), 0.0);
}

}  // namespace
