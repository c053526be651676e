// Hashtable::load and save: the "MAP1.0" reader and writer.
#include "runtime/scene/hashtable.h"

#include <span>

#include "runtime/platform/files.h"
#include "runtime/platform/log.h"
#include "runtime/scene/byte_reader.h"

namespace {

constexpr std::string_view kMagic = "MAP1.0";
enum class StoredType : uint32_t { integer = 0, number = 1, text = 2 };

// Settings and saves are a few kilobytes; a file this large is not a table the game wrote.
constexpr size_t kMaxTableFileBytes = size_t{64} << 20;

}  // namespace

bool Hashtable::load(const std::string& path) {
  log_write_line("Hashtable (" + default_object_name() + "): Load " + path);
  std::string bytes;
  std::string reason;
  switch (read_data_file(path, kMaxTableFileBytes, bytes, &reason)) {
    case FileReadResult::ok:
      break;
    case FileReadResult::too_large:
      log_write_line("Hashtable file too large, not loaded: " + path);
      return false;
    case FileReadResult::cannot_open:
    case FileReadResult::read_error:
      log_write_line("Could not load hashtable " + path);
      log_file_failure_reason(reason);
      return false;
  }
  return load_from_bytes(bytes, path);
}

bool Hashtable::load_from_bytes(std::string_view bytes, const std::string& path) {
  ByteReader in(bytes);
  std::string_view magic;
  if (!in.read_bytes(kMagic.size(), magic) || magic != kMagic) {
    log_write_line("Invalid HASHTABLE_MAGIC: " + path);
    log_write_line(std::string(bytes.substr(0, kMagic.size())) + " " + std::string(kMagic));
    return false;
  }

  // Entries are merged one at a time as they are read, and nothing is sized from the count, so
  // a count larger than the file only means the file ends early.
  uint32_t count = 0;
  bool complete = in.read_u32(count) || in.at_end();
  uint32_t merged = 0;
  while (complete && merged < count) {
    std::string_view key;
    if (!in.read_counted_text(key)) {
      complete = false;
      break;
    }
    // As the game loads: the entry is made (or found: an existing one keeps its node and so its
    // address), cleared, then set from the payload. A type or number the file ends inside of
    // counts as 0, so a cut entry stays with 0; the load stops at the first key or text that
    // cannot be read whole.
    Value& value = map_.try_emplace(std::string(lowered(key))).first->second;
    value.clear();
    ++merged;
    uint32_t type = 0;
    complete = in.read_u32(type);
    switch (static_cast<StoredType>(type)) {
      case StoredType::integer: {
        int32_t i = 0;
        complete = in.read_i32(i) && in.skip(4) && complete;
        value.set_number(i);
        break;
      }
      case StoredType::number: {
        double d = 0.0;
        complete = in.read_f64(d) && complete;
        value.set_number(d);
        break;
      }
      case StoredType::text: {
        std::string_view text;
        if (in.read_counted_text(text)) {
          value.set_string(text);
        } else {
          complete = false;
        }
        break;
      }
      default:
        break;  // an unknown type has no payload: the entry stays number 0
    }
  }

  std::fill(cache_.begin(), cache_.end(), nullptr);
  if (!complete) {
    log_write_line("Hashtable file ends early or is damaged: " + path + " (" +
             int_to_text(static_cast<int>(merged)) + " entries loaded)");
  }
  return complete;
}

std::string Hashtable::to_bytes() const {
  ByteWriter out;
  out.bytes(kMagic);
  out.u32(static_cast<uint32_t>(map_.size()));
  for (const auto& [key, value] : map_) {
    out.counted_text(key);
    if (value.is_text()) {
      out.u32(static_cast<uint32_t>(StoredType::text));
      out.counted_text(value.text_or_empty());
    } else {
      out.u32(static_cast<uint32_t>(StoredType::number));
      out.f64(value.number());
    }
  }
  return out.take();
}

bool Hashtable::save(const std::string& path) const {
  log_write_line("Hashtable (" + default_object_name() + "): Save " + path);
  const std::string bytes = to_bytes();
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  std::string reason;
  if (!write_file_atomically(path, std::span<const uint8_t>(data, bytes.size()), &reason)) {
    log_write_line("Could not save hashtable " + path);
    log_file_failure_reason(reason);
    return false;
  }
  return true;
}
