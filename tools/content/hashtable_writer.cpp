/*
 * Collects typed entries in a list and serialises them only on request: the add calls append,
 * bytes() walks the list without changing it, and write() puts that same image on disk. A key
 * added twice gives two records.
 */
#include "tools/content/hashtable_writer.h"

#include <span>

#include "runtime/platform/files.h"
#include "runtime/scene/byte_reader.h"

void HashtableFileWriter::add_integer(const std::string& key, int32_t value) {
  entries_.push_back({key, Kind::integer, value, 0.0, {}, 0});
}

void HashtableFileWriter::add_number(const std::string& key, double value) {
  entries_.push_back({key, Kind::number, 0, value, {}, 1});
}

void HashtableFileWriter::add_text(const std::string& key, const std::string& text) {
  entries_.push_back({key, Kind::text, 0, 0.0, text, 2});
}

// The stored type is read back for this kind alone; bytes() writes fixed numbers for the others.
// Passing 0, 1 or 2 would announce a payload that does not follow.
void HashtableFileWriter::add_unknown_type(const std::string& key, uint32_t type) {
  entries_.push_back({key, Kind::unknown, 0, 0.0, {}, type});
}

std::string HashtableFileWriter::bytes() const {
  ByteWriter out;
  out.bytes("MAP1.0");
  out.u32(static_cast<uint32_t>(entries_.size()));
  for (const Entry& e : entries_) {
    out.counted_text(e.key);
    switch (e.kind) {
      case Kind::integer:
        out.u32(0);
        out.i32(e.integer);
        out.u32(0);  // the integer record's 4 unused bytes
        break;
      case Kind::number:
        out.u32(1);
        out.f64(e.number);
        break;
      case Kind::text:
        out.u32(2);
        out.counted_text(e.text);
        break;
      case Kind::unknown:
        out.u32(e.type);
        break;
    }
  }
  return out.take();
}

bool HashtableFileWriter::write(const std::string& path) const {
  // The span below only points into this string, so it has to live until the write returns.
  const std::string image = bytes();
  return write_file_atomically(
      path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(image.data()), image.size()));
}
