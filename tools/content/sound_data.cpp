#include "tools/content/sound_data.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/content/pack_writer.h"

namespace {

void put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void put_id(std::vector<uint8_t>& out, const char* id) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(id[i]));
}

constexpr uint32_t kSoundKindWav = 1;
constexpr uint32_t kSoundKindOgg = 2;
constexpr int kEffectEntries = 132;
constexpr int kMusicLoopEntry = 132;
constexpr int kChimeEntry = 133;
// A room sound loop: the wind of the demo's start room (the bank's third music entry, "music03").
constexpr int kWindLoopEntry = 134;
// The music folder lists the songs by their bank names; the folder is only listed, its files are
// never read. The demo rooms' area row plays song 21, the 21st name, "music21": the bank's
// music entries from the first are named "music01" on. The final battle's room layers songs 50
// and 58 with 40 or 41 (Yeska's); the credits open with song 59 over layer 21 and go on with song
// 2 ("music02", the chime); the title layers songs 61 and 62 over its song. The folder names
// every one of the bank's 68 music entries, so no song the game asks for has an empty name.
constexpr int kDemoSongCount = 68;
constexpr int kAreaSong = 21;
constexpr int kAreaSongEntry = kMusicLoopEntry + kAreaSong - 1;
constexpr int kFinalBattleSongs[] = {40, 41, 50, 58};
constexpr int kCreditsSong = 59;

}  // namespace

std::vector<uint8_t> make_wav(const WavLayout& layout) {
  const uint16_t block_align =
      layout.block_align != 0 ? layout.block_align : static_cast<uint16_t>(layout.channels * 2);
  const uint32_t data_bytes = static_cast<uint32_t>(layout.samples.size() * 2);

  std::vector<uint8_t> format;
  put_id(format, "fmt ");
  put32(format, 16);
  put16(format, layout.format_tag);
  put16(format, layout.channels);
  put32(format, layout.sample_rate);
  put32(format, layout.sample_rate * block_align);
  put16(format, block_align);
  put16(format, layout.bits_per_sample);

  std::vector<uint8_t> data;
  put_id(data, "data");
  put32(data, layout.claimed_data_size >= 0 ? static_cast<uint32_t>(layout.claimed_data_size)
                                            : data_bytes);
  for (int16_t s : layout.samples) put16(data, static_cast<uint16_t>(s));

  std::vector<uint8_t> body;
  put_id(body, "WAVE");
  const auto append = [&body](const std::vector<uint8_t>& part) {
    body.insert(body.end(), part.begin(), part.end());
  };
  if (layout.data_before_format) {
    append(data);
    append(format);
  } else {
    append(format);
    if (layout.extra_chunk_bytes > 0) {
      put_id(body, "LIST");
      put32(body, layout.extra_chunk_bytes);
      body.insert(body.end(), layout.extra_chunk_bytes, 0x5A);
      if (layout.pad_odd_chunk && layout.extra_chunk_bytes % 2 == 1) body.push_back(0);
    }
    if (!layout.without_data) append(data);
  }

  std::vector<uint8_t> file;
  put_id(file, "RIFF");
  put32(file, static_cast<uint32_t>(body.size()));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

std::vector<int16_t> tone_samples(double frequency, uint32_t sample_rate, uint16_t channels,
                                  uint32_t frames, double amplitude) {
  std::vector<int16_t> samples;
  samples.reserve(static_cast<size_t>(frames) * channels);
  const uint32_t fade = std::min<uint32_t>(frames / 2, sample_rate / 200);  // 5 ms
  for (uint32_t i = 0; i < frames; ++i) {
    double envelope = 1.0;
    if (fade > 0 && i < fade) envelope = static_cast<double>(i) / fade;
    if (fade > 0 && frames - 1 - i < fade) envelope = static_cast<double>(frames - 1 - i) / fade;
    const double phase = 2.0 * std::numbers::pi * frequency * i / sample_rate;
    const auto value = static_cast<int16_t>(std::lround(std::sin(phase) * amplitude * envelope * 32767.0));
    for (uint16_t c = 0; c < channels; ++c) samples.push_back(value);
  }
  return samples;
}

std::vector<uint8_t> make_wav_of_size(uint32_t bytes, uint16_t channels, uint32_t sample_rate) {
  constexpr uint32_t kHeaderBytes = 44;
  WavLayout layout;
  layout.channels = channels;
  layout.sample_rate = sample_rate;
  const uint32_t data_bytes = bytes > kHeaderBytes ? bytes - kHeaderBytes : 0;
  const uint32_t whole = data_bytes / (2u * channels) * channels;
  for (uint32_t i = 0; i < whole; ++i) layout.samples.push_back(static_cast<int16_t>(i % 2000 - 1000));
  std::vector<uint8_t> wav = make_wav(layout);
  wav.resize(std::max<size_t>(bytes, wav.size()), 0);  // padding after the data chunk
  return wav;
}

const std::vector<uint8_t>& chime_ogg() {
  static const std::vector<uint8_t> bytes = {
#include "tools/content/fixtures/chime_ogg.inc"
  };
  return bytes;
}

void add_demo_sounds(PackWriter& pack, const std::vector<int>& area_songs) {
  constexpr uint32_t kEffectRate = 22050;
  for (int entry = 0; entry < kEffectEntries; ++entry) {
    // A rising scale, so that different sounds are told apart by ear.
    const double pitch = 220.0 * std::pow(2.0, (entry % 36) / 12.0);
    WavLayout blip;
    blip.sample_rate = kEffectRate;
    blip.samples = tone_samples(pitch, kEffectRate, 1, kEffectRate / 8);
    pack.set_sound(entry, kSoundKindWav, make_wav(blip));
  }

  // Four seconds of stereo at 44100 Hz: above the size that is decoded at load, so it streams.
  constexpr uint32_t kMusicRate = 44100;
  WavLayout music;
  music.channels = 2;
  music.sample_rate = kMusicRate;
  for (int note = 0; note < 8; ++note) {
    const double pitch = 261.63 * std::pow(2.0, (note * 2 % 12) / 12.0);
    const std::vector<int16_t> part = tone_samples(pitch, kMusicRate, 2, kMusicRate / 2, 0.15);
    music.samples.insert(music.samples.end(), part.begin(), part.end());
  }
  pack.set_sound(kMusicLoopEntry, kSoundKindWav, make_wav(music));
  pack.set_sound(kAreaSongEntry, kSoundKindWav, make_wav(music));
  // The areas' songs: the same tune, two seconds of it in mono at half the rate, small enough to
  // be decoded at load (a dozen streamed copies would make the pack half as large again).
  WavLayout area_music;
  area_music.channels = 1;
  area_music.sample_rate = kMusicRate / 2;
  for (int note = 0; note < 8; ++note) {
    const double pitch = 261.63 * std::pow(2.0, (note * 2 % 12) / 12.0);
    const std::vector<int16_t> part = tone_samples(pitch, kMusicRate / 2, 1, kMusicRate / 8, 0.15);
    area_music.samples.insert(area_music.samples.end(), part.begin(), part.end());
  }
  for (int song : area_songs) {
    // The chime, the wind loop and the songs above keep their entries.
    const int entry = kMusicLoopEntry + song - 1;
    if (song >= 1 && song <= kDemoSongCount && entry != kChimeEntry && entry != kWindLoopEntry && entry != kAreaSongEntry) {
      pack.set_sound(entry, kSoundKindWav, make_wav(area_music));
    }
  }
  for (int song : kFinalBattleSongs) pack.set_sound(kMusicLoopEntry + song - 1, kSoundKindWav, make_wav(music));
  pack.set_sound(kMusicLoopEntry + kCreditsSong - 1, kSoundKindWav, make_wav(music));
  pack.set_sound(kChimeEntry, kSoundKindOgg, chime_ogg());

  // Two seconds of soft low noise-like beating tones, looped by the room sound.
  WavLayout wind;
  wind.channels = 2;
  wind.sample_rate = kMusicRate;
  wind.samples = tone_samples(110.0, kMusicRate, 2, kMusicRate * 2, 0.05);
  const std::vector<int16_t> gust = tone_samples(113.0, kMusicRate, 2, kMusicRate * 2, 0.05);
  for (size_t i = 0; i < wind.samples.size(); ++i) wind.samples[i] = static_cast<int16_t>(wind.samples[i] + gust[i]);
  pack.set_sound(kWindLoopEntry, kSoundKindWav, make_wav(wind));
}

bool write_demo_music_folder(const std::string& content_dir) {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(content_dir) / "data" / "music";
  std::filesystem::create_directories(folder, ec);
  if (ec) return false;
  for (int song = 1; song <= kDemoSongCount; ++song) {
    const std::string name = (song < 10 ? "music0" : "music") + std::to_string(song);
    std::ofstream file(folder / (name + ".ogg"), std::ios::binary);
    if (!file) return false;
  }
  return true;
}
