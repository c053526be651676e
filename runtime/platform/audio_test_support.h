#pragma once
// Shared pieces of the audio tests: temporary files, a test audio system over a pack of its own,
// and hand-made samples.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/platform/audio_system.h"
#include "runtime/platform/mixer.h"
#include "runtime/platform/pack.h"

namespace audio_test {

// A file name of this process in the temporary folder; every name handed out is removed when
// the test binary ends, so runs leave nothing behind.
inline std::string temp_path(const std::string& name) {
  struct Removal {
    std::set<std::string> paths;
    ~Removal() {
      for (const std::string& path : paths) std::remove(path.c_str());
    }
  };
  static Removal removal;
  std::string path = testing::TempDir() + "qv_audio_" + std::to_string(getpid()) + "_" + name;
  removal.paths.insert(path);
  return path;
}

inline void write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An audio system with no device, reading its pack (for stream voices) from `pack_path`.
struct TestAudio {
  explicit TestAudio(const std::string& pack_path = temp_path("absent.dat"))
      : pack(pack_path), audio(std::make_unique<AudioSystem>(pack)) {
    audio->pool_wait_seconds = 0.05;
  }
  AssetPack pack;
  std::unique_ptr<AudioSystem> audio;
};

// Puts a decoded sample with these floats into bank slot `item` and returns it.
inline Sample* add_sample(AudioSystem& audio, int item, const std::vector<float>& samples,
                          uint32_t rate = 44100, int32_t channels = 1) {
  auto sample = std::make_unique<Sample>(item);
  sample->data = std::make_unique<float[]>(samples.size());
  std::copy(samples.begin(), samples.end(), sample->data.get());
  sample->sample_count = static_cast<int32_t>(samples.size());
  sample->sample_rate = rate;
  sample->channels = channels;
  Sample* raw = sample.get();
  audio.bank.entries[item] = std::move(sample);
  return raw;
}

inline std::vector<float> mix_block(AudioSystem& audio, size_t frames) {
  std::vector<float> out(frames * 2);
  mix_audio(audio, out.data(), out.size() * sizeof(float));
  return out;
}

}  // namespace audio_test
