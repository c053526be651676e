#pragma once
// Decoders of the two payload formats of the pack's sound entries, RIFF WAVE (16-bit) and Ogg
// Vorbis. Both deliver interleaved signed 16-bit samples. A decoder reads either a payload
// copied into memory (sounds decoded at load) or a stretch of the pack file through a handle of
// its own (streamed sounds). Every read stays inside the entry's own bytes: a damaged header can
// never make a decoder play the next entry of the pack.
//
// Vorbis is decoded by libvorbisfile, the reference decoder, which is fuzzed upstream and checks
// every header length against the packet that holds it. (stb_vorbis, used before, trusted the
// comment header's lengths, leaked on a failed open and decoded 5.1 streams to noise.)

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "runtime/platform/files.h"

struct OggVorbis_File;

// The kind field of a pack sound entry.
enum class SoundFormat : int32_t { empty = 0, wav = 1, ogg = 2 };

class SoundDecoder {
 public:
  virtual ~SoundDecoder() = default;
  // Writes up to `samples` 16-bit samples; returns how many were delivered (0 at the end).
  virtual int32_t read(int16_t* out, int32_t samples) = 0;
  virtual void seek(double seconds) = 0;

  int32_t sample_count = 0;  // samples of the whole sound, frames x channels
  uint32_t sample_rate = 0;
  uint8_t channels = 0;
  bool valid = false;
};

// WAV parsing and reading, shared by the memory and file kinds; they differ only in where the
// bytes come from. Offsets here are relative to the start of the payload.
class WavDecoder : public SoundDecoder {
 public:
  int32_t read(int16_t* out, int32_t samples) override;
  void seek(double seconds) override;
  // Validates the RIFF header and the "fmt " chunk and finds the "data" chunk; logs the reason
  // and leaves the decoder not valid when the payload cannot be played.
  void parse_header();

  int32_t bits_per_sample = 0;
  int32_t block_align = 0;
  int32_t data_offset = 0;
  int32_t data_size = 0;
  int32_t remaining = 0;

 protected:
  virtual size_t read_raw(void* out, size_t n) = 0;  // never past the payload's end
  virtual int64_t position() = 0;
  virtual void set_position(int64_t offset) = 0;  // clamped to the payload
  virtual int64_t payload_size() const = 0;

 private:
  // One walk over the chunks after the RIFF header, up to the "data" chunk. RIFF pads a chunk of
  // odd size with one byte; some writers leave it out. `padded` says which of the two to follow.
  // Returns whether the data chunk was found; `failure` then stays null, else it names what was
  // wrong (null when the chunks simply ran out).
  bool walk_chunks(bool padded, const char*& failure);
};

class WavMemoryDecoder final : public WavDecoder {
 public:
  // The bytes must outlive the decoder.
  WavMemoryDecoder(const uint8_t* bytes, size_t size);

 protected:
  size_t read_raw(void* out, size_t n) override;
  int64_t position() override { return position_; }
  void set_position(int64_t offset) override;
  int64_t payload_size() const override { return static_cast<int64_t>(size_); }

 private:
  const uint8_t* bytes_;
  size_t size_;
  int64_t position_ = 0;
};

class WavFileDecoder final : public WavDecoder {
 public:
  // The payload starts at the file's current position and is `size` bytes long. The handle
  // must outlive the decoder.
  WavFileDecoder(FileHandle& file, uint32_t size);

 protected:
  size_t read_raw(void* out, size_t n) override;
  int64_t position() override;
  void set_position(int64_t offset) override;
  int64_t payload_size() const override { return size_; }

 private:
  FileHandle& file_;
  int64_t start_;
  int64_t size_;
};

// Byte input of the Ogg decoder when it reads a section of a file. Single bytes come through a
// 32-byte read-ahead, so byte-by-byte parsing costs one file read per 32 bytes; block reads
// take what the read-ahead holds and the rest straight from the file. The unread bytes are
// always the last read_ahead_count() bytes of the buffer. Offsets are counted from the section
// start and never include bytes that sit unread in the buffer. Reads stop at the section's end,
// so a damaged stream cannot run into the next pack entry.
class OggFileInput {
 public:
  static constexpr int kReadAheadBytes = 32;

  OggFileInput(FileHandle& file, int64_t section_start, int64_t section_size);

  int read_byte();  // the next byte, or -1 at the end (sets the end flag)
  bool read_bytes(uint8_t* out, size_t n);  // all n bytes or false (sets the end flag)
  bool set_offset(uint32_t offset);
  uint32_t get_offset();
  void skip(int64_t n);

  // The decoder library's block read (as many of n bytes as there are) and its seek, with
  // offsets from the section start and whence as for fseek; a target outside the section fails.
  size_t read_up_to(uint8_t* out, size_t n);
  bool seek_within(int64_t offset, int whence);

  bool at_end() const { return at_end_; }
  int read_ahead_count() const { return read_ahead_count_; }
  const uint8_t* read_ahead() const { return read_ahead_; }

 private:
  size_t read_file(void* out, size_t n);  // straight from the file, bounded by the section
  int64_t logical_position();             // file position minus the unread read-ahead
  bool seek_absolute(int64_t position);

  FileHandle& file_;
  int64_t start_;
  int64_t end_;
  uint8_t read_ahead_[kReadAheadBytes] = {};
  int read_ahead_count_ = 0;
  bool at_end_ = false;
};

struct OggMemoryInput;
struct OggInputFunctions;

// Only the first logical stream of a file is played (chained streams end where the first one
// does). Streams of more than two channels are folded to stereo with the channel map below.
class OggDecoder final : public SoundDecoder {
 public:
  // Both leave the decoder not valid (and log why) when the stream cannot be opened.
  // Memory: the bytes must outlive the decoder.
  OggDecoder(const uint8_t* bytes, size_t size);
  // File: the section starts at the file's current position; the handle must outlive the
  // decoder.
  OggDecoder(FileHandle& file, uint32_t size);
  ~OggDecoder() override;
  OggDecoder(const OggDecoder&) = delete;
  OggDecoder& operator=(const OggDecoder&) = delete;

  int32_t read(int16_t* out, int32_t samples) override;
  void seek(double seconds) override;
  void read_info();

 private:
  // Opens the decoder over `source` with the given byte input; logs `failure` and the library's
  // error code when the stream cannot be opened.
  void open(void* source, const OggInputFunctions& input, const char* failure);

  std::unique_ptr<OggVorbis_File> vorbis_;
  bool open_ = false;
  int stream_channels_ = 0;  // channels of the stream itself; `channels` is what is delivered
  std::unique_ptr<OggMemoryInput> memory_;
  std::unique_ptr<OggFileInput> input_;
};

// Which output side each channel of a stream of 1 to 6 channels goes to when it is delivered
// as stereo, in Vorbis channel order (front left, centre, front right, rear left, rear right,
// LFE): centre and LFE to both. Channels are summed at full gain. Streams of more channels
// deliver their first two.
enum OggStereoSide : uint8_t { kSideLeft = 1, kSideRight = 2, kSideBoth = 3 };
inline constexpr int kMaxFoldedChannels = 6;
inline constexpr OggStereoSide kStereoFold[kMaxFoldedChannels + 1][kMaxFoldedChannels] = {
    {},
    {kSideBoth},
    {kSideLeft, kSideRight},
    {kSideLeft, kSideBoth, kSideRight},
    {kSideLeft, kSideRight, kSideLeft, kSideRight},
    {kSideLeft, kSideBoth, kSideRight, kSideLeft, kSideRight},
    {kSideLeft, kSideBoth, kSideRight, kSideLeft, kSideRight, kSideBoth},
};

// Type 1 gives a WAV decoder, type 2 an Ogg decoder, any other type none. The stream decoder
// reads from the file's current position through `size` bytes.
std::unique_ptr<SoundDecoder> open_stream_decoder(FileHandle& file, int32_t type, uint32_t size);
std::unique_ptr<SoundDecoder> open_memory_decoder(const uint8_t* bytes, int32_t type,
                                                  uint32_t size);
