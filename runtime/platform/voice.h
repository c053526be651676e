#pragma once
// A Voice is one playing instance of a sound-bank entry. Three threads share it without a lock:
// the main thread creates and configures voices and asks for their release, the audio device's
// thread mixes them, and the stream thread refills streamed ones. Every field that more than one
// of them touches is atomic; fields written only before the voice is handed out (data, length,
// channels, rate) are read-only afterwards. A voice is destroyed only by the thread that mixes
// (sample voices) or streams (stream voices) it, after the main thread has let go of it.

#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

#include "runtime/platform/files.h"
#include "runtime/platform/sound_decoders.h"

class AudioSystem;
class Sample;
class StreamSignal;

enum class VoiceState : int32_t { stopped = 0, paused = 1, playing = 2 };

struct PanGains {
  float left = 1.0f;
  float right = 1.0f;
};

// Fixed-point resampling: steps and fractions count 1/4096 of a source frame.
constexpr int kFractionBits = 12;
constexpr int32_t kFractionOne = 1 << kFractionBits;
constexpr int32_t kFractionMask = kFractionOne - 1;
// 255 whole source frames per output frame: the fastest a voice can be read.
constexpr int32_t kMaxStep = 255 << kFractionBits;
constexpr uint32_t kOutputRate = 44100;
// Samples are stored as 16-bit values and widened with this factor, giving [-1, 1).
constexpr float kSampleScale = 1.0f / 32768.0f;
// A stream voice's ring buffer: three segments of a third of a second each.
constexpr int kStreamSegments = 3;

class Voice {
 public:
  virtual ~Voice() = default;
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;

  virtual VoiceState get_state() const = 0;
  virtual void resume() = 0;
  virtual void stop() = 0;
  virtual bool get_loop() const = 0;
  virtual void set_loop(bool loop) = 0;
  virtual void set_position(double seconds) = 0;
  virtual double get_position() const = 0;

  // Adds this voice into n interleaved stereo floats (2 per frame). Audio thread only. Returns
  // whether a ring segment of a stream voice was handed back for refilling.
  bool mix(float* out, uint32_t n, float master_volume);
  bool mix_resampled(float* out, uint32_t n, float master_volume);
  // Linear blending of `count` output floats' worth of frames from `source` (frames of this
  // voice's width) starting at the 12-bit fraction f.
  // The step is passed in, not read again, so that a frequency change on the main thread
  // cannot make the blend read past what the caller copied.
  void blend_frames(const float* source, uint32_t f, uint32_t step_size, float* out,
                    uint32_t count, float gl, float gr) const;
  // Recomputes the resampling step from the sample rate and the frequency multiplier.
  void update_step();
  // Balance in [-1, 1]; 0 keeps both sides at full gain.
  void set_pan(float balance);
  PanGains pan_gains() const { return std::bit_cast<PanGains>(pan_bits.load()); }

  // Whether this voice can make sound at all: one or two channels and at least one whole
  // frame. A voice that fails this is kept (its channel owns it) but stays silent and ended.
  bool playable() const { return playable_; }

  std::atomic<uint8_t> active{0};
  std::atomic<bool> wrap{false};  // the cursor wraps at data_end (sample loop; stream ring)
  std::atomic<bool> loop{false};  // stream voices: the decoder rewinds at the sound's end
  std::atomic<uint8_t> playing{0};
  std::atomic<uint8_t> paused{0};
  std::atomic<uint8_t> release_requested{0};
  std::atomic<uint8_t> destroy_requested{0};
  std::atomic<uint8_t> resampling{0};
  std::atomic<uint8_t> busy{0};  // stream voices: the ring buffer is being rebuilt
  // Set by the mixer for as long as it reads this voice, so that the stream thread can wait
  // until a voice it has marked busy is really out of the mixer before it rewrites the buffer.
  std::atomic<uint8_t> mixing{0};
  std::atomic<uint8_t> stopped{0};
  std::atomic<uint64_t> pan_bits{std::bit_cast<uint64_t>(PanGains{})};
  std::atomic<float> gain{1.0f};
  std::atomic<float> frequency{1.0f};
  int32_t channels = 0;
  std::atomic<int32_t> step{kFractionOne};
  std::atomic<int32_t> fraction{0};
  uint32_t sample_rate = 0;
  // Samples played, modulo 2 x length (64-bit: twice a long sound's length exceeds 32 bits).
  std::atomic<int64_t> position{0};
  std::atomic<int32_t> seek_pending{0};
  const float* data = nullptr;
  std::atomic<int32_t> pending_cursor{-1};
  std::atomic<uint32_t> cursor{0};
  uint32_t data_end = 0;
  std::atomic<int32_t> stop_marker{-1};
  uint32_t length = 0;
  // Stream voices: the ring buffer's segments of `segment_size` samples (0 for sample voices,
  // whose data never changes). The stream thread fills a segment and then sets its flag with a
  // release store; the mixer reads a segment only once it has seen the flag set (acquire), and
  // clears it (release) when its cursor leaves the segment, which is what lets the stream thread
  // refill it. Neither thread ever touches samples the other is using, and a segment that is not
  // refilled in time is never replayed: the mixer waits there, mixing silence.
  uint32_t segment_size = 0;
  std::array<std::atomic<uint8_t>, kStreamSegments> segment_ready{};

 protected:
  Voice() = default;
  // Seconds from position and fraction; shared by both kinds, `looping` choosing the rule.
  double position_seconds(bool looping) const;
  // Sets playable_ from channels and length; lengths are cut to whole frames first.
  void validate();
  // Mixer side of the ring: the cursor moved from `from` to `to` (not wrapped at data_end);
  // every segment it left is handed back. Returns whether any was.
  bool release_segments(uint32_t from, uint64_t to);

  bool playable_ = false;
};

// Plays a Sample decoded at load; shares its read-only data with every other voice of it.
class SampleVoice final : public Voice {
 public:
  SampleVoice(const float* samples, int32_t sample_count, uint32_t rate, int32_t channel_count);

  VoiceState get_state() const override;
  void resume() override;
  void stop() override;
  bool get_loop() const override { return wrap.load(); }
  void set_loop(bool on) override { wrap.exchange(on); }
  void set_position(double seconds) override;
  double get_position() const override { return position_seconds(wrap.load()); }
};

// Decodes its entry from the pack while it plays, into a ring of three segments of a third of
// a second each that the stream thread refills behind the mixer's cursor.
class StreamVoice final : public Voice {
 public:
  static constexpr int kSegments = kStreamSegments;
  // Rates above this are refused: the ring buffer's size follows the rate, and no real sound
  // needs more.
  static constexpr uint32_t kMaxStreamRate = 384000;

  StreamVoice(AudioSystem& audio, int32_t offset, int32_t type, uint32_t size);
  ~StreamVoice() override;

  VoiceState get_state() const override;
  void resume() override;
  void stop() override;
  bool get_loop() const override { return loop.load(); }
  void set_loop(bool on) override { loop.exchange(on); }
  void set_position(double seconds) override;
  double get_position() const override { return position_seconds(loop.load()); }

  // Stream thread only. fill_segment writes a segment; publish_segment then hands it to the
  // mixer.
  bool fill_segment(int segment);
  void publish_segment(int segment) { segment_ready[static_cast<size_t>(segment)].store(1, std::memory_order_release); }
  void prime();
  void update();

  uint32_t segment_samples() const { return segment_samples_; }

  std::atomic<uint8_t> running{0};
  std::atomic<uint8_t> restart_requested{0};
  std::atomic<double> pending_seek{-1.0};
  int32_t refill_segment = 0;

 private:
  StreamSignal* signal_;
  FileHandle file_;
  std::unique_ptr<SoundDecoder> decoder_;
  std::unique_ptr<float[]> ring_;
  std::unique_ptr<int16_t[]> scratch_;  // one segment of 16-bit samples from the decoder
  uint32_t segment_samples_ = 0;
};

// A fixed block of voice slots. Creating a voice takes a slot and constructs in place, so play
// never allocates; the slot is given back only after the voice's destructor has run on the
// thread that owns its destruction. A slot is reserved while its voice is being built and
// becomes live only once the voice is complete, so the mixer and the stream thread, which look
// only at live slots, never see a half-built voice.
enum : uint8_t { kSlotFree = 0, kSlotLive = 1, kSlotReserved = 2 };

template <class V>
class VoicePool {
 public:
  static constexpr int kSlots = 256;

  VoicePool() {
    for (auto& flag : in_use) flag.store(kSlotFree);
  }
  VoicePool(const VoicePool&) = delete;
  VoicePool& operator=(const VoicePool&) = delete;

  // A new voice, active and not yet playing; nullptr when no slot freed up within wait_seconds
  // (logged once per wait).
  template <class... Args>
  V* create(double wait_seconds, Args&&... args);
  bool live(int slot) const { return in_use[slot].load() == kSlotLive; }
  V* voice(int slot) { return std::launder(reinterpret_cast<V*>(slots_[slot].bytes)); }
  void destroy(int slot) {
    voice(slot)->~V();
    in_use[slot].exchange(kSlotFree);
  }

  std::array<std::atomic<uint8_t>, kSlots> in_use;

 private:
  struct alignas(V) Slot {
    std::byte bytes[sizeof(V)];
  };
  std::array<Slot, kSlots> slots_;
};

// How long play waits for a full pool to free a slot. Slots free up at the next audio block
// (or stream pass) after a release, so a wait that lasts longer means the device has stopped
// calling back; the play is then dropped rather than hanging the game.
constexpr double kPoolWaitSeconds = 0.5;

// Scans for a free slot and reserves it; when all are taken, logs once and rescans, yielding
// between scans, until one frees or the time is up.
bool reserve_pool_slot(std::atomic<uint8_t>* in_use, int slots, double wait_seconds, int* taken);

template <class V>
template <class... Args>
V* VoicePool<V>::create(double wait_seconds, Args&&... args) {
  int slot = -1;
  if (!reserve_pool_slot(in_use.data(), kSlots, wait_seconds, &slot)) return nullptr;
  V* made = new (slots_[slot].bytes) V(std::forward<Args>(args)...);
  made->active.exchange(1);
  in_use[slot].exchange(kSlotLive);
  return made;
}
