#include "runtime/platform/sound_decoders.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "runtime/platform/log.h"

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

void log_line(const char* text) {
  log_write_cstring(text);
  log_write_char('\n');
}

// Seconds to a whole frame number, with NaN and negative times at the start and times beyond
// any sound at a bound the callers clamp further.
int64_t frame_at(double seconds, uint32_t rate) {
  const double frame = std::trunc(seconds * static_cast<double>(rate));
  if (!(frame > 0)) return 0;
  if (frame > static_cast<double>(std::numeric_limits<int32_t>::max())) {
    return std::numeric_limits<int32_t>::max();
  }
  return static_cast<int64_t>(frame);
}

}  // namespace

// ---- WAV --------------------------------------------------------------------------------------

void WavDecoder::parse_header() {
  valid = false;
  uint8_t header[12];
  if (read_raw(header, sizeof header) < sizeof header || std::memcmp(header, "RIFF", 4) != 0 ||
      std::memcmp(header + 8, "WAVE", 4) != 0) {
    log_line("WAV: Invalid header");
    return;
  }

  bool have_format = false;
  bool found_data = false;
  while (!found_data) {
    uint8_t id[4];
    if (read_raw(id, 4) < 4) break;
    uint8_t size_bytes[4];
    const uint32_t size = read_raw(size_bytes, 4) == 4 ? le32(size_bytes) : 0;

    if (std::memcmp(id, "fmt ", 4) == 0 && size >= 16) {
      uint8_t fmt[16];
      const size_t got = read_raw(fmt, sizeof fmt);
      const uint16_t tag = got >= 2 ? le16(fmt) : 0;
      if (tag != kFormatPcm && tag != kFormatFloat) {
        log_line("WAV: Invalid type");
        break;
      }
      if (got < sizeof fmt) {
        log_line("WAV: Invalid header");
        break;
      }
      const uint16_t channel_count = le16(fmt + 2);
      const uint32_t rate = le32(fmt + 4);
      block_align = le16(fmt + 12);
      bits_per_sample = le16(fmt + 14);
      if (block_align == 0) {
        log_line("WAV: Invalid blockalign");
        break;
      }
      if (bits_per_sample != 16) {
        log_line("WAV: Invalid sample size");
        break;
      }
      // The mixer plays one or two channels and steps by the sample rate; anything else would
      // divide by zero or read frames the wrong width.
      if (channel_count == 0 || channel_count > kMaxPlayableChannels) {
        log_line("WAV: Invalid channel count");
        break;
      }
      if (rate == 0) {
        log_line("WAV: Invalid sample rate");
        break;
      }
      channels = static_cast<uint8_t>(channel_count);
      sample_rate = rate;
      have_format = true;
      set_position(position() + (static_cast<int64_t>(size) - 16));
    } else if (std::memcmp(id, "data", 4) == 0) {
      if (!have_format) {
        // Without a format the sample size is unknown; the loop ends at the data chunk, so a
        // format after it is never seen.
        log_line("WAV: Data before format");
        break;
      }
      data_offset = static_cast<int32_t>(position());
      // A size that claims more than the payload holds is cut at the payload's end.
      const int64_t available = payload_size() - position();
      data_size = static_cast<int32_t>(std::clamp<int64_t>(
          static_cast<int64_t>(size), 0,
          std::min<int64_t>(available, std::numeric_limits<int32_t>::max())));
      remaining = data_size;
      set_position(position() + static_cast<int64_t>(size));
      found_data = true;
    } else {
      set_position(position() + static_cast<int64_t>(size));
    }
  }

  if (found_data) {
    valid = true;
    sample_count = data_size / kBytesPerSample;
    set_position(data_offset);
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

// The C stream the decoder library reads through. It sees absolute file positions, as it would
// on the pack file itself: it takes the section start from the stream's position at opening.
struct OggStreamFunctions {
  static ssize_t read(void* cookie, char* out, size_t n) {
    auto* input = static_cast<OggFileInput*>(cookie);
    auto* bytes = reinterpret_cast<uint8_t*>(out);
    if (n == 1) {
      // An unbuffered stream reads single bytes one at a time: the library's byte read.
      const int byte = input->read_byte();
      if (byte < 0) return 0;
      bytes[0] = static_cast<uint8_t>(byte);
      return 1;
    }
    return static_cast<ssize_t>(input->read_up_to(bytes, n));
  }

  static int seek(void* cookie, off64_t* position, int whence) {
    auto* input = static_cast<OggFileInput*>(cookie);
    if (whence == SEEK_CUR && *position == 0) {
      // A position query must not drop the read-ahead.
      *position = input->logical_position();
      return 0;
    }
    int64_t target = *position;
    if (whence == SEEK_CUR) target += input->logical_position();
    if (whence == SEEK_END) target += input->end_;
    if (target < 0 || !input->seek_absolute(target)) return -1;
    *position = target;
    return 0;
  }

  static int close(void*) { return 0; }
};

std::FILE* OggFileInput::open_stream() {
  cookie_io_functions_t functions{};
  functions.read = &OggStreamFunctions::read;
  functions.seek = &OggStreamFunctions::seek;
  functions.close = &OggStreamFunctions::close;
  std::FILE* stream = fopencookie(this, "rb", functions);
  if (stream != nullptr) std::setvbuf(stream, nullptr, _IONBF, 0);
  return stream;
}

// ---- Ogg decoder ------------------------------------------------------------------------------

OggDecoder::OggDecoder(const uint8_t* bytes, size_t size) {
  int error = 0;
  const int length = static_cast<int>(std::min<size_t>(size, std::numeric_limits<int>::max()));
  vorbis_ = stb_vorbis_open_memory(bytes, length, &error, nullptr);
  if (vorbis_ == nullptr) {
    log_write_cstring("stb_vorbis_open_memory failed: ");
    log_write_int(error);
    log_write_char('\n');
    return;
  }
  read_info();
}

OggDecoder::OggDecoder(FileHandle& file, uint32_t size) {
  input_ = std::make_unique<OggFileInput>(file, file.tell(), size);
  stream_ = input_->open_stream();
  int error = 0;
  if (stream_ != nullptr) {
    vorbis_ = stb_vorbis_open_file_section(stream_, 0, &error, nullptr, size);
  }
  if (vorbis_ == nullptr) {
    log_write_cstring("stb_vorbis_open_file_section failed: ");
    log_write_int(error);
    log_write_char('\n');
    return;
  }
  read_info();
}

OggDecoder::~OggDecoder() {
  if (vorbis_ != nullptr) stb_vorbis_close(vorbis_);
  if (stream_ != nullptr) std::fclose(stream_);
}

void OggDecoder::read_info() {
  const stb_vorbis_info info = stb_vorbis_get_info(vorbis_);
  valid = true;
  sample_rate = info.sample_rate;
  // Streams of more than two channels are delivered as stereo, so the count is of what the
  // decoder will deliver.
  const int delivered = std::clamp(info.channels, 1, 2);
  channels = static_cast<uint8_t>(delivered);
  const int64_t frames = stb_vorbis_stream_length_in_samples(vorbis_);
  sample_count = static_cast<int32_t>(
      std::min<int64_t>(frames * delivered, std::numeric_limits<int32_t>::max() - 1));
}

int32_t OggDecoder::read(int16_t* out, int32_t samples) {
  if (vorbis_ == nullptr || channels == 0) return 0;
  int32_t total = 0;
  while (samples > 0) {
    const int frames = stb_vorbis_get_samples_short_interleaved(vorbis_, channels, out, samples);
    const int32_t got = frames * channels;
    if (got <= 0) break;
    out += got;
    samples -= got;
    total += got;
  }
  return total;
}

void OggDecoder::seek(double seconds) {
  if (vorbis_ == nullptr) return;
  if (!(seconds > 0)) seconds = 0;
  const int64_t sample = frame_at(seconds, sample_rate);
  if (!stb_vorbis_seek(vorbis_, static_cast<unsigned>(sample))) {
    const int error = stb_vorbis_get_error(vorbis_);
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
