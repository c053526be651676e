#include "runtime/platform/audio_system.h"

#include "runtime/platform/pack.h"

AudioSystem::AudioSystem(AssetPack& asset_pack) : pack(asset_pack) {}

AudioSystem::~AudioSystem() {
  if (device.id != 0 || device.stream_thread != nullptr) close_audio(*this);
  // With the device and the stream thread gone, what is left in the pools is ours to end.
  for (int slot = 0; slot < VoicePool<SampleVoice>::kSlots; ++slot) {
    if (sample_pool.live(slot)) sample_pool.destroy(slot);
  }
  for (int slot = 0; slot < VoicePool<StreamVoice>::kSlots; ++slot) {
    if (stream_pool.live(slot)) stream_pool.destroy(slot);
  }
}

AudioSystem& audio_system() {
  // Never destroyed: the device and stream threads may still read it while the process ends.
  static AudioSystem* const audio = new AudioSystem(asset_pack());
  return *audio;
}
