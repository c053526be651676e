#include "runtime/platform/voice.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/platform/audio_test_support.h"
#include "runtime/platform/stream_thread.h"
#include "tools/content/sound_data.h"

namespace voice_test {

using audio_test::add_sample;
using audio_test::mix_block;
using audio_test::temp_path;
using audio_test::TestAudio;
using audio_test::write_file;

constexpr int32_t kPayloadOffset = 100;

// A pack-like file holding one WAV payload at kPayloadOffset, and a stream voice over it, driven
// by hand: mixer blocks and stream passes alternate as the two threads would.
class StreamVoiceTest : public testing::Test {
 protected:
  StreamVoice* make_stream(const std::vector<int16_t>& samples, uint16_t channels = 1,
                           size_t cut_file_to = 0) {
    WavLayout layout;
    layout.channels = channels;
    layout.samples = samples;
    const std::vector<uint8_t> wav = make_wav(layout);
    std::vector<uint8_t> file(kPayloadOffset, 0xEE);
    file.insert(file.end(), wav.begin(), wav.end());
    if (cut_file_to > 0) file.resize(cut_file_to);
    write_file(t_.pack.path(), file);
    auto* entry = new StreamedSound(0, 1, kPayloadOffset, static_cast<uint32_t>(wav.size()));
    t_.audio->bank.entries[0].reset(entry);
    return static_cast<StreamVoice*>(entry->create_voice(*t_.audio));
  }

  StreamVoice* make_stream_of(int32_t type, const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> file(kPayloadOffset, 0xEE);
    file.insert(file.end(), payload.begin(), payload.end());
    file.insert(file.end(), 500, 0x4F);  // the next entry
    write_file(t_.pack.path(), file);
    auto* entry = new StreamedSound(0, type, kPayloadOffset, static_cast<uint32_t>(payload.size()));
    t_.audio->bank.entries[0].reset(entry);
    return static_cast<StreamVoice*>(entry->create_voice(*t_.audio));
  }

  // Mixes `frames` frames in blocks of 1024, with a stream pass before every block; returns the
  // left side.
  std::vector<float> play(size_t frames) {
    std::vector<float> left;
    while (left.size() < frames) {
      run_stream_pass(*t_.audio);
      const std::vector<float> block = mix_block(*t_.audio, 1024);
      for (size_t k = 0; k < block.size(); k += 2) left.push_back(block[k]);
    }
    left.resize(frames);
    return left;
  }

  TestAudio t_{temp_path("stream_pack.dat")};
};

std::vector<int16_t> pattern(size_t n) {
  std::vector<int16_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<int16_t>(1 + (i * 7) % 3000);
  return v;
}

TEST_F(StreamVoiceTest, RingBufferSizeFollowsRateAndChannels) {
  StreamVoice* stereo = make_stream(pattern(1000), 2);
  EXPECT_EQ(stereo->segment_samples(), 29400u);
  EXPECT_EQ(stereo->data_end, 88200u);
  EXPECT_EQ(stereo->length, 1000u);
}

TEST_F(StreamVoiceTest, NonLoopingStreamStopsExactlyAtItsEnd) {
  const std::vector<int16_t> sound = pattern(20000);  // ends inside segment 1
  StreamVoice* voice = make_stream(sound);
  voice->resume();
  EXPECT_EQ(voice->get_state(), VoiceState::playing);
  const std::vector<float> out = play(24000);
  for (size_t i = 0; i < sound.size(); ++i) ASSERT_EQ(out[i], sound[i] * kSampleScale) << i;
  for (size_t i = sound.size(); i < out.size(); ++i) ASSERT_EQ(out[i], 0.0f) << i;
  EXPECT_EQ(voice->stop_marker.load(), 20000);
  EXPECT_EQ(voice->running.load(), 0);
  EXPECT_EQ(voice->get_state(), VoiceState::stopped);
  EXPECT_DOUBLE_EQ(voice->get_position(), 20000.0 / 44100.0);

  // Resuming an ended stream rebuilds from where the decoder stands: silence, and it stops.
  voice->resume();
  EXPECT_EQ(play(2048), std::vector<float>(2048, 0.0f));
  EXPECT_EQ(voice->get_state(), VoiceState::stopped);
}

TEST_F(StreamVoiceTest, LoopingStreamRefillsBehindTheCursorAndRestartsMidSegment) {
  const std::vector<int16_t> sound = pattern(20000);
  StreamVoice* voice = make_stream(sound);
  voice->set_loop(true);
  voice->resume();
  const std::vector<float> out = play(100000);  // five times round the sound, many ring laps
  for (size_t i = 0; i < out.size(); ++i) {
    ASSERT_EQ(out[i], sound[i % sound.size()] * kSampleScale) << i;
  }
  EXPECT_EQ(voice->get_state(), VoiceState::playing);
}

// The mixer reads a segment only after the stream thread has published it. When the stream
// falls behind, the voice waits in silence at the first segment not refilled yet (its position
// stands still) and goes on from there: nothing is replayed and nothing is skipped.
TEST_F(StreamVoiceTest, AStreamThatFallsBehindWaitsInSilenceAndLosesNothing) {
  const std::vector<int16_t> sound = pattern(60000);
  StreamVoice* voice = make_stream(sound);
  voice->resume();
  run_stream_pass(*t_.audio);  // primes the ring: three segments, 44100 samples
  std::vector<float> out;
  for (int block = 0; block < 50; ++block) {  // 51200 frames with no refill in between
    const std::vector<float> mixed = mix_block(*t_.audio, 1024);
    for (size_t k = 0; k < mixed.size(); k += 2) out.push_back(mixed[k]);
  }
  for (size_t i = 0; i < 44100; ++i) ASSERT_EQ(out[i], sound[i] * kSampleScale) << i;
  for (size_t i = 44100; i < out.size(); ++i) ASSERT_EQ(out[i], 0.0f) << i;
  EXPECT_EQ(voice->get_state(), VoiceState::playing);
  EXPECT_DOUBLE_EQ(voice->get_position(), 1.0);

  const std::vector<float> after = play(15900);
  for (size_t i = 0; i < after.size(); ++i) ASSERT_EQ(after[i], sound[44100 + i] * kSampleScale) << i;
}

// The same through the resampler: a 22050 Hz stream stops before the first frame it cannot
// blend towards, and then plays on exactly as the same sound decoded at load does.
TEST_F(StreamVoiceTest, AResampledStreamThatFallsBehindWaitsInSilenceAndLosesNothing) {
  WavLayout layout;
  layout.sample_rate = 22050;
  layout.samples = pattern(30000);
  std::vector<float> decoded(layout.samples.size());
  for (size_t i = 0; i < decoded.size(); ++i) decoded[i] = layout.samples[i] * kSampleScale;
  SampleVoice reference(decoded.data(), static_cast<int32_t>(decoded.size()), 22050, 1);
  reference.resume();
  std::vector<float> expected(2 * 70000, 0.0f);
  reference.mix(expected.data(), static_cast<uint32_t>(expected.size()), 1.0f);

  StreamVoice* voice = make_stream_of(1, make_wav(layout));
  voice->resume();
  run_stream_pass(*t_.audio);  // primes the ring: 22050 samples, about 44100 frames of output
  std::vector<float> out;
  for (int block = 0; block < 50; ++block) {
    const std::vector<float> mixed = mix_block(*t_.audio, 1024);
    for (size_t k = 0; k < mixed.size(); k += 2) out.push_back(mixed[k]);
  }
  const size_t waited_at = static_cast<size_t>(std::find(out.begin(), out.end(), 0.0f) - out.begin());
  EXPECT_GT(waited_at, 44000u);
  EXPECT_LT(waited_at, 44100u);
  for (size_t i = 0; i < waited_at; ++i) ASSERT_EQ(out[i], expected[2 * i]) << i;
  for (size_t i = waited_at; i < out.size(); ++i) ASSERT_EQ(out[i], 0.0f) << i;

  const std::vector<float> after = play(10000);
  for (size_t i = 0; i < after.size(); ++i) ASSERT_EQ(after[i], expected[2 * (waited_at + i)]) << i;
}

TEST_F(StreamVoiceTest, PauseKeepsTheBufferAndSeekRestartsPlaying) {
  const std::vector<int16_t> sound = pattern(40000);
  StreamVoice* voice = make_stream(sound);
  voice->resume();
  play(1000);
  voice->paused.exchange(1);
  EXPECT_EQ(voice->get_state(), VoiceState::paused);
  EXPECT_EQ(play(500), std::vector<float>(500, 0.0f));
  voice->resume();  // goes on where it stood, no rebuild
  EXPECT_EQ(voice->restart_requested.load(), 0);
  EXPECT_EQ(play(1)[0], sound[1024] * kSampleScale);

  voice->paused.exchange(1);
  voice->set_position(0.5);
  EXPECT_EQ(voice->seek_pending.load(), 1);
  const std::vector<float> after = play(10);
  EXPECT_EQ(voice->get_state(), VoiceState::playing);
  EXPECT_EQ(voice->seek_pending.load(), 0);
  EXPECT_EQ(after[0], sound[22050] * kSampleScale);
}

TEST_F(StreamVoiceTest, LoopingStreamThatDecodesNothingAfterRewindStopsWithSilence) {
  // The entry claims 20000 samples but the file ends inside its header: every read gives
  // nothing, before and after a rewind.
  StreamVoice* voice = make_stream(pattern(20000), 1, kPayloadOffset + 44);
  ASSERT_TRUE(voice->playable());
  voice->set_loop(true);
  voice->resume();
  EXPECT_EQ(play(4096), std::vector<float>(4096, 0.0f));
  EXPECT_EQ(voice->stop_marker.load(), 0);
  EXPECT_EQ(voice->get_state(), VoiceState::stopped);
}

TEST_F(StreamVoiceTest, OggStreamPlaysExactlyLikeTheSameSoundDecodedAtLoad) {
  const std::vector<uint8_t>& ogg = chime_ogg();
  OggDecoder decoder(ogg.data(), ogg.size());
  std::vector<int16_t> pcm(decoder.sample_count);
  pcm.resize(decoder.read(pcm.data(), decoder.sample_count));
  std::vector<float> decoded(pcm.size());
  for (size_t i = 0; i < pcm.size(); ++i) decoded[i] = pcm[i] * kSampleScale;
  SampleVoice reference(decoded.data(), static_cast<int32_t>(decoded.size()), 22050, 2);
  reference.resume();
  std::vector<float> expected(2 * 16384, 0.0f);
  reference.mix(expected.data(), static_cast<uint32_t>(expected.size()), 1.0f);

  StreamVoice* voice = make_stream_of(2, ogg);
  ASSERT_TRUE(voice->playable());
  voice->resume();
  std::vector<float> out;
  while (out.size() < expected.size()) {
    run_stream_pass(*t_.audio);
    const std::vector<float> block = mix_block(*t_.audio, 1024);
    out.insert(out.end(), block.begin(), block.end());
  }
  EXPECT_EQ(out, expected);
  EXPECT_EQ(voice->get_state(), VoiceState::stopped);
}

TEST_F(StreamVoiceTest, UnreadableEntryGivesASilentEndedVoice) {
  write_file(t_.pack.path(), std::vector<uint8_t>(300, 0));
  auto* entry = new StreamedSound(0, 2, kPayloadOffset, 100);
  t_.audio->bank.entries[0].reset(entry);
  testing::internal::CaptureStdout();
  Voice* voice = entry->create_voice(*t_.audio);
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_NE(log.find("Could not load sound\n"), std::string::npos) << log;
  ASSERT_NE(voice, nullptr);
  voice->resume();
  run_stream_pass(*t_.audio);
  EXPECT_EQ(voice->get_state(), VoiceState::stopped);
  EXPECT_EQ(voice->get_position(), 0.0);
}

TEST_F(StreamVoiceTest, ReleasedStreamIsHandedOverThenDestroyedByTheStreamPass) {
  StreamVoice* voice = make_stream(pattern(1000));
  voice->resume();
  play(10);
  voice->stop();
  voice->active.exchange(0);
  voice->release_requested.exchange(1);
  mix_block(*t_.audio, 16);
  EXPECT_EQ(voice->destroy_requested.load(), 1);
  EXPECT_EQ(t_.audio->stream_pool.in_use[0].load(), 1);  // not the mixer's to destroy
  run_stream_pass(*t_.audio);
  EXPECT_EQ(t_.audio->stream_pool.in_use[0].load(), 0);
}

TEST(VoicePool, FullPoolWaitsThenGivesUpAndTakesASlotThatFrees) {
  TestAudio t;
  AudioSystem& audio = *t.audio;
  Sample* sample = add_sample(audio, 0, {0.5f});
  for (auto& flag : audio.sample_pool.in_use) flag.store(kSlotReserved);  // taken, none freed

  testing::internal::CaptureStdout();
  EXPECT_EQ(sample->create_voice(audio), nullptr);
  audio.channels[5].play(audio, sample, false);
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_EQ(log,
            "Could not allocate sound, waiting for deallocation...\n"
            "Could not allocate sound, waiting for deallocation...\n"
            "Ignored play\n");
  EXPECT_EQ(audio.channels[5].voice, nullptr);

  // A slot that frees while play waits is taken.
  audio.pool_wait_seconds = 30.0;
  std::thread mixer([&audio] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    audio.sample_pool.in_use[7].store(kSlotFree);
  });
  testing::internal::CaptureStdout();
  Voice* voice = sample->create_voice(audio);
  testing::internal::GetCapturedStdout();
  mixer.join();
  EXPECT_EQ(voice, audio.sample_pool.voice(7));
  EXPECT_TRUE(audio.sample_pool.live(7));
  EXPECT_FALSE(audio.sample_pool.live(8));  // reserved slots are never mixed
}

}  // namespace
