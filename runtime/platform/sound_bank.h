#pragma once
// The sound bank: the 200 entries of the pack's sound section, read once at start-up. Short
// entries are decoded into float samples at load; long ones stay in the pack and are decoded
// while they play.

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/platform/files.h"

class AudioSystem;
class Voice;

constexpr int kSoundBankSize = 200;
// Entries above these payload sizes stream from the pack instead of being decoded at load.
// 314572 is 0.3 MiB rounded down; Ogg is denser, so it may be larger before it streams.
constexpr uint32_t kWavStreamThreshold = 314572;
constexpr uint32_t kOtherStreamThreshold = 524288;
// Decoded at load is bounded by the payload (at most 512 KiB), but an Ogg header can claim any
// length; this keeps a forged one from asking for more memory than any real sound needs
// (over six minutes of 44100 Hz stereo).
constexpr int32_t kMaxDecodedSamples = 1 << 25;

class SoundEntry {
 public:
  explicit SoundEntry(int32_t item) : index(item) {}
  virtual ~SoundEntry() = default;
  SoundEntry(const SoundEntry&) = delete;
  SoundEntry& operator=(const SoundEntry&) = delete;

  // A new voice, active and not yet playing; nullptr when its pool stayed full.
  virtual Voice* create_voice(AudioSystem& audio) = 0;

  int32_t index;
};

class Sample final : public SoundEntry {
 public:
  using SoundEntry::SoundEntry;
  ~Sample() override;
  Voice* create_voice(AudioSystem& audio) override;

  std::unique_ptr<float[]> data;
  int32_t sample_count = 0;
  uint32_t sample_rate = 0;
  int32_t channels = 0;
};

class StreamedSound final : public SoundEntry {
 public:
  StreamedSound(int32_t item, int32_t payload_type, int32_t payload_offset, uint32_t payload_size)
      : SoundEntry(item), type(payload_type), offset(payload_offset), size(payload_size) {}
  Voice* create_voice(AudioSystem& audio) override;

  int32_t type;
  int32_t offset;  // absolute pack offset of the payload
  uint32_t size;
};

class SoundBank {
 public:
  // Opens the audio device, then reads all entries of the pack's sound section; logs the time
  // it took. The game calls it once, from GameManager::init.
  static void load();
  static void load(AudioSystem& audio);

  SoundEntry* entry(int item) const {
    return item >= 0 && item < kSoundBankSize ? entries[item].get() : nullptr;
  }

  std::unique_ptr<SoundEntry> entries[kSoundBankSize];
};

// Reads the item at the file's position into bank slot `item`; leaves the file after the item.
void load_sound_entry(AudioSystem& audio, int item, FileHandle& file);
