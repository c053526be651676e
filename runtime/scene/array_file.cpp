// Array::load: the "ARR1.0" reader and the file cache every cache-using array shares.
#include "runtime/scene/array_object.h"

#include <algorithm>

#include <boost/unordered_map.hpp>

#include "runtime/platform/log.h"
#include "runtime/scene/byte_reader.h"

// "ARR1.0" files, all integers little-endian:
//   magic "ARR1.0" (6 bytes, no terminator), u32 X;
//   for each x: u32 Y (may differ from x to x); for each y: u32 Z (may differ per (x, y));
//   for each z: u32 type and its payload:
//     0 integer: 8 bytes, a signed 32-bit integer and 4 ignored bytes
//     1 number:  8 bytes, an IEEE-754 double
//     2 text:    u32 (length + 1), the bytes, a 0 byte
//     other:     no payload; the value is number 0
// The block is sized to the largest Y and Z met, so ragged files keep every record in place.

namespace {

constexpr std::string_view kMagic = "ARR1.0";
enum class StoredType : uint32_t { integer = 0, number = 1, text = 2 };

// The largest tables the game ships hold tens of thousands of values; a file that asks for more
// than this is damaged, and must not make us allocate gigabytes.
constexpr uint64_t kMaxArrayValues = uint64_t{1} << 22;
constexpr size_t kMaxArrayFileBytes = size_t{256} << 20;
// Every count is followed by at least one u32 per item it counts (a nested count or a type).
constexpr size_t kMinItemBytes = 4;

struct CachedBlock {
  std::unique_ptr<Value[]> values;
  int size_x = 0, size_y = 0, size_z = 0;
};

// Keyed by the path exactly as the game passes it. Entries live for the whole run: arrays borrow
// their blocks. Leaked on purpose so arrays that outlive static destruction keep valid blocks.
boost::unordered_map<std::string, CachedBlock>& array_cache() {
  static auto* cache = new boost::unordered_map<std::string, CachedBlock>();
  return *cache;
}

}  // namespace

size_t array_cache_size() { return array_cache().size(); }

void clear_array_cache() { array_cache().clear(); }

bool Array::load(const std::string& path) {
  if (array_flags & kUsesCache) {
    auto hit = array_cache().find(path);
    if (hit != array_cache().end()) {
      owned_.reset();
      values_ = hit->second.values.get();
      size_x_ = hit->second.size_x;
      size_y_ = hit->second.size_y;
      size_z_ = hit->second.size_z;
      array_flags |= kBorrowed;
      log_write_line("Array (" + default_object_name() + "): Load cached " + path);
      return true;
    }
  }
  empty();
  log_write_line("Array (" + default_object_name() + "): Load " + path);

  std::string bytes;
  std::string reason;
  switch (read_data_file(path, kMaxArrayFileBytes, bytes, &reason)) {
    case FileReadResult::ok:
      break;
    case FileReadResult::too_large:
      log_write_line("Array file too large, not loaded: " + path);
      return false;
    case FileReadResult::cannot_open:
    case FileReadResult::read_error:
      log_write_line("Could not load data.array " + path);
      log_file_failure_reason(reason);
      return false;
  }
  if (bytes.size() < kMagic.size() || std::string_view(bytes).substr(0, kMagic.size()) != kMagic) {
    log_write_line("Invalid ARRAY_MAGIC: " + path);
    log_write_line(bytes.substr(0, kMagic.size()) + " " + std::string(kMagic));
    return false;
  }

  const bool complete = read_records(std::string_view(bytes).substr(kMagic.size()), path);

  if (array_flags & kUsesCache) {
    CachedBlock& entry = array_cache()[path];
    entry.values = std::move(owned_);
    entry.size_x = size_x_;
    entry.size_y = size_y_;
    entry.size_z = size_z_;
    values_ = entry.values.get();
    array_flags |= kBorrowed;
  }
  return complete;
}

bool Array::read_records(std::string_view bytes, const std::string& path) {
  ByteReader in(bytes);
  // A count that could not fit in the bytes left is damage: stop before sizing anything by it.
  auto read_count = [&in](uint32_t& count) {
    return in.read_u32(count) && count <= in.remaining() / kMinItemBytes;
  };
  auto damaged = [&path]() {
    log_write_line("Array file ends early or is damaged: " + path + " (values read so far kept)");
    return false;
  };

  uint32_t count_x = 0;
  if (!in.read_u32(count_x)) return in.at_end() || damaged();  // no count: an empty array
  if (count_x > in.remaining() / kMinItemBytes) return damaged();
  for (uint32_t x = 0; x < count_x; ++x) {
    uint32_t count_y = 0;
    if (!read_count(count_y)) return damaged();
    for (uint32_t y = 0; y < count_y; ++y) {
      uint32_t count_z = 0;
      if (!read_count(count_z)) return damaged();
      // Grow to fit this record, never shrink: an earlier x may have needed more y or z.
      if (uint32_t(size_x_) < count_x || uint32_t(size_y_) < count_y ||
          uint32_t(size_z_) < count_z) {
        const uint32_t nx = std::max(uint32_t(size_x_), count_x);
        const uint32_t ny = std::max(uint32_t(size_y_), count_y);
        const uint32_t nz = std::max(uint32_t(size_z_), count_z);
        if (uint64_t(nx) * ny * nz > kMaxArrayValues) return damaged();
        resize(int(nx), int(ny), int(nz));
      }
      for (uint32_t z = 0; z < count_z; ++z) {
        uint32_t type = 0;
        if (!in.read_u32(type)) return damaged();
        Value& v = *at(int(x) + 1, int(y) + 1, int(z) + 1);
        v.clear();
        switch (static_cast<StoredType>(type)) {
          case StoredType::integer: {
            int32_t i = 0;
            if (!in.read_i32(i) || !in.skip(4)) return damaged();
            v.set_number(i);
            break;
          }
          case StoredType::number: {
            double d = 0.0;
            if (!in.read_f64(d)) return damaged();
            v.set_number(d);
            break;
          }
          case StoredType::text: {
            std::string_view text;
            if (!in.read_counted_text(text)) return damaged();
            v.set_string(text);
            break;
          }
          default:
            break;  // an unknown type has no payload: number 0
        }
      }
    }
  }
  return true;
}
