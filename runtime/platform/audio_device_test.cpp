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

TEST(AudioDevice, DiskDriverRecordsTheMixOfADecodedAndAStreamedSound) {
  const std::string recording = temp_path("disk_output.raw");
  const ScopedEnv file("SDL_DISKAUDIOFILE", recording.c_str());

  WavLayout beep;
  beep.samples = nonzero_pattern(3000, 2000);
  WavLayout music;  // stereo, above the streaming threshold
  music.channels = 2;
  music.samples = nonzero_pattern(2 * 80000, 3000);
  PackWriter writer;
  writer.set_sound(0, 1, make_wav(beep));
  writer.set_sound(1, 1, make_wav(music));
  const std::string pack_path = temp_path("disk_pack.dat");
  ASSERT_TRUE(writer.write(pack_path));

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

}  // namespace
