/*
 * Gives the fuzz targets their common tools: a quiet log, a check that aborts, a reader that hands
 * out the input piece by piece, temporary files and folders, and a pack assembled from fuzzed
 * tables. The reader's calls share one position, so their order decides which bytes each gets.
 * MemoryFile and ScratchFolder own what they make and release it when destroyed.
 */
#include "fuzz/fuzz_support.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <streambuf>

#include "runtime/platform/pack.h"

namespace {

// Takes every byte and keeps none: the log's writes succeed and cost next to nothing.
class DiscardingBuffer : public std::streambuf {
 protected:
  // not_eof keeps the result from reading as a failure even when c is eof itself.
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

void put_u32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  // Lowest byte first, over bytes that must already exist: 0x01020304 is stored as 04 03 02 01.
  for (int b = 0; b < 4; ++b) out[at + size_t(b)] = static_cast<uint8_t>(v >> (8 * b));
}

}  // namespace

void fuzz_setup() {
  static const bool done = [] {
    if (std::getenv("QV_FUZZ_LOG") == nullptr) {
      // Never destroyed: standard output is flushed once more after static objects are gone.
      std::cout.rdbuf(new DiscardingBuffer);
    }
    return true;
  }();
  (void)done;
}

void fuzz_check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

// Past the end it gives 0 and stays put, so u32 with only 34 12 (hex) left yields 0x1234.
uint8_t FuzzInput::u8() { return position_ < size_ ? data_[position_++] : 0; }

uint32_t FuzzInput::u32() {
  uint32_t v = 0;
  for (int b = 0; b < 4; ++b) v |= uint32_t(u8()) << (8 * b);
  return v;
}

std::span<const uint8_t> FuzzInput::bytes(size_t n) {
  n = std::min(n, remaining());
  // A view into the input, not a copy, cut short when fewer than n bytes remain.
  const std::span<const uint8_t> out(data_ + position_, n);
  position_ += n;
  return out;
}

std::span<const uint8_t> FuzzInput::rest() { return bytes(remaining()); }

MemoryFile::MemoryFile(std::span<const uint8_t> bytes) {
  fd_ = ::memfd_create("qv_fuzz", MFD_CLOEXEC);
  fuzz_check(fd_ >= 0, "memfd_create");
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + written, bytes.size() - written);
    fuzz_check(n > 0, "write to memfd");
    written += size_t(n);
  }
  // Opening this path starts at offset 0, although fd_ itself now stands at the end; it works only
  // while fd_ stays open.
  path_ = "/proc/self/fd/" + std::to_string(fd_);
}

MemoryFile::~MemoryFile() { ::close(fd_); }

ScratchFolder::ScratchFolder() {
  const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
  std::string pattern = std::string(base) + "/qv_fuzz_XXXXXX";
  fuzz_check(::mkdtemp(pattern.data()) != nullptr, "mkdtemp");
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::vector<uint8_t> build_fuzz_pack(const FuzzPackTables& tables, std::span<const uint8_t> entries) {
  std::vector<uint8_t> pack(size_t(kPackHeaderEnd), 0);
  const uint32_t first = static_cast<uint32_t>(kPackHeaderEnd);
  size_t at = size_t(kPackTablesOffset);
  for (int h = 0; h < kPackImageCount; ++h, at += 4) {
    // Images wrap round the table: with three offsets, handle 4 takes images[1]. With none, every
    // handle points just behind the header, where the entries begin. Sounds and shaders beyond
    // their tables get 0 instead.
    put_u32(pack, at, tables.images.empty() ? first : tables.images[size_t(h) % tables.images.size()]);
  }
  for (int i = 0; i < kPackSoundCount; ++i, at += 4) {
    put_u32(pack, at, size_t(i) < tables.sounds.size() ? tables.sounds[size_t(i)] : 0);
  }
  for (int i = 0; i < kPackShaderCount; ++i, at += 4) {
    put_u32(pack, at, size_t(i) < tables.shaders.size() ? tables.shaders[size_t(i)] : 0);
  }
  put_u32(pack, at, tables.image_section_size);
  pack.insert(pack.end(), entries.begin(), entries.end());
  return pack;
}
