#include "runtime/platform/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/platform/audio_system.h"
#include "runtime/scene/numbers.h"

namespace {

// The resampler copies at most this many floats of source per round into a block on the stack.
constexpr uint32_t kScratchFloats = 4096;

// Marks a voice as being read by the mixer for the duration of a scope.
class MixingScope {
 public:
  explicit MixingScope(std::atomic<uint8_t>& flag) : flag_(flag) { flag_.store(1); }
  ~MixingScope() { flag_.store(0); }
  MixingScope(const MixingScope&) = delete;
  MixingScope& operator=(const MixingScope&) = delete;

 private:
  std::atomic<uint8_t>& flag_;
};

// Where this round of reading must end, and why: the stream's end marker when it lies ahead of
// the cursor; the end of the data (where a loop or a stream ring wraps); the end of a stream
// segment, after which the next one follows. A stream segment that the stream thread has not
// filled yet cannot be read at all.
enum class LimitKind { data_end, stop, segment_end, not_ready };

struct ReadLimit {
  uint32_t limit;
  LimitKind kind;
};

ReadLimit read_limit(const Voice& voice, uint32_t cursor) {
  uint32_t end = voice.data_end;
  LimitKind kind = LimitKind::data_end;
  if (voice.segment_size > 0) {
    const uint32_t segment = std::min<uint32_t>(cursor / voice.segment_size, kStreamSegments - 1);
    if (voice.segment_ready[segment].load(std::memory_order_acquire) == 0) return {cursor, LimitKind::not_ready};
    const uint32_t segment_end = (segment + 1) * voice.segment_size;
    if (segment_end < end) {
      end = segment_end;
      kind = LimitKind::segment_end;
    }
  }
  const int32_t marker = voice.stop_marker.load();
  if (marker != -1 && static_cast<uint32_t>(marker) >= cursor && static_cast<uint32_t>(marker) <= end) {
    return {static_cast<uint32_t>(marker), LimitKind::stop};
  }
  return {end, kind};
}

// The frame that follows `limit`, for the resampler to blend towards; null when it cannot be
// read yet (the next stream segment is not filled).
const float* frame_after(const Voice& voice, const ReadLimit& r) {
  if (r.kind == LimitKind::segment_end) {
    const uint32_t next = r.limit / voice.segment_size;
    return voice.segment_ready[next].load(std::memory_order_acquire) != 0 ? voice.data + r.limit : nullptr;
  }
  // The loop's first frame (for a stream ring, the start of segment 0).
  if (voice.segment_size > 0 && voice.segment_ready[0].load(std::memory_order_acquire) == 0) return nullptr;
  return voice.data;
}

void advance_position(Voice& voice, uint64_t samples) {
  if (voice.seek_pending.load() != 0 || voice.length == 0) return;
  const int64_t period = 2 * static_cast<int64_t>(voice.length);
  int64_t current = voice.position.load();
  int64_t next;
  do {
    next = (current + static_cast<int64_t>(samples % static_cast<uint64_t>(period))) % period;
  } while (!voice.position.compare_exchange_weak(current, next));
}

}  // namespace

void mix_audio(AudioSystem& audio, float* out, size_t bytes) {
  const size_t floats = bytes / sizeof(float);
  std::fill(out, out + floats, 0.0f);
  const uint32_t n = static_cast<uint32_t>(floats) & ~1u;  // whole stereo frames only
  const float master = audio.master_volume.load();

  auto& samples = audio.sample_pool;
  for (int slot = 0; slot < VoicePool<SampleVoice>::kSlots; ++slot) {
    if (!samples.live(slot)) continue;
    SampleVoice* voice = samples.voice(slot);
    if (voice->release_requested.exchange(0) == 1) {
      samples.destroy(slot);
    } else if (voice->active.load() != 0) {
      voice->mix(out, n, master);
    }
  }

  bool handed_over = false;
  auto& streams = audio.stream_pool;
  for (int slot = 0; slot < VoicePool<StreamVoice>::kSlots; ++slot) {
    if (!streams.live(slot)) continue;
    StreamVoice* voice = streams.voice(slot);
    if (voice->release_requested.exchange(0) == 1) {
      // Its decoder and file belong to the stream thread, which destroys it.
      voice->destroy_requested.exchange(1);
      handed_over = true;
    } else if (voice->active.load() != 0) {
      // A segment handed back is refilled at once rather than at the stream thread's next
      // timed pass, so the stream keeps ahead of a device that pulls faster than real time.
      if (voice->mix(out, n, master)) handed_over = true;
    }
  }
  if (handed_over) audio.stream_signal.broadcast();

  for (size_t i = 0; i < floats; ++i) {
    const float v = out[i];
    out[i] = v > 1.0f ? 1.0f : v < -1.0f ? -1.0f : v == v ? v : 0.0f;  // NaN is silence
  }
}

bool Voice::mix(float* out, uint32_t n, float master_volume) {
  if (playing.load() == 0 || paused.load() != 0 || channels < 1 || channels > 2) return false;
  const MixingScope scope(mixing);
  if (busy.load() != 0) return false;

  const int32_t pending = pending_cursor.exchange(-1);
  if (pending != -1) {
    cursor.store(static_cast<uint32_t>(pending));
    fraction.store(0);
  }
  if (resampling.load() != 0) return mix_resampled(out, n, master_volume);

  const float g = gain.load() * master_volume;
  const PanGains pan = pan_gains();
  const float gl = pan.left * g;
  const float gr = pan.right * g;
  const uint32_t width = static_cast<uint32_t>(channels);

  bool released = false;
  uint32_t remaining = n & ~1u;
  uint32_t at = std::min(cursor.load(), data_end);
  if (segment_size > 0 && at == data_end) at = 0;  // a ring that was left at its end
  while (remaining > 0) {
    const ReadLimit r = read_limit(*this, at);
    if (r.kind == LimitKind::not_ready) break;  // the stream is behind: wait here in silence
    const uint32_t limit = r.limit;
    if (at > limit) at = limit;
    const uint32_t start = at;
    const float* s = data + at;
    uint32_t count;
    if (width == 2) {
      const uint32_t stop = static_cast<uint32_t>(
          std::min<uint64_t>(limit, static_cast<uint64_t>(at) + remaining));
      count = (stop - at) & ~1u;  // whole frames: a stray last sample is never half-mixed
      for (uint32_t k = 0; k < count / 2; ++k) {
        out[2 * k] += gl * s[2 * k];
        out[2 * k + 1] += gr * s[2 * k + 1];
      }
      remaining -= count;
      out += count;
    } else {
      const uint32_t stop = static_cast<uint32_t>(
          std::min<uint64_t>(limit, static_cast<uint64_t>(at) + remaining / 2));
      count = stop - at;
      for (uint32_t k = 0; k < count; ++k) {
        out[2 * k] += gl * s[k];
        out[2 * k + 1] += gr * s[k];
      }
      remaining -= 2 * count;
      out += 2 * count;
    }
    at += count;
    cursor.store(at);
    advance_position(*this, count);

    // Less than one frame left before the limit: this round has reached it.
    if (limit - at < width) {
      if (r.kind == LimitKind::stop || (r.kind == LimitKind::data_end && (!wrap.load() || (count == 0 && at == 0)))) {
        // Ended, or a loop with nothing in it that would wrap forever.
        playing.exchange(0);
        return released;
      }
      released = release_segments(start, limit) || released;
      if (r.kind == LimitKind::data_end) {
        at = 0;
        cursor.store(0);
      } else {
        at = limit;
      }
    }
  }
  return released;
}

bool Voice::mix_resampled(float* out, uint32_t n, float master_volume) {
  float scratch[kScratchFloats];
  const float g = gain.load() * master_volume;
  const PanGains pan = pan_gains();
  const float gl = pan.left * g;
  const float gr = pan.right * g;
  const uint32_t width = static_cast<uint32_t>(channels);
  const uint32_t chunk = kScratchFloats / width;
  const uint32_t step_size = static_cast<uint32_t>(std::max(step.load(), 1));

  bool released = false;
  n &= ~1u;
  uint32_t at = std::min(cursor.load(), data_end);
  if (segment_size > 0 && at == data_end) at = 0;  // a ring that was left at its end
  uint32_t f = static_cast<uint32_t>(fraction.load()) & kFractionMask;
  while (n > 0) {
    const ReadLimit r = read_limit(*this, at);
    if (r.kind == LimitKind::not_ready) break;  // the stream is behind: wait here in silence
    const uint32_t limit = r.limit;
    const bool wraps = r.kind == LimitKind::segment_end || (r.kind == LimitKind::data_end && wrap.load());
    if (at > limit) at = limit;
    const uint32_t avail = (limit - at) / width;
    uint32_t frames_in;
    bool waiting_for_next = false;
    if (avail >= chunk) {
      std::memcpy(scratch, data + at, chunk * width * sizeof(float));
      frames_in = chunk;
    } else {
      std::memcpy(scratch, data + at, avail * width * sizeof(float));
      // One more frame to blend towards: the one that follows (the next segment's first, the
      // loop's first), or silence at an end.
      float* extra = scratch + avail * width;
      frames_in = avail + 1;
      if (!wraps) {
        std::fill(extra, extra + width, 0.0f);
      } else if (const float* next = frame_after(*this, r)) {
        std::memcpy(extra, next, width * sizeof(float));
      } else {
        frames_in = avail;  // only what can be blended without it
        waiting_for_next = true;
      }
    }
    // Output frames whose source position stays before the last frame copied. Computed signed:
    // with a fraction beyond the step and a single frame in, it is negative, not huge.
    const int64_t reach = static_cast<int64_t>(frames_in) * kFractionOne - f - (kFractionOne + 1) +
                          step_size;
    uint32_t out_frames = reach > 0 ? static_cast<uint32_t>(reach / step_size) : 0;
    out_frames = std::min(out_frames, n / 2);

    blend_frames(scratch, f, step_size, out, out_frames * width, gl, gr);
    out += 2 * out_frames;
    n -= 2 * out_frames;

    const uint64_t moved = static_cast<uint64_t>(f) + static_cast<uint64_t>(step_size) * out_frames;
    const uint64_t advance = (moved >> kFractionBits) * width;
    const uint32_t start = at;
    at = static_cast<uint32_t>(std::min<uint64_t>(at + advance, UINT32_MAX));
    advance_position(*this, advance);
    f = static_cast<uint32_t>(moved & kFractionMask);
    cursor.store(at);
    fraction.store(static_cast<int32_t>(f));

    // No whole frame before the limit means no output is possible from here either.
    if (at >= limit || (out_frames == 0 && avail == 0)) {
      if (wraps && limit > 0 && !(r.kind == LimitKind::data_end && out_frames == 0 && at == 0)) {
        released = release_segments(start, static_cast<uint64_t>(start) + advance) || released;
        if (at >= data_end) at %= data_end;
        // A fast voice can jump over the start of the ring; a stream's end marker there must
        // still stop it.
        const int32_t marker = stop_marker.load();
        if (marker != -1) {
          const uint32_t m = static_cast<uint32_t>(marker);
          if (r.kind == LimitKind::data_end ? m < at : (m >= limit && m < at)) at = m;
        }
        cursor.store(at);
      } else {
        playing.exchange(0);
        cursor.store(limit);
        return released;
      }
    } else if (waiting_for_next && out_frames == 0) {
      break;  // the next segment is not filled yet: wait here in silence
    }
  }
  return released;
}

void Voice::blend_frames(const float* source, uint32_t f, uint32_t step_size, float* out,
                         uint32_t count, float gl, float gr) const {
  if (channels == 2) {
    for (uint32_t i = 0; i < count / 2; ++i) {
      const float t = static_cast<float>(static_cast<double>(f) / kFractionOne);
      out[0] += (source[0] + (source[2] - source[0]) * t) * gl;
      out[1] += (source[1] + (source[3] - source[1]) * t) * gr;
      out += 2;
      source += 2 * ((f + step_size) >> kFractionBits);
      f = (f + step_size) & kFractionMask;
    }
  } else {
    for (uint32_t i = 0; i < count; ++i) {
      const float t = static_cast<float>(static_cast<double>(f) / kFractionOne);
      const float v = source[0] + (source[1] - source[0]) * t;
      out[0] += v * gl;
      out[1] += v * gr;
      out += 2;
      source += (f + step_size) >> kFractionBits;
      f = (f + step_size) & kFractionMask;
    }
  }
}

void Voice::update_step() {
  const float source = static_cast<float>(sample_rate) * frequency.load();
  const float output = static_cast<float>(kOutputRate);
  if (source == output) {
    resampling.exchange(0);
    return;
  }
  const float ratio = source / output;
  int32_t next;
  if (ratio > 255.0f) {
    next = kMaxStep;
  } else if (!(ratio > 0.0f)) {
    next = 1;  // a frequency of 0 (or a rate of 0) still moves, as slowly as possible
  } else {
    next = std::max(trunc_i32(ratio * static_cast<float>(kFractionOne)), 1);
  }
  // The step first, so that a mixer that sees the flag also sees a step that belongs to it.
  step.exchange(next);
  resampling.exchange(1);
}

void Voice::set_pan(float balance) {
  if (std::isnan(balance)) balance = 0.0f;
  balance = std::clamp(balance, -1.0f, 1.0f);
  const PanGains gains{std::min(1.0f, std::max(0.0f, 1.0f - balance)),
                       std::min(1.0f, std::max(0.0f, 1.0f + balance))};
  pan_bits.store(std::bit_cast<uint64_t>(gains));
}
