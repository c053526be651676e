#pragma once
// What the fuzz targets share. A target is a file <reader>_fuzz.cpp that defines
// LLVMFuzzerTestOneInput and feeds one reader of outside input through its real entry point;
// libFuzzer builds run it under a fuzzing engine (scripts/fuzz), and the test build runs every
// target over its committed inputs in fuzz/corpus/<reader>/ (fuzz_replay.cpp).
//
// A target must be deterministic and must leave no state behind that changes how the next input
// is read. A fault it finds by itself (a round trip that does not give back what went in) ends
// the process through fuzz_check, as a crash would.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Once per process: the game's log goes nowhere (unless QV_FUZZ_LOG is set), so millions of
// runs do not spend their time writing it.
void fuzz_setup();

// Aborts with the message when `ok` is false.
void fuzz_check(bool ok, const char* what);

// Reads the input front to back; every read past its end gives zeros or nothing, never fails.
class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  uint8_t u8();
  uint32_t u32();  // little-endian
  std::span<const uint8_t> bytes(size_t n);
  std::span<const uint8_t> rest();
  size_t remaining() const { return size_ - position_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t position_ = 0;
};

// A file that lives in memory (memfd), reachable through an ordinary path, so readers that open
// files by name read the input without touching the disk.
class MemoryFile {
 public:
  explicit MemoryFile(std::span<const uint8_t> bytes);
  ~MemoryFile();
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  const std::string& path() const { return path_; }

 private:
  int fd_ = -1;
  std::string path_;
};

// A folder on a memory file system (/dev/shm when there is one) for readers that also write,
// emptied and removed when the object goes.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// A whole asset pack in the layout the game reads: the unread prefix, the offset tables (every
// handle not listed points at `fallback_image`, the first image offset), the section sizes,
// then `entries` from the end of the tables on. Offsets are absolute.
struct FuzzPackTables {
  std::vector<uint32_t> images;   // handle h gets images[h % size]; empty: all at the entries
  std::vector<uint32_t> sounds;   // the first sounds; the rest point at offset 0 (empty entries)
  std::vector<uint32_t> shaders;  // the first shaders; the rest point at offset 0
  uint32_t image_section_size = 0;
};
std::vector<uint8_t> build_fuzz_pack(const FuzzPackTables& tables, std::span<const uint8_t> entries);
