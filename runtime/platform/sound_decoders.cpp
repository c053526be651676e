#include "runtime/platform/sound_decoders.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

// The library's header also defines default callbacks that read C files; none is used here.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "runtime/platform/log.h"
#include "runtime/scene/numbers.h"

namespace {

constexpr int kBytesPerSample = 2;  // only 16-bit payloads are played
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;  // accepted, but its samples are read as 16-bit integers
constexpr uint32_t kMaxPlayableChannels = 2;

uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Seconds to a whole frame number, with NaN and negative times at the start and times beyond
// any sound at a bound the callers clamp further.
int64_t frame_at(double seconds, uint32_t rate) {
  const double frame = std::trunc(seconds * static_cast<double>(rate));
  if (!(frame > 0)) return 0;
  if (frame > static_cast<double>(std::numeric_limits<int32_t>::max())) {
    return std::numeric_limits<int32_t>::max();
  }
  return trunc_i32(frame);
}

}  // namespace

// ---- WAV --------------------------------------------------------------------------------------

void WavDecoder::parse_header() {
  valid = false;
  uint8_t header[12];
  if (read_raw(header, sizeof header) < sizeof header || std::memcmp(header, "RIFF", 4) != 0 ||
      std::memcmp(header + 8, "WAVE", 4) != 0) {
    log_write_line("WAV: Invalid header");
    return;
  }
  // Chunks of odd size are followed by a pad byte, as RIFF has it and tag editors write it;
  // files whose writers left the pad out are found by a second walk that skips none.
  const char* failure = nullptr;
  bool found_data = walk_chunks(true, failure);
  if (!found_data) {
    const char* unpadded_failure = nullptr;
    found_data = walk_chunks(false, unpadded_failure);
    if (failure == nullptr) failure = unpadded_failure;
  }
  if (!found_data) {
    log_write_line(failure != nullptr ? failure : "WAV: No data chunk");
    return;
  }
  valid = true;
  sample_count = data_size / kBytesPerSample;
  set_position(data_offset);
}

bool WavDecoder::walk_chunks(bool padded, const char*& failure) {
  constexpr int64_t kRiffHeaderBytes = 12;
  set_position(kRiffHeaderBytes);
  const auto skip = [&](int64_t size) { set_position(position() + size + (padded ? size % 2 : 0)); };
  bool have_format = false;
  for (;;) {
    uint8_t id[4];
    if (read_raw(id, 4) < 4) return false;
    uint8_t size_bytes[4];
    const uint32_t size = read_raw(size_bytes, 4) == 4 ? le32(size_bytes) : 0;

    if (std::memcmp(id, "fmt ", 4) == 0 && size >= 16) {
      uint8_t fmt[16];
      const size_t got = read_raw(fmt, sizeof fmt);
      const uint16_t tag = got >= 2 ? le16(fmt) : 0;
      if (tag != kFormatPcm && tag != kFormatFloat) {
        failure = "WAV: Invalid type";
        return false;
      }
      if (got < sizeof fmt) {
        failure = "WAV: Invalid header";
        return false;
      }
      const uint16_t channel_count = le16(fmt + 2);
      const uint32_t rate = le32(fmt + 4);
      block_align = le16(fmt + 12);
      bits_per_sample = le16(fmt + 14);
      if (block_align == 0) {
        failure = "WAV: Invalid blockalign";
        return false;
      }
      if (bits_per_sample != 16) {
        failure = "WAV: Invalid sample size";
        return false;
      }
      // The mixer plays one or two channels and steps by the sample rate; anything else would
      // divide by zero or read frames the wrong width.
      if (channel_count == 0 || channel_count > kMaxPlayableChannels) {
        failure = "WAV: Invalid channel count";
        return false;
      }
      if (rate == 0) {
        failure = "WAV: Invalid sample rate";
        return false;
      }
      channels = static_cast<uint8_t>(channel_count);
      sample_rate = rate;
      have_format = true;
      set_position(position() - 16);
      skip(size);
    } else if (std::memcmp(id, "data", 4) == 0) {
      if (!have_format) {
        // Without a format the sample size is unknown; the walk ends at the data chunk, so a
        // format after it is never seen.
        failure = "WAV: Data before format";
        return false;
      }
      data_offset = static_cast<int32_t>(position());
      // A size that claims more than the payload holds is cut at the payload's end.
      const int64_t available = payload_size() - position();
      data_size = static_cast<int32_t>(std::clamp<int64_t>(
          static_cast<int64_t>(size), 0,
          std::min<int64_t>(available, std::numeric_limits<int32_t>::max())));
      remaining = data_size;
      return true;
    } else {
      skip(size);
    }
  }
}

int32_t WavDecoder::read(int16_t* out, int32_t samples) {
  if (!valid || samples <= 0 || remaining <= 0) return 0;
  int64_t want = std::min<int64_t>(static_cast<int64_t>(samples) * kBytesPerSample, remaining);
  want -= want % block_align;
  if (want <= 0) return 0;
  int64_t got = static_cast<int64_t>(read_raw(out, static_cast<size_t>(want)));
  got -= got % block_align;
  remaining -= static_cast<int32_t>(got);
  return static_cast<int32_t>(got / kBytesPerSample);
}

void WavDecoder::seek(double seconds) {
  if (!valid) return;
  const int64_t frame = frame_at(seconds, sample_rate);
  const int64_t offset =
      std::clamp<int64_t>(frame * channels * kBytesPerSample, 0, static_cast<int64_t>(data_size));
  set_position(data_offset + offset);
  remaining = data_size - static_cast<int32_t>(offset);
}

WavMemoryDecoder::WavMemoryDecoder(const uint8_t* bytes, size_t size)
    : bytes_(bytes), size_(size) {
  parse_header();
}

size_t WavMemoryDecoder::read_raw(void* out, size_t n) {
  const size_t left = size_ - static_cast<size_t>(position_);
  if (n > left) n = left;
  if (n > 0) std::memcpy(out, bytes_ + position_, n);
  position_ += static_cast<int64_t>(n);
  return n;
}

void WavMemoryDecoder::set_position(int64_t offset) {
  position_ = std::clamp<int64_t>(offset, 0, static_cast<int64_t>(size_));
}

WavFileDecoder::WavFileDecoder(FileHandle& file, uint32_t size)
    : file_(file), start_(file.tell()), size_(size) {
  if (start_ < 0) start_ = 0;
  parse_header();
}

size_t WavFileDecoder::read_raw(void* out, size_t n) {
  const int64_t left = size_ - position();
  if (left <= 0) return 0;
  if (static_cast<int64_t>(n) > left) n = static_cast<size_t>(left);
  return file_.read(out, n);
}

int64_t WavFileDecoder::position() { return file_.tell() - start_; }

void WavFileDecoder::set_position(int64_t offset) {
  file_.seek(start_ + std::clamp<int64_t>(offset, 0, size_), 0);
}

// ---- Ogg byte input ---------------------------------------------------------------------------

OggFileInput::OggFileInput(FileHandle& file, int64_t section_start, int64_t section_size)
    : file_(file), start_(section_start), end_(section_start + std::max<int64_t>(section_size, 0)) {}

size_t OggFileInput::read_file(void* out, size_t n) {
  const int64_t left = end_ - file_.tell();
  if (left <= 0) return 0;
  if (static_cast<int64_t>(n) > left) n = static_cast<size_t>(left);
  return file_.read(out, n);
}

int OggFileInput::read_byte() {
  if (read_ahead_count_ > 0) {
    return read_ahead_[kReadAheadBytes - read_ahead_count_--];
  }
  const size_t got = read_file(read_ahead_, kReadAheadBytes);
  if (got == 0) {
    at_end_ = true;
    return -1;
  }
  const int k = static_cast<int>(got);
  if (k < kReadAheadBytes) {
    // Keep the unread bytes at the end of the buffer, where the next byte is always found.
    std::memmove(read_ahead_ + (kReadAheadBytes - k), read_ahead_, got);
  }
  read_ahead_count_ = k - 1;
  return read_ahead_[kReadAheadBytes - k];
}

size_t OggFileInput::read_up_to(uint8_t* out, size_t n) {
  const size_t buffered = std::min(n, static_cast<size_t>(read_ahead_count_));
  std::memcpy(out, read_ahead_ + (kReadAheadBytes - read_ahead_count_), buffered);
  read_ahead_count_ -= static_cast<int>(buffered);
  if (buffered == n) return n;
  // The rest comes straight from the file; the buffer is refilled only by byte reads.
  return buffered + read_file(out + buffered, n - buffered);
}

bool OggFileInput::read_bytes(uint8_t* out, size_t n) {
  if (read_up_to(out, n) == n) return true;
  at_end_ = true;
  return false;
}

int64_t OggFileInput::logical_position() { return file_.tell() - read_ahead_count_; }

bool OggFileInput::seek_absolute(int64_t position) {
  read_ahead_count_ = 0;
  return file_.seek(position, 0);
}

bool OggFileInput::set_offset(uint32_t offset) {
  at_end_ = false;
  if (seek_absolute(start_ + offset)) return true;
  at_end_ = true;
  file_.seek(start_, 2);
  return false;
}

uint32_t OggFileInput::get_offset() {
  return static_cast<uint32_t>(logical_position() - start_);
}

void OggFileInput::skip(int64_t n) { seek_absolute(logical_position() + n); }

bool OggFileInput::seek_within(int64_t offset, int whence) {
  int64_t base = 0;
  if (whence == SEEK_CUR) base = logical_position() - start_;
  if (whence == SEEK_END) base = end_ - start_;
  if (offset > end_ - start_ || offset < -(end_ - start_)) return false;
  const int64_t target = base + offset;
  if (target < 0 || target > end_ - start_) return false;
  at_end_ = false;
  return seek_absolute(start_ + target);
}

// A payload in memory, read by the decoder library through the same kind of functions.
struct OggMemoryInput {
  const uint8_t* bytes;
  size_t size;
  size_t position = 0;
};

struct OggInputFunctions {
  ov_callbacks callbacks;
};

namespace {

// The library asks for blocks of `size` x `count` bytes and wants the number of whole blocks.
size_t memory_read(void* out, size_t size, size_t count, void* source) {
  auto& in = *static_cast<OggMemoryInput*>(source);
  if (size == 0) return 0;
  const size_t blocks = std::min(count, (in.size - in.position) / size);
  if (blocks == 0) return 0;  // an empty payload may have no bytes pointer at all
  std::memcpy(out, in.bytes + in.position, blocks * size);
  in.position += blocks * size;
  return blocks;
}

int memory_seek(void* source, ogg_int64_t offset, int whence) {
  auto& in = *static_cast<OggMemoryInput*>(source);
  const int64_t size = static_cast<int64_t>(in.size);
  int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<int64_t>(in.position);
  if (whence == SEEK_END) base = size;
  if (offset > size || offset < -size || base + offset < 0 || base + offset > size) return -1;
  in.position = static_cast<size_t>(base + offset);
  return 0;
}

long memory_tell(void* source) { return static_cast<long>(static_cast<OggMemoryInput*>(source)->position); }

size_t file_read(void* out, size_t size, size_t count, void* source) {
  if (size == 0) return 0;
  return static_cast<OggFileInput*>(source)->read_up_to(static_cast<uint8_t*>(out), size * count) / size;
}

int file_seek(void* source, ogg_int64_t offset, int whence) {
  return static_cast<OggFileInput*>(source)->seek_within(offset, whence) ? 0 : -1;
}

long file_tell(void* source) { return static_cast<long>(static_cast<OggFileInput*>(source)->get_offset()); }

// Neither input closes anything: the bytes and the file belong to the caller.
const OggInputFunctions kMemoryInput{{memory_read, memory_seek, nullptr, memory_tell}};
const OggInputFunctions kFileInput{{file_read, file_seek, nullptr, file_tell}};

// The decoder's float samples as 16-bit values, rounded to nearest, clipped.
int16_t to_sample16(float v) {
  const float scaled = std::floor(v * 32768.0f + 0.5f);
  if (!(scaled == scaled)) return 0;  // NaN
  return static_cast<int16_t>(trunc_i32(std::clamp(scaled, -32768.0f, 32767.0f)));
}

}  // namespace

// ---- Ogg decoder ------------------------------------------------------------------------------

OggDecoder::OggDecoder(const uint8_t* bytes, size_t size)
    : memory_(std::make_unique<OggMemoryInput>(OggMemoryInput{bytes, size})) {
  open(memory_.get(), kMemoryInput, "stb_vorbis_open_memory failed: ");
}

OggDecoder::OggDecoder(FileHandle& file, uint32_t size)
    : input_(std::make_unique<OggFileInput>(file, file.tell(), size)) {
  open(input_.get(), kFileInput, "stb_vorbis_open_file_section failed: ");
}

void OggDecoder::open(void* source, const OggInputFunctions& input, const char* failure) {
  vorbis_ = std::make_unique<OggVorbis_File>();
  // On failure the library has already released everything it allocated.
  const int error = ov_open_callbacks(source, vorbis_.get(), nullptr, 0, input.callbacks);
  if (error != 0) {
    vorbis_.reset();
    log_write_cstring(failure);
    log_write_int(error);
    log_write_char('\n');
    return;
  }
  open_ = true;
  read_info();
}

OggDecoder::~OggDecoder() {
  if (open_) ov_clear(vorbis_.get());
}

void OggDecoder::read_info() {
  const vorbis_info* info = ov_info(vorbis_.get(), 0);
  if (info == nullptr || info->channels < 1 || info->rate <= 0) return;
  valid = true;
  sample_rate = static_cast<uint32_t>(info->rate);
  stream_channels_ = info->channels;
  // Streams of more than two channels are delivered as stereo, so the count is of what the
  // decoder will deliver.
  const int delivered = std::clamp(info->channels, 1, 2);
  channels = static_cast<uint8_t>(delivered);
  const int64_t frames = std::max<int64_t>(ov_pcm_total(vorbis_.get(), 0), 0);
  sample_count = static_cast<int32_t>(
      std::min<int64_t>(frames * delivered, std::numeric_limits<int32_t>::max() - 1));
}

int32_t OggDecoder::read(int16_t* out, int32_t samples) {
  if (!valid || samples <= 0) return 0;
  int32_t frames_left = samples / channels;
  int32_t total = 0;
  while (frames_left > 0) {
    float** pcm = nullptr;
    int link = 0;
    const long got = ov_read_float(vorbis_.get(), &pcm, frames_left, &link);
    if (got == OV_HOLE) continue;  // a gap in the stream: decoding goes on after it
    // The end, damage, or the start of a chained stream, which may have other channels.
    if (got <= 0 || link != 0) break;
    const int frames = static_cast<int>(std::min<long>(got, frames_left));
    if (stream_channels_ <= 2) {
      for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < stream_channels_; ++c) *out++ = to_sample16(pcm[c][i]);
      }
    } else if (stream_channels_ <= kMaxFoldedChannels) {
      const OggStereoSide* fold = kStereoFold[stream_channels_];
      for (int i = 0; i < frames; ++i) {
        float left = 0.0f;
        float right = 0.0f;
        for (int c = 0; c < stream_channels_; ++c) {
          if (fold[c] & kSideLeft) left += pcm[c][i];
          if (fold[c] & kSideRight) right += pcm[c][i];
        }
        *out++ = to_sample16(left);
        *out++ = to_sample16(right);
      }
    } else {
      for (int i = 0; i < frames; ++i) {
        *out++ = to_sample16(pcm[0][i]);
        *out++ = to_sample16(pcm[1][i]);
      }
    }
    frames_left -= frames;
    total += frames * channels;
  }
  return total;
}

void OggDecoder::seek(double seconds) {
  if (!valid) return;
  if (!(seconds > 0)) seconds = 0;
  const int64_t sample = frame_at(seconds, sample_rate);
  const int error = ov_pcm_seek(vorbis_.get(), sample);
  if (error != 0) {
    log_write_cstring("Seek failed: ");
    log_write_int(0);
    log_write_cstring(" ");
    log_write_int(error);
    log_write_cstring(" with time ");
    log_write_double(seconds);
    log_write_char('\n');
  }
}

// ---- factories --------------------------------------------------------------------------------

std::unique_ptr<SoundDecoder> open_stream_decoder(FileHandle& file, int32_t type, uint32_t size) {
  switch (static_cast<SoundFormat>(type)) {
    case SoundFormat::wav: return std::make_unique<WavFileDecoder>(file, size);
    case SoundFormat::ogg: return std::make_unique<OggDecoder>(file, size);
    default: return nullptr;
  }
}

std::unique_ptr<SoundDecoder> open_memory_decoder(const uint8_t* bytes, int32_t type,
                                                  uint32_t size) {
  switch (static_cast<SoundFormat>(type)) {
    case SoundFormat::wav: return std::make_unique<WavMemoryDecoder>(bytes, size);
    case SoundFormat::ogg: return std::make_unique<OggDecoder>(bytes, size);
    default: return nullptr;
  }
}
