#include "runtime/platform/voice.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "runtime/platform/audio_system.h"
#include "runtime/platform/log.h"
#include "runtime/platform/pack.h"
#include "runtime/scene/numbers.h"

namespace {

// Seconds to whole frames, with NaN and negative times at the start.
int64_t frames_at(double seconds, uint32_t rate) {
  const double frames = std::trunc(seconds * static_cast<double>(rate));
  if (!(frames > 0)) return 0;
  return trunc_i32(std::min(frames, static_cast<double>(std::numeric_limits<int32_t>::max())));
}

}  // namespace

// ---- Voice ------------------------------------------------------------------------------------

void Voice::validate() {
  playable_ = false;
  if (channels < 1 || channels > 2 || sample_rate == 0 || data == nullptr) return;
  const uint32_t width = static_cast<uint32_t>(channels);
  length -= length % width;
  data_end -= data_end % width;
  playable_ = length > 0 && data_end > 0;
}

double Voice::position_seconds(bool looping) const {
  if (length == 0 || sample_rate == 0 || channels < 1) return 0.0;
  const double rate = static_cast<double>(sample_rate);
  const int64_t played = position.load();
  if (!looping && played >= static_cast<int64_t>(length)) {
    return static_cast<double>(length) / rate / channels;
  }
  const double within = static_cast<double>(played % static_cast<int64_t>(length)) +
                        static_cast<double>(fraction.load()) / kFractionOne;
  return within / rate / channels;
}

bool Voice::release_segments(uint32_t from, uint64_t to) {
  if (segment_size == 0) return false;
  const uint64_t first = from / segment_size;
  const uint64_t crossed = std::min<uint64_t>(to / segment_size - first, kStreamSegments);
  for (uint64_t k = 0; k < crossed; ++k) {
    segment_ready[(first + k) % kStreamSegments].store(0, std::memory_order_release);
  }
  return crossed > 0;
}

// ---- SampleVoice ------------------------------------------------------------------------------

SampleVoice::SampleVoice(const float* samples, int32_t sample_count, uint32_t rate,
                         int32_t channel_count) {
  data = samples;
  channels = channel_count;
  sample_rate = rate;
  length = data_end = static_cast<uint32_t>(std::max(sample_count, 0));
  validate();
  update_step();
}

VoiceState SampleVoice::get_state() const {
  if (paused.load() != 0) return VoiceState::paused;
  if (playing.load() != 0) return VoiceState::playing;
  return VoiceState::stopped;
}

void SampleVoice::resume() {
  if (!playable_) return;  // an empty sound stays ended
  paused.exchange(0);
  playing.exchange(1);
}

void SampleVoice::stop() {
  stopped.exchange(1);
  playing.exchange(0);
}

void SampleVoice::set_position(double seconds) {
  if (!playable_) return;
  int64_t s = frames_at(seconds, sample_rate) * channels;
  s = wrap.load() ? s % length : std::min<int64_t>(s, length);
  position.exchange(s);
  pending_cursor.exchange(static_cast<int32_t>(s));
}

// ---- StreamVoice ------------------------------------------------------------------------------

StreamVoice::StreamVoice(AudioSystem& audio, int32_t offset, int32_t type, uint32_t size)
    : signal_(&audio.stream_signal) {
  wrap.store(true);
  audio.pack.open(file_);
  if (file_.is_open() && file_.seek(offset, 0)) {
    decoder_ = open_stream_decoder(file_, type, size);
  }
  const bool usable = decoder_ != nullptr && decoder_->valid && decoder_->sample_rate > 0 &&
                      decoder_->sample_rate <= kMaxStreamRate && decoder_->sample_count > 0;
  if (!usable) {
    log_write_cstring("Could not load sound");
    log_write_char('\n');
    decoder_.reset();
    file_.close();
    return;  // not playable: silent and ended
  }
  sample_rate = decoder_->sample_rate;
  channels = decoder_->channels;
  length = static_cast<uint32_t>(decoder_->sample_count);
  segment_samples_ = (sample_rate / 3) * static_cast<uint32_t>(channels);
  segment_size = segment_samples_;
  if (segment_samples_ > 0) {
    ring_ = std::make_unique<float[]>(kSegments * segment_samples_);
    scratch_ = std::make_unique<int16_t[]>(segment_samples_);
    data = ring_.get();
    data_end = kSegments * segment_samples_;
  }
  validate();
  update_step();
}

StreamVoice::~StreamVoice() {
  decoder_.reset();  // it reads through file_
  file_.close();
}

VoiceState StreamVoice::get_state() const {
  if (paused.load() != 0) return VoiceState::paused;
  if (running.load() != 0 || restart_requested.load() != 0 || playing.load() != 0) {
    return VoiceState::playing;
  }
  return VoiceState::stopped;
}

void StreamVoice::resume() {
  if (!playable_) return;
  paused.exchange(0);
  if (playing.load() != 0) return;  // a paused stream simply goes on
  restart_requested.exchange(1);
  running.exchange(1);
  signal_->broadcast();
}

void StreamVoice::stop() {
  stopped.exchange(1);
  running.exchange(0);
  playing.exchange(0);
}

void StreamVoice::set_position(double seconds) {
  if (!playable_) return;
  // -1 means "no seek" to the stream thread, so a negative time is the start.
  if (!(seconds >= 0)) seconds = 0;
  seek_pending.exchange(1);
  position.exchange(frames_at(seconds, sample_rate) * channels);
  pending_seek.store(seconds);
  signal_->broadcast();
}

bool StreamVoice::fill_segment(int segment) {
  const uint32_t width = static_cast<uint32_t>(channels);
  uint32_t want = segment_samples_;
  float* destination = ring_.get() + static_cast<size_t>(segment) * segment_samples_;
  bool just_rewound = false;
  for (;;) {
    int32_t n = decoder_->read(scratch_.get(), static_cast<int32_t>(want));
    n = std::clamp<int32_t>(n, 0, static_cast<int32_t>(want));
    n -= n % static_cast<int32_t>(width);  // whole frames, so left and right never swap
    for (int32_t i = 0; i < n; ++i) destination[i] = scratch_[i] * kSampleScale;
    if (static_cast<uint32_t>(n) == want) return false;
    destination += n;
    want -= static_cast<uint32_t>(n);
    if (loop.load() && !(n == 0 && just_rewound)) {
      // The sound starts again inside this same segment.
      decoder_->seek(0.0);
      just_rewound = true;
      continue;
    }
    // The end of a non-looping sound, or a looping one whose decoder gives nothing even from
    // its start: rewinding again would never end, so the rest is silence and the stream stops.
    std::fill(destination, destination + want, 0.0f);
    stop_marker.store(static_cast<int32_t>(static_cast<uint32_t>(segment) * segment_samples_ +
                                           (segment_samples_ - want)));
    running.exchange(0);
    return true;
  }
}

void StreamVoice::prime() {
  refill_segment = 0;
  stop_marker.store(-1);
  for (auto& ready : segment_ready) ready.store(0, std::memory_order_relaxed);
  for (int segment = 0; segment < kSegments; ++segment) {
    const bool ended = fill_segment(segment);
    publish_segment(segment);
    if (ended) break;
  }
}

void StreamVoice::update() {
  if (!playable_ || stopped.load() != 0) return;
  // A stream whose end is already in the buffer is no longer running, but a seek must still
  // reach it: left waiting, it would never happen and the reported position would freeze.
  if (running.load() == 0 && pending_seek.load() == -1.0) return;
  const uint8_t restart = restart_requested.exchange(0);
  double seek = pending_seek.exchange(-1.0);

  if (seek == -1.0 && restart == 0) {
    if (playing.load() == 0 || paused.load() != 0) return;
    // Every segment the mixer has handed back gets the next part of the sound, in ring order;
    // nothing is refilled once the end of a non-looping sound is in the buffer.
    while (stop_marker.load() == -1 &&
           segment_ready[static_cast<size_t>(refill_segment)].load(std::memory_order_acquire) == 0) {
      fill_segment(refill_segment);
      publish_segment(refill_segment);
      refill_segment = (refill_segment + 1) % kSegments;
    }
    return;
  }

  const double latest = pending_seek.exchange(-1.0);
  if (latest != -1.0) seek = latest;
  if (seek != -1.0) decoder_->seek(seek);

  busy.exchange(1);
  // The mixer may have checked `busy` just before it was set; wait until it is out.
  while (mixing.load() != 0) std::this_thread::yield();
  // The mixer is kept out, so the cursor is set here directly: a cursor left for the mixer to
  // take later would let a refill in between treat the new buffer as already played.
  pending_cursor.exchange(-1);
  cursor.store(0);
  fraction.store(0);
  running.exchange(1);  // priming clears it again if the end comes into the buffer
  prime();
  busy.exchange(0);
  paused.exchange(0);
  playing.exchange(1);
  seek_pending.exchange(0);
}

// ---- pools ------------------------------------------------------------------------------------

bool reserve_pool_slot(std::atomic<uint8_t>* in_use, int slots, double wait_seconds, int* taken) {
  const auto try_take = [&] {
    for (int slot = 0; slot < slots; ++slot) {
      uint8_t expected = kSlotFree;
      if (in_use[slot].load() == kSlotFree &&
          in_use[slot].compare_exchange_strong(expected, kSlotReserved)) {
        *taken = slot;
        return true;
      }
    }
    return false;
  };
  if (try_take()) return true;

  log_write_cstring("Could not allocate sound, waiting for deallocation...\n");
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration<double>(std::max(wait_seconds, 0.0));
  do {
    std::this_thread::yield();
    if (try_take()) return true;
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}
