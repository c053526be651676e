#pragma once
// Bounded little-endian reading of a file image held in memory. Files from disk are untrusted:
// every read checks the bytes that remain and fails instead of reading past the end, so a
// count or length in the file can never make the reader run off its buffer.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

class ByteReader {
 public:
  ByteReader(const char* data, size_t size) : data_(data), size_(size) {}
  explicit ByteReader(std::string_view bytes) : ByteReader(bytes.data(), bytes.size()) {}

  size_t remaining() const { return size_ - pos_; }
  size_t position() const { return pos_; }
  bool at_end() const { return pos_ == size_; }

  bool read_u32(uint32_t& out) {
    if (remaining() < 4) return false;
    const auto* b = reinterpret_cast<const unsigned char*>(data_ + pos_);
    out = uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
    pos_ += 4;
    return true;
  }
  bool read_i32(int32_t& out) {
    uint32_t u;
    if (!read_u32(u)) return false;
    out = static_cast<int32_t>(u);
    return true;
  }
  bool read_f64(double& out) {
    if (remaining() < 8) return false;
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = bits << 8 | static_cast<unsigned char>(data_[pos_ + i]);
    out = std::bit_cast<double>(bits);
    pos_ += 8;
    return true;
  }
  bool skip(size_t n) {
    if (remaining() < n) return false;
    pos_ += n;
    return true;
  }
  // n bytes as a view into the buffer (valid while the buffer lives).
  bool read_bytes(size_t n, std::string_view& out) {
    if (remaining() < n) return false;
    out = std::string_view(data_ + pos_, n);
    pos_ += n;
    return true;
  }

  // A text stored as u32 (length + 1), the bytes, then one terminating byte. A stored length of
  // 0 has no room even for the terminator, so it is damage, not an empty text.
  bool read_counted_text(std::string_view& out) {
    uint32_t stored;
    if (!read_u32(stored) || stored == 0 || stored > remaining()) return false;
    out = std::string_view(data_ + pos_, stored - 1);
    pos_ += stored;  // the text and its terminator
    return true;
  }

 private:
  const char* data_;
  size_t size_;
  size_t pos_ = 0;
};

// Little-endian writing for the same formats.
class ByteWriter {
 public:
  void u32(uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<char>(v >> (8 * i)));
  }
  void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
  void f64(double v) {
    const uint64_t bits = std::bit_cast<uint64_t>(v);
    for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<char>(bits >> (8 * i)));
  }
  void bytes(std::string_view s) { bytes_.append(s.data(), s.size()); }
  // u32 (length + 1), the bytes, a 0 byte.
  void counted_text(std::string_view s) {
    u32(static_cast<uint32_t>(s.size()) + 1);
    bytes(s);
    bytes_.push_back('\0');
  }

  const std::string& data() const { return bytes_; }
  std::string take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

// The whole of a data file, read through the game's file layer (path as the game names it).
// Fails when the file cannot be opened or read, or is larger than max_bytes (no game data file
// comes near the limits its callers pass, so a larger one is not ours). When it cannot be
// opened or read, `reason` gets the system's reason.
enum class FileReadResult { ok, cannot_open, too_large, read_error };
FileReadResult read_data_file(const std::string& path, size_t max_bytes, std::string& bytes,
                              std::string* reason = nullptr);

// The line after a table file's "Could not load ..." or "Could not save ..." line: the system's
// reason ("Reason: No space left on device"), on a line of its own so the failure line itself
// reads as it always has. Nothing for an empty reason.
void log_file_failure_reason(const std::string& reason);
