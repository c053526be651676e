#pragma once
// The "Stream thread": refills the ring buffers of streamed voices, carries out their seeks and
// restarts, and destroys the stream voices the mixer hands over. It wakes when a stream voice is
// started, seeked or released, and otherwise every 125 ms, which is well inside the second of
// sound each stream keeps buffered.

#include <condition_variable>
#include <mutex>

class AudioSystem;

// The timed wait of the stream thread. Its mutex guards nothing but the wait itself: all voice
// state is shared through atomics, so a missed wake-up costs at most one wait period.
class StreamSignal {
 public:
  void broadcast();
  // Waits until broadcast or until the period has passed.
  void wait(int milliseconds);

 private:
  std::mutex mutex_;
  std::condition_variable condition_;
};

constexpr int kStreamWaitMilliseconds = 125;

// One pass over the stream pool: destroy what the mixer handed over, refill the rest. The
// thread's body calls it in a loop; tests call it directly.
void run_stream_pass(AudioSystem& audio);

// Entry of the SDL thread; the argument is the AudioSystem. Runs until quit_requested is set.
int stream_thread_main(void* audio_system);
