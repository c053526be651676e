/*
 * Drives the channel functions on an audio system without a device, so mix_block stands in for the
 * device's thread. Voices advance, and released ones are destroyed, only when a test mixes a
 * block. That lets the tests look at a voice just after its release and compare exact output. Each
 * test gets a new fixture, but the music names and the log setting are shared by the whole process
 * and have to be put back.
 */
#include "runtime/platform/channels.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/platform/audio_test_support.h"
#include "runtime/platform/log.h"

namespace channels_test {

using audio_test::add_sample;
using audio_test::mix_block;
using audio_test::TestAudio;

// Plays use 1-based indexes while add_sample takes 0-based slots, so index 1 plays slot 0.
class ChannelsTest : public testing::Test {
 protected:
  void SetUp() override {
    // Bank index 1: a steady 0.5; index 2: a steady 0.25; index 3 is empty.
    add_sample(audio_, 0, std::vector<float>(4000, 0.5f));
    add_sample(audio_, 1, std::vector<float>(4000, 0.25f));
  }

  // A marked (busy) channel with a fresh voice.
  void make_busy(int channel) { play_sound_by_index_marked(audio_, 1, channel, false); }

  // Must stay declared before audio_, which is bound to the system this member creates.
  TestAudio t_;
  AudioSystem& audio_ = *t_.audio;
};

TEST_F(ChannelsTest, FirstFreeChannelIsChosenAndRemembered) {
  for (int c = 0; c < 3; ++c) make_busy(c);
  play_sound_by_index(audio_, 1, kAnyFreeChannel, false);
  EXPECT_NE(audio_.channels[3].voice, nullptr);
  // Both values are 4 for different reasons: channel 3 counted from 1, and the 0-based cursor one
  // past channel 3.
  EXPECT_EQ(audio_.last_free_channel, 4);
  EXPECT_EQ(audio_.channel_cursor, 4);
  EXPECT_EQ(audio_.last_played_channel, &audio_.channels[3]);
}

TEST_F(ChannelsTest, BusyChannelsAreReusedInRotationPastLockedOnes) {
  for (int c = 0; c < kChannelCount; ++c) make_busy(c);
  audio_.channel_cursor = 10;
  Voice* old10 = audio_.channels[10].voice;
  play_sound_by_index(audio_, 2, kAnyFreeChannel, false);
  EXPECT_NE(audio_.channels[10].voice, old10);
  // Reading old10 is possible because no block has been mixed since its release; the mixer would
  // destroy it.
  EXPECT_EQ(old10->release_requested.load(), 1);
  EXPECT_EQ(audio_.channel_cursor, 10);

  // The play above left channel 10 unmarked and therefore free. Without marking all of them again,
  // the next play would take it as a free channel and never reach the rotation.
  for (int c = 0; c < kChannelCount; ++c) make_busy(c);
  set_channel_locked(audio_, 10, true);
  set_channel_locked(audio_, 11, true);
  Voice* old11 = audio_.channels[11].voice;
  play_sound_by_index(audio_, 2, kAnyFreeChannel, false);
  EXPECT_EQ(audio_.channels[11].voice, old11);
  // The rotation starts at 10, passes the locked 10 and 11 and takes 12, which is 13 when counted
  // from 1.
  EXPECT_EQ(audio_.channel_cursor, 12);
  EXPECT_EQ(audio_.last_free_channel, 13);

  // All locked: nothing plays and nothing changes.
  for (int c = 0; c < kChannelCount; ++c) set_channel_locked(audio_, c, true);
  Voice* old12 = audio_.channels[12].voice;
  play_sound_by_index(audio_, 2, kAnyFreeChannel, false);
  EXPECT_EQ(audio_.channels[12].voice, old12);
  EXPECT_EQ(audio_.last_free_channel, 13);
  EXPECT_EQ(audio_.channel_cursor, 12);
  // A channel given by number is used even when locked.
  play_sound_by_index(audio_, 2, 12, false);
  EXPECT_NE(audio_.channels[12].voice, old12);
}

TEST_F(ChannelsTest, MarkedChannelsAreBusyUntilResumedTogether) {
  play_sound_by_index(audio_, 1, 0, false);  // not marked: silent and free
  EXPECT_FALSE(is_channel_playing(audio_, 0));
  EXPECT_TRUE(audio_.channels[0].is_free());

  play_sound_by_index_marked(audio_, 1, 0, false);
  play_sound_by_index_marked(audio_, 2, 1, false);
  EXPECT_TRUE(is_channel_playing(audio_, 0));
  EXPECT_FALSE(audio_.channels[0].is_free());
  // 8 stereo frames make 16 floats.
  EXPECT_EQ(mix_block(audio_, 8), std::vector<float>(16, 0.0f));  // nothing sounds yet

  resume_marked_channels(audio_);
  EXPECT_FALSE(audio_.channels[0].marked);
  // Both start in the same block, from its first frame.
  const std::vector<float> out = mix_block(audio_, 8);
  // 0.5 + 0.25 at full gain on both sides. These values are exact in binary, so plain equality
  // works.
  EXPECT_EQ(out, std::vector<float>(16, 0.75f));
}

TEST_F(ChannelsTest, PausedChannelIsFreeAndResumesWhereItPaused) {
  play_sound_by_index_marked(audio_, 1, 0, false);
  resume_marked_channels(audio_);
  mix_block(audio_, 100);
  pause_channel(audio_, 0);
  Voice* voice = audio_.channels[0].voice;
  EXPECT_EQ(voice->get_state(), VoiceState::paused);
  EXPECT_TRUE(audio_.channels[0].is_free());
  EXPECT_FALSE(is_channel_playing(audio_, 0));
  // This second block must not move the paused voice: the cursor is still expected at 100 below,
  // not 200.
  mix_block(audio_, 100);

  // resume_marked_channels skips unmarked channels, so a paused one has to be marked first.
  mark_channel(audio_, 0);
  resume_marked_channels(audio_);
  EXPECT_EQ(voice->get_state(), VoiceState::playing);
  EXPECT_EQ(voice->cursor.load(), 100u);
}

TEST_F(ChannelsTest, LevelsConvertFromDecibels) {
  play_sound_by_index(audio_, 1, 4, false);
  Voice* voice = audio_.channels[4].voice;

  set_channel_volume(audio_, 4, -6.0);
  // 10^(-6/20) is about 0.501.
  EXPECT_NEAR(voice->gain.load(), 0.501f, 0.001f);
  set_channel_volume(audio_, 4, 1e9);  // no upper limit, but never infinite
  EXPECT_TRUE(std::isfinite(voice->gain.load()));

  set_channel_pan(audio_, 4, -6.0);
  // A negative pan leaves the left alone and lowers the right; a positive one does the reverse.
  EXPECT_EQ(voice->pan_gains().left, 1.0f);
  EXPECT_NEAR(voice->pan_gains().right, 0.501f, 0.001f);
  set_channel_pan(audio_, 4, 6.0);
  EXPECT_NEAR(voice->pan_gains().left, 0.501f, 0.001f);
  EXPECT_EQ(voice->pan_gains().right, 1.0f);

  set_channel_frequency(audio_, 4, 5.0);
  // 5 is cut to the limit of 4, and -1 below is raised to 0.
  EXPECT_EQ(voice->frequency.load(), 4.0f);
  set_channel_frequency(audio_, 4, -1.0);
  EXPECT_EQ(voice->frequency.load(), 0.0f);
  // Even at frequency 0 the step is 1, not 0.
  EXPECT_EQ(voice->step.load(), 1);

  // A new play resets the levels.
  play_sound_by_index(audio_, 1, 4, false);
  // Fetched again because the play released the voice the old pointer named.
  voice = audio_.channels[4].voice;
  EXPECT_EQ(voice->gain.load(), 1.0f);
  EXPECT_EQ(voice->frequency.load(), 1.0f);
  EXPECT_EQ(voice->resampling.load(), 0);
}

TEST_F(ChannelsTest, InvalidRequestsLeaveEverythingAsItWas) {
  play_sound_by_index_marked(audio_, 1, 2, false);
  Voice* voice = audio_.channels[2].voice;
  // Run once after all the bad requests, so a single effect from any of them shows up here.
  const auto unchanged = [&] {
    EXPECT_EQ(audio_.channels[2].voice, voice);
    EXPECT_TRUE(audio_.channels[2].marked);
    EXPECT_EQ(voice->gain.load(), 1.0f);
    EXPECT_EQ(voice->frequency.load(), 1.0f);
    EXPECT_EQ(voice->pan_gains().left, 1.0f);
    EXPECT_EQ(voice->pan_gains().right, 1.0f);
    // Still -1 because the only successful play named its channel.
    EXPECT_EQ(audio_.last_free_channel, -1);
  };

  // 0, -5 and 201 are outside the bank; 3 is within it but has no entry.
  for (int index : {0, -5, 3, 201}) play_sound_by_index(audio_, index, 2, false);
  // -1 is left out because a play takes it as a request for any free channel.
  for (int channel : {-2, 64, 1000}) play_sound_by_index(audio_, 1, channel, false);
  set_channel_volume(audio_, 2, NAN);
  set_channel_pan(audio_, 2, NAN);
  set_channel_frequency(audio_, 2, NAN);
  // Here -1 has no special meaning and is refused like 64, the first number past the end.
  for (int channel : {-1, 64}) {
    set_channel_volume(audio_, channel, -20.0);
    mark_channel(audio_, channel);
    pause_channel(audio_, channel);
    EXPECT_FALSE(is_channel_playing(audio_, channel));
  }
  unchanged();
}

TEST_F(ChannelsTest, MusicIsPlayedByNameIgnoringCase) {
  // Slot 133 is 132 + 1, the entry that answers to "music02".
  add_sample(audio_, 133, std::vector<float>(100, 0.5f));
  EXPECT_EQ(sound_index_by_name("MUSIC02"), 133);
  EXPECT_EQ(sound_index_by_name("music68"), 199);
  EXPECT_EQ(sound_index_by_name("nothing"), -1);

  // Written as the game binary writes its log, with the game's own bookkeeping lines left out.
  log_show_details(false);
  testing::internal::CaptureStdout();
  play_sound_by_name(audio_, "Music02", 60, true);
  play_sound_by_name(audio_, "", 61, false);
  const std::string log = testing::internal::GetCapturedStdout();
  log_show_details(true);
  EXPECT_EQ(log, "Load music: Music02\nLoad music: \nInvalid name: \n");
  // An ASSERT, since the following lines use the voice.
  ASSERT_NE(audio_.channels[60].voice, nullptr);
  EXPECT_TRUE(audio_.channels[60].voice->get_loop());
  EXPECT_FALSE(audio_.channels[60].marked);
  EXPECT_EQ(audio_.channels[61].voice, nullptr);

  const std::vector<std::string> names = {"Overworld", "Cave"};
  set_music_names(names);
  EXPECT_EQ(sound_index_by_name("cave"), 133);
  // "Cave" took over entry 133, so its default name no longer matches.
  EXPECT_EQ(sound_index_by_name("music02"), -1);
  // The table outlives the fixture; an empty list brings the default names back for later tests.
  set_music_names({});
}

TEST_F(ChannelsTest, StopAllReleasesEveryVoice) {
  make_busy(0);
  make_busy(63);
  // Kept before the stop, which clears the channel's pointer. It may be read only until the next
  // mixed block.
  Voice* first = audio_.channels[0].voice;
  stop_all_channels(audio_);
  EXPECT_EQ(audio_.channels[0].voice, nullptr);
  EXPECT_FALSE(audio_.channels[63].marked);
  EXPECT_EQ(first->active.load(), 0);
  EXPECT_EQ(first->release_requested.load(), 1);
  mix_block(audio_, 4);  // the mixer destroys them and frees their slots
  for (const auto& flag : audio_.sample_pool.in_use) EXPECT_EQ(flag.load(), 0);
}

}  // namespace
