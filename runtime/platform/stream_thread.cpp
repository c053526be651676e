/*
 * The thread's loop makes a pass over the stream pool and then waits for a broadcast or the
 * timeout, until quit_requested is set. While the device has not started it only sleeps and leaves
 * the pool alone.
 */
#include "runtime/platform/stream_thread.h"

#include <chrono>

#include "runtime/platform/audio_system.h"
#include "runtime/platform/platform.h"

void StreamSignal::broadcast() {
  { const std::lock_guard<std::mutex> lock(mutex_); }
  condition_.notify_all();
}

void StreamSignal::wait(int milliseconds) {
  std::unique_lock<std::mutex> lock(mutex_);
  // There is no condition to recheck: an early wake-up merely brings the next pass forward.
  condition_.wait_for(lock, std::chrono::milliseconds(milliseconds));
}

void run_stream_pass(AudioSystem& audio) {
  auto& pool = audio.stream_pool;
  for (int slot = 0; slot < VoicePool<StreamVoice>::kSlots; ++slot) {
    if (!pool.live(slot)) continue;
    StreamVoice* voice = pool.voice(slot);
    // The exchange takes the request and clears it in one step; a destroyed voice is not touched
    // again in this pass.
    if (voice->destroy_requested.exchange(0) == 1) {
      pool.destroy(slot);
    } else if (voice->active.load() != 0) {
      voice->update();
    }
  }
}

int stream_thread_main(void* audio_system) {
  auto& audio = *static_cast<AudioSystem*>(audio_system);
  constexpr double kIdleSeconds = 0.125;
  while (audio.quit_requested.load() == 0) {
    if (!audio.device.started.load()) {
      platform_sleep(kIdleSeconds);
      continue;
    }
    run_stream_pass(audio);
    audio.stream_signal.wait(kStreamWaitMilliseconds);
  }
  return 1;
}
