/*
 * Fills the sound bank from the pack and turns its entries into voices. SoundBank::load seeks to
 * each item and hands the open file to load_sound_entry, which either records where a long payload
 * lies or decodes a short one into floats through decode_sample. Later, create_voice takes a voice
 * from the sample pool or the stream pool, depending on which kind of entry was stored.
 */
#include "runtime/platform/sound_bank.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "runtime/platform/audio_device.h"
#include "runtime/platform/audio_system.h"
#include "runtime/platform/log.h"
#include "runtime/platform/pack.h"
#include "runtime/platform/platform.h"

namespace {

// On a short read the value keeps what the caller put there, so callers must initialise it or
// handle the failure.
bool read_u32(FileHandle& file, uint32_t& value) {
  uint8_t b[4];
  if (file.read(b, 4) != 4) return false;
  value = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
          (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
  return true;
}

// The comparison is strict: a WAV of 314572 bytes is decoded at load, one of 314573 streams.
bool streams_from_pack(uint32_t type, uint32_t size) {
  return type == static_cast<uint32_t>(SoundFormat::wav) ? size > kWavStreamThreshold
                                                         : size > kOtherStreamThreshold;
}

// Decodes a whole payload into the sample. A payload that cannot be decoded leaves the sample
// empty, which plays as silence.
void decode_sample(Sample& sample, const uint8_t* payload, int32_t type, uint32_t size) {
  const std::unique_ptr<SoundDecoder> decoder = open_memory_decoder(payload, type, size);
  if (decoder == nullptr || !decoder->valid) {
    log_write_cstring("Could not load sound");
    log_write_char('\n');
    return;
  }
  sample.channels = decoder->channels;
  sample.sample_rate = decoder->sample_rate;
  // Counts single values across all channels, so three stereo frames are 6. The clamp also turns a
  // negative count into 0, which leads to the chunked read below.
  const int32_t wanted = std::clamp(decoder->sample_count, 0, kMaxDecodedSamples);
  std::vector<int16_t> pcm(static_cast<size_t>(wanted));
  int32_t got = std::clamp(decoder->read(pcm.data(), wanted), 0, wanted);
  if (wanted == 0) {
    // The Ogg decoder finds the length from the last page; with bytes after the stream it may
    // find none. Then read until the decoder runs dry.
    constexpr int32_t kChunk = 1 << 16;
    while (got < kMaxDecodedSamples) {
      // The last chunk shrinks so that the total cannot pass kMaxDecodedSamples.
      const int32_t room = std::min(kChunk, kMaxDecodedSamples - got);
      pcm.resize(static_cast<size_t>(got) + room);
      const int32_t n = decoder->read(pcm.data() + got, room);
      if (n <= 0) break;
      got += std::min(n, room);
    }
  }
  sample.data = std::make_unique<float[]>(static_cast<size_t>(got));
  for (int32_t i = 0; i < got; ++i) sample.data[i] = pcm[i] * kSampleScale;
  sample.sample_count = got;
}

}  // namespace

Sample::~Sample() {
  log_write_cstring("Cannot destroy sample");
  log_write_char('\n');
}

Voice* Sample::create_voice(AudioSystem& audio) {
  return audio.sample_pool.create(audio.pool_wait_seconds, data.get(), sample_count, sample_rate,
                                  channels);
}

Voice* StreamedSound::create_voice(AudioSystem& audio) {
  return audio.stream_pool.create(audio.pool_wait_seconds, audio, offset, type, size);
}

void load_sound_entry(AudioSystem& audio, int item, FileHandle& file) {
  if (item < 0 || item >= kSoundBankSize) return;
  uint32_t type = 0;
  // An empty entry has no size field, so returning here leaves the file just after its four-byte
  // type.
  if (!read_u32(file, type) || type == static_cast<uint32_t>(SoundFormat::empty)) return;
  uint32_t size = 0;
  if (!read_u32(file, size)) size = 0;
  // Taken after both fields, so a streamed entry knows where its payload starts.
  const int64_t payload = file.tell();

  if (streams_from_pack(type, size)) {
    audio.bank.entries[item] = std::make_unique<StreamedSound>(
        item, static_cast<int32_t>(type), static_cast<int32_t>(payload), size);
  } else {
    // At most 512 KiB by the thresholds above; a pack cut short gives fewer bytes.
    std::vector<uint8_t> bytes(size);
    const size_t got = file.read(bytes.data(), size);
    auto sample = std::make_unique<Sample>(item);
    // Passes the byte count actually read, not the claimed size, so the decoder sees only bytes
    // that came from the file.
    decode_sample(*sample, bytes.data(), static_cast<int32_t>(type), static_cast<uint32_t>(got));
    audio.bank.entries[item] = std::move(sample);
  }
  // Streaming reads no payload and a short file reads less than size, so the position is set
  // explicitly.
  file.seek(payload + size, 0);
}

void SoundBank::load(AudioSystem& audio) {
  // The power is about 0.708, which is 3 dB below full volume.
  audio.master_volume.exchange(std::clamp(static_cast<float>(std::pow(10.0, -0.15)), 0.0f, 1.0f));
  const double start = platform_get_time();
  FileHandle file;
  audio.pack.open(file);
  for (int item = 0; item < kSoundBankSize; ++item) {
    // An item the pack cannot seek to leaves its slot as it was.
    if (!audio.pack.seek(file, item, kAssetSound)) continue;
    load_sound_entry(audio, item, file);
  }
  log_write_cstring("Sound bank took ");
  log_write_double(platform_get_time() - start);
  log_write_char('\n');
  reset_channels(audio);
  file.close();
}

void SoundBank::load() {
  // The device is opened before audio_system() is used.
  open_audio_device();
  load(audio_system());
}
