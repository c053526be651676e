#include "runtime/platform/audio_device.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/platform/audio_test_support.h"
#include "tools/content/pack_writer.h"
#include "tools/content/sound_data.h"

namespace audio_device_test {

using audio_test::read_file;
using audio_test::temp_path;
using audio_test::TestAudio;

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (had_) {
      setenv(name_, old_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

TEST(AudioDevice, BackendsEndWithTheNullBackendAndHonourTheUsersChoice) {
  {
    const ScopedEnv env("SDL_AUDIODRIVER", "disk");
    EXPECT_EQ(audio_backends(), (std::vector<std::string>{"disk", "dummy"}));
  }
  {
    const ScopedEnv env("SDL_AUDIODRIVER", nullptr);
    const std::vector<std::string> backends = audio_backends();
    ASSERT_FALSE(backends.empty());
    EXPECT_EQ(backends.back(), "dummy");
    const std::vector<std::string> order = {"pipewire", "pulseaudio", "alsa", "dummy"};
    size_t next = 0;
    for (const std::string& name : backends) {
      while (next < order.size() && order[next] != name) ++next;
      EXPECT_LT(next, order.size()) << name << " out of order or unexpected";
    }
  }
}

TEST(AudioDevice, FailingBackendsAreSkippedAndTheNextOneOpens) {
  TestAudio t;
  testing::internal::CaptureStdout();
  const bool opened = open_audio_device(*t.audio, {"no-such-driver", "dummy"});
  const std::string log = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(opened) << log;
  EXPECT_EQ(log.rfind("Opening audio device\nAudio: ", 0), 0u) << log;
  EXPECT_NE(log.find("\nSkipping no-such-driver\nFound backend: dummy\n"
                     "Audio init: 5 2 44100 0 0 2 44100 5 5 2 44100 "),
            std::string::npos)
      << log;
  EXPECT_EQ(t.audio->device.backend, "dummy");
  EXPECT_TRUE(t.audio->device.started.load());
  close_audio(*t.audio);
  EXPECT_EQ(t.audio->device.id, 0u);

  testing::internal::CaptureStdout();
  EXPECT_FALSE(open_audio_device(*t.audio, {"no-such-driver"}));
  const std::string failed = testing::internal::GetCapturedStdout();
  EXPECT_NE(failed.find("Skipping no-such-driver\nDid not find backend\n"), std::string::npos)
      << failed;
}

std::vector<int16_t> nonzero_pattern(size_t n, int spread) {
  std::vector<int16_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<int16_t>(500 + (i * 13) % spread);
  return v;
}

// Waits (polling; generous bound, nothing asserted about time) until the channel has finished.
bool wait_until_silent(AudioSystem& audio, int channel) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (is_channel_playing(audio, channel)) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// Checks `expected` (interleaved, as 16-bit values) against the output from the first non-zero
// frame at or after `from`; returns the index after the match.
size_t expect_sound_at(const std::vector<float>& out, size_t from,
                       const std::vector<int16_t>& expected, int channels) {
  while (from < out.size() && out[from] == 0.0f) ++from;
  from -= from % 2;
  const size_t frames = expected.size() / channels;
  EXPECT_LE(from + 2 * frames, out.size());
  if (from + 2 * frames > out.size()) return out.size();
  for (size_t k = 0; k < frames; ++k) {
    const float left = kBankMasterVolume * (expected[k * channels] * kSampleScale);
    const float right = kBankMasterVolume * (expected[k * channels + channels - 1] * kSampleScale);
    if (out[from + 2 * k] != left || out[from + 2 * k + 1] != right) {
      ADD_FAILURE() << "frame " << k << ": " << out[from + 2 * k] << ", " << out[from + 2 * k + 1]
                    << " instead of " << left << ", " << right;
      break;
    }
  }
  return from + 2 * frames;
}

// A pack of two sounds: item 1 a mono beep of 3000 frames, decoded at load; item 2 stereo music
// of 80000 frames, above the streaming threshold.
struct BeepAndMusic {
  WavLayout beep;
  WavLayout music;
  std::string pack_path;
  explicit BeepAndMusic(const std::string& name) : pack_path(temp_path(name)) {
    beep.samples = nonzero_pattern(3000, 2000);
    music.channels = 2;
    music.samples = nonzero_pattern(2 * 80000, 3000);
    PackWriter writer;
    writer.set_sound(0, 1, make_wav(beep));
    writer.set_sound(1, 1, make_wav(music));
    written = writer.write(pack_path);
  }
  bool written = false;
};

TEST(AudioDevice, DiskDriverRecordsTheMixOfADecodedAndAStreamedSound) {
  const std::string recording = temp_path("disk_output.raw");
  const ScopedEnv file("SDL_DISKAUDIOFILE", recording.c_str());
  const BeepAndMusic sounds("disk_pack.dat");
  ASSERT_TRUE(sounds.written);
  const WavLayout& beep = sounds.beep;
  const WavLayout& music = sounds.music;
  const std::string& pack_path = sounds.pack_path;

  TestAudio t(pack_path);
  AudioSystem& audio = *t.audio;
  ASSERT_TRUE(open_audio_device(audio, {"disk"}));
  SoundBank::load(audio);
  ASSERT_NE(dynamic_cast<StreamedSound*>(audio.bank.entry(1)), nullptr);

  play_sound_by_index_marked(audio, 1, kAnyFreeChannel, false);
  resume_marked_channels(audio);
  ASSERT_TRUE(wait_until_silent(audio, 0));
  play_sound_by_index_marked(audio, 2, 5, false);
  resume_marked_channels(audio);
  ASSERT_TRUE(wait_until_silent(audio, 5));
  close_audio(audio);

  const std::vector<uint8_t> bytes = read_file(recording);
  std::vector<float> out(bytes.size() / sizeof(float));
  std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
  const size_t after_beep = expect_sound_at(out, 0, beep.samples, 1);
  expect_sound_at(out, after_beep, music.samples, 2);
  std::remove(recording.c_str());
  std::remove(pack_path.c_str());
}

// Counted in passes, the sound goes on only as the passes mix it, whatever the device's clock
// does: a beep of 3000 frames still plays after 200 ms with no pass, after four passes at 60 a
// second (735 frames each), and has ended with the fifth; a streamed sound of 80000 frames (1.81 s,
// 109 passes) plays on through 100 passes and has ended by 115, with no stream thread. The device
// plays what the passes mixed.
TEST(AudioDevice, CountedInPassesTheSoundGoesOnOnlyAsThePassesMixIt) {
  const std::string recording = temp_path("pass_output.raw");
  const ScopedEnv file("SDL_DISKAUDIOFILE", recording.c_str());
  const BeepAndMusic sounds("pass_pack.dat");
  ASSERT_TRUE(sounds.written);

  TestAudio t(sounds.pack_path);
  AudioSystem& audio = *t.audio;
  ASSERT_TRUE(open_audio_device(audio, {"disk"}));
  SoundBank::load(audio);
  clock_audio_by_passes(audio);
  EXPECT_EQ(audio.device.stream_thread, nullptr);

  play_sound_by_index_marked(audio, 1, 3, false);
  resume_marked_channels(audio);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(is_channel_playing(audio, 3)) << "no pass has mixed it";
  // The five passes go to the device together, so that it plays them without a gap.
  SDL_LockAudioDevice(audio.device.id);
  for (int pass = 0; pass < 4; ++pass) mix_audio_pass(audio, 60);
  EXPECT_TRUE(is_channel_playing(audio, 3)) << "60 frames to go";
  mix_audio_pass(audio, 60);
  EXPECT_FALSE(is_channel_playing(audio, 3));
  SDL_UnlockAudioDevice(audio.device.id);
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (bool queued = true; queued && std::chrono::steady_clock::now() < give_up;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    SDL_LockAudioDevice(audio.device.id);
    queued = audio.device.queue_size > 0;
    SDL_UnlockAudioDevice(audio.device.id);
  }

  play_sound_by_index_marked(audio, 2, 5, false);
  resume_marked_channels(audio);
  for (int pass = 0; pass < 100; ++pass) mix_audio_pass(audio, 60);
  EXPECT_TRUE(is_channel_playing(audio, 5)) << "nine passes to go";
  for (int pass = 0; pass < 15; ++pass) mix_audio_pass(audio, 60);
  EXPECT_FALSE(is_channel_playing(audio, 5));
  close_audio(audio);

  const std::vector<uint8_t> bytes = read_file(recording);
  std::vector<float> out(bytes.size() / sizeof(float));
  std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
  expect_sound_at(out, 0, sounds.beep.samples, 1);
}

}  // namespace
