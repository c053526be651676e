#include "runtime/platform/mixer.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/platform/audio_test_support.h"
#include "runtime/platform/voice.h"

namespace mixer_test {

using audio_test::add_sample;
using audio_test::mix_block;
using audio_test::TestAudio;

// A voice over hand-made floats, started, mixed into a fresh block of `frames` frames.
std::vector<float> mix_voice(SampleVoice& voice, size_t frames, float master = 1.0f) {
  std::vector<float> out(frames * 2, 0.0f);
  voice.mix(out.data(), static_cast<uint32_t>(out.size()), master);
  return out;
}

std::vector<float> frames_of(std::initializer_list<std::pair<float, float>> frames) {
  std::vector<float> out;
  for (auto [l, r] : frames) {
    out.push_back(l);
    out.push_back(r);
  }
  return out;
}

TEST(Mixer, MonoAtBankLevelIsMasterTimesSampleOnBothSides) {
  EXPECT_EQ(static_cast<float>(std::pow(10.0, -0.15)), kBankMasterVolume);
  const std::vector<float> data = {0.5f, -0.25f, 0.125f, 0.999969482421875f};
  SampleVoice voice(data.data(), 4, 44100, 1);
  voice.resume();
  const std::vector<float> out = mix_voice(voice, 4, kBankMasterVolume);
  for (size_t k = 0; k < data.size(); ++k) {
    EXPECT_EQ(out[2 * k], 0.70794576f * data[k]) << k;
    EXPECT_EQ(out[2 * k + 1], 0.70794576f * data[k]) << k;
  }
}

TEST(Mixer, BlockIsSilentWithoutVoicesAndClampsLoudSums) {
  TestAudio t;
  AudioSystem& audio = *t.audio;
  EXPECT_EQ(mix_block(audio, 64), std::vector<float>(128, 0.0f));

  const std::vector<float> full = {0.75f, -0.75f, 0.25f};
  Sample* sample = add_sample(audio, 0, full);
  for (int i = 0; i < 2; ++i) sample->create_voice(audio)->resume();
  const std::vector<float> out = mix_block(audio, 4);
  EXPECT_EQ(out, frames_of({{1.0f, 1.0f}, {-1.0f, -1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}}));
}

TEST(Mixer, DirectVoiceEndsInMidBlockAndStaysEnded) {
  const std::vector<float> data = {0.5f, 0.25f, -0.5f, -0.25f};  // two stereo frames
  SampleVoice voice(data.data(), 4, 44100, 2);
  voice.resume();
  EXPECT_EQ(mix_voice(voice, 4), frames_of({{0.5f, 0.25f}, {-0.5f, -0.25f}, {0, 0}, {0, 0}}));
  EXPECT_EQ(voice.playing.load(), 0);
  EXPECT_EQ(voice.get_state(), VoiceState::stopped);
  // Resuming an ended sound stops again at once.
  voice.resume();
  EXPECT_EQ(mix_voice(voice, 2), std::vector<float>(4, 0.0f));
}

TEST(Mixer, DirectLoopWrapsToTheStart) {
  const std::vector<float> data = {0.5f, -0.5f, 0.25f};
  SampleVoice voice(data.data(), 3, 44100, 1);
  voice.set_loop(true);
  voice.resume();
  const std::vector<float> out = mix_voice(voice, 7);
  const float expected[] = {0.5f, -0.5f, 0.25f, 0.5f, -0.5f, 0.25f, 0.5f};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(out[2 * k], expected[k]) << k;
  EXPECT_EQ(voice.playing.load(), 1);
}

TEST(Mixer, StereoAtHalfRateStepsByHalfFramesAndEndsTowardsSilence) {
  const std::vector<float> data = {0.0f, 1.0f, 0.5f, 0.0f, 1.0f, -1.0f, 0.25f, 0.5f};
  SampleVoice voice(data.data(), 8, 22050, 2);
  EXPECT_EQ(voice.step.load(), 2048);
  EXPECT_EQ(voice.resampling.load(), 1);
  voice.resume();
  const std::vector<float> out = mix_voice(voice, 10);
  // Every second output frame lies halfway between two source frames; the last one blends
  // the final frame towards silence, and the voice ends inside the block.
  EXPECT_EQ(out, frames_of({{0.0f, 1.0f}, {0.25f, 0.5f}, {0.5f, 0.0f}, {0.75f, -0.5f},
                            {1.0f, -1.0f}, {0.625f, -0.25f}, {0.25f, 0.5f}, {0.125f, 0.25f},
                            {0.0f, 0.0f}, {0.0f, 0.0f}}));
  EXPECT_EQ(voice.playing.load(), 0);
}

TEST(Mixer, ResampledLoopBlendsItsLastFrameIntoItsFirst) {
  const std::vector<float> data = {0.0f, 1.0f};
  SampleVoice voice(data.data(), 2, 22050, 1);
  voice.set_loop(true);
  voice.resume();
  const std::vector<float> out = mix_voice(voice, 9);
  const float expected[] = {0.0f, 0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 0.5f, 0.0f};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(out[2 * k], expected[k]) << k;
  EXPECT_EQ(voice.playing.load(), 1);
}

TEST(Mixer, ResamplingStepFollowsRateAndFrequency) {
  struct Case {
    uint32_t rate;
    float frequency;
    uint8_t resampling;
    int32_t step;
  };
  const Case cases[] = {
      {44100, 1.0f, 0, kFractionOne},  // native: copied sample for sample
      {22050, 1.0f, 1, 2048},
      {48000, 1.0f, 1, 4458},
      {44100, 4.0f, 1, 16384},
      {44100, 0.0f, 1, 1},                // the slowest step, never a standstill
      {12000000, 1.0f, 1, kMaxStep},     // above 255 source frames per output frame
  };
  const float data[2] = {0, 0};
  for (const Case& c : cases) {
    SampleVoice voice(data, 2, c.rate, 1);
    voice.frequency.store(c.frequency);
    voice.update_step();
    EXPECT_EQ(voice.resampling.load(), c.resampling) << c.rate << " x " << c.frequency;
    if (c.resampling) {
      EXPECT_EQ(voice.step.load(), c.step) << c.rate << " x " << c.frequency;
    }
  }
}

TEST(Mixer, FrequencyFourReadsEveryFourthFrameAndTheCappedStepStaysInBounds) {
  std::vector<float> ramp(40000);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i % 1000) / 1024.0f;

  SampleVoice fast(ramp.data(), static_cast<int32_t>(ramp.size()), 44100, 1);
  fast.frequency.store(4.0f);
  fast.update_step();
  fast.resume();
  const std::vector<float> out = mix_voice(fast, 3000);
  for (size_t k = 0; k < 3000; ++k) ASSERT_EQ(out[2 * k], ramp[4 * k]) << k;

  // 255 source frames per output frame: every round reads only what it copied (the sanitizer
  // build checks the scratch block), and the voice runs off its end within the block.
  SampleVoice capped(ramp.data(), static_cast<int32_t>(ramp.size()), 12000000, 1);
  capped.resume();
  const std::vector<float> fastest = mix_voice(capped, 1024);
  EXPECT_EQ(fastest[0], ramp[0]);
  EXPECT_EQ(fastest[2], ramp[255]);
  EXPECT_EQ(capped.playing.load(), 0);
}

TEST(Mixer, ResamplerAtItsLimitWithAFractionBeyondTheStepStopsSilently) {
  // A cursor already at the end marker with a fraction larger than the step leaves no whole
  // frame to blend; the frame count must be 0, not wrap round to a whole block of reads.
  const std::vector<float> data = {0.5f, 0.5f, 0.5f, 0.5f};
  SampleVoice voice(data.data(), 4, 10767, 1);  // step 1000
  ASSERT_EQ(voice.step.load(), 1000);
  voice.resume();
  voice.cursor.store(2);
  voice.fraction.store(3000);
  voice.stop_marker.store(2);
  EXPECT_EQ(mix_voice(voice, 256), std::vector<float>(512, 0.0f));
  EXPECT_EQ(voice.playing.load(), 0);
}

TEST(Mixer, PanGainsFollowTheBalance) {
  const float data[2] = {0, 0};
  SampleVoice voice(data, 2, 44100, 1);
  struct Case {
    float balance, left, right;
  };
  for (const Case& c : {Case{0.0f, 1.0f, 1.0f}, Case{-1.0f, 1.0f, 0.0f}, Case{0.5f, 0.5f, 1.0f},
                        Case{-3.0f, 1.0f, 0.0f}, Case{NAN, 1.0f, 1.0f}}) {
    voice.set_pan(c.balance);
    EXPECT_EQ(voice.pan_gains().left, c.left) << c.balance;
    EXPECT_EQ(voice.pan_gains().right, c.right) << c.balance;
  }
}

TEST(Mixer, VoicesThatCannotPlayAreRejectedAtCreation) {
  const float data[4] = {0.5f, 0.5f, 0.5f, 0.5f};
  struct Case {
    int32_t count;
    int32_t channels;
  };
  for (const Case& c : {Case{4, 0}, Case{4, 3}, Case{0, 1}, Case{1, 2}}) {
    SampleVoice voice(data, c.count, 44100, c.channels);
    voice.set_loop(true);
    voice.resume();
    EXPECT_FALSE(voice.playable());
    EXPECT_EQ(voice.get_state(), VoiceState::stopped);
    EXPECT_EQ(mix_voice(voice, 8), std::vector<float>(16, 0.0f));
    EXPECT_EQ(voice.get_position(), 0.0);
    voice.set_position(1.0);  // no division by a zero length
    EXPECT_EQ(voice.get_position(), 0.0);
  }
}

TEST(Mixer, BusyStreamsAndReleasedVoicesAreNotMixed) {
  TestAudio t;
  AudioSystem& audio = *t.audio;
  const std::vector<float> ones = {0.5f, 0.5f, 0.5f, 0.5f};
  Sample* sample = add_sample(audio, 0, ones);

  Voice* released = sample->create_voice(audio);
  released->resume();
  released->release_requested.exchange(1);
  Voice* busy = sample->create_voice(audio);
  busy->resume();
  busy->busy.exchange(1);

  EXPECT_EQ(mix_block(audio, 4), std::vector<float>(8, 0.0f));
  // The released voice was destroyed by the mixer and its slot given back.
  EXPECT_EQ(audio.sample_pool.in_use[0].load(), 0);
  EXPECT_EQ(audio.sample_pool.in_use[1].load(), 1);
  busy->busy.exchange(0);
  EXPECT_EQ(mix_block(audio, 1), std::vector<float>(2, 0.5f));
}

TEST(Mixer, PositionReportsSecondsAndTheEndOfAFinishedSound) {
  std::vector<float> data(44100 * 2, 0.25f);  // one second of stereo
  SampleVoice voice(data.data(), static_cast<int32_t>(data.size()), 44100, 2);
  voice.resume();
  mix_voice(voice, 22050);
  EXPECT_DOUBLE_EQ(voice.get_position(), 0.5);
  mix_voice(voice, 30000);
  EXPECT_EQ(voice.playing.load(), 0);
  EXPECT_DOUBLE_EQ(voice.get_position(), 1.0);

  voice.set_position(0.25);  // the mixer moves there at its next block
  EXPECT_DOUBLE_EQ(voice.get_position(), 0.25);
  voice.resume();
  const std::vector<float> out = mix_voice(voice, 2);
  EXPECT_EQ(out[0], 0.25f);
  EXPECT_EQ(voice.cursor.load(), 44100u / 4 * 2 + 4);
}

}  // namespace
