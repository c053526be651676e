#pragma once
// Everything the game's audio is made of, in one place: the sound bank, the 64 channels, the two
// voice pools, the master volume, the output device and the stream thread. The game has one
// (audio_system()); tests build their own and drive the mixer and the stream passes by hand.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "runtime/platform/audio_device.h"
#include "runtime/platform/channels.h"
#include "runtime/platform/sound_bank.h"
#include "runtime/platform/stream_thread.h"
#include "runtime/platform/voice.h"

class AssetPack;

class AudioSystem {
 public:
  // `pack` is where stream voices read their payloads and the bank reads its entries.
  explicit AudioSystem(AssetPack& pack);
  // Closes the device if open and ends every voice still in the pools.
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Main thread.
  SoundBank bank;
  std::array<Channel, kChannelCount> channels;
  int32_t last_free_channel = -1;  // 1-based channel of the last play on the first free one
  int32_t channel_cursor = 0;      // where the reuse of busy channels goes on from
  Channel* last_played_channel = nullptr;
  double pool_wait_seconds = kPoolWaitSeconds;
  AssetPack& pack;

  // Shared with the audio device's thread and the stream thread.
  std::atomic<float> master_volume{1.0f};
  std::atomic<uint8_t> quit_requested{0};
  StreamSignal stream_signal;
  VoicePool<SampleVoice> sample_pool;
  VoicePool<StreamVoice> stream_pool;
  AudioDevice device;
};

// The game's audio system, made on first use and kept for the whole run (the device thread and
// the stream thread may still look at it while the process ends).
AudioSystem& audio_system();

// -3 dB: the level every voice is mixed at once the bank has loaded.
constexpr float kBankMasterVolume = 0.70794576f;
