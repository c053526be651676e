#include "runtime/scene/hashtable.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "runtime/platform/files.h"
#include "runtime/platform/log.h"
#include "runtime/scene/byte_reader.h"
#include "runtime/scene/object_pool.h"

namespace {

constexpr std::string_view kMagic = "MAP1.0";
enum class StoredType : uint32_t { integer = 0, number = 1, text = 2 };

// Settings and saves are a few kilobytes; a file this large is not a table the game wrote.
constexpr size_t kMaxTableFileBytes = size_t{64} << 20;

uint32_t next_slot_index = 0;

// Room for the key of a kept node: a node is kept for whatever key comes next, and event keys run
// past the short-string buffer ("silverdash_startend"), so a kept node that could hold only the
// short key it had would allocate when a longer one takes it. The room is made once, when the node
// is first kept, and stays with the node.
constexpr size_t kKeptKeyRoom = 31;

void log_line(const std::string& text) {
  log_write_string(text);
  log_write_char('\n');
}

bool has_upper(std::string_view key) {
  return std::any_of(key.begin(), key.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

}  // namespace

HashtableSlot HashtableSlot::allocate() { return HashtableSlot(next_slot_index++); }
uint32_t HashtableSlot::allocated_count() { return next_slot_index; }

Hashtable::Hashtable(int x, int y, int type_id) : FrameObject(x, y, type_id) { spare_nodes_.reserve(kSpareNodes); }

Hashtable::~Hashtable() = default;

void Hashtable::dealloc() { pool_delete(this); }

// --- lookups ---

std::string_view Hashtable::lowered(std::string_view key) const {
  if (!has_upper(key)) return key;
  scratch_key_.assign(key.data(), key.size());
  for (char& c : scratch_key_) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return scratch_key_;
}

Value* Hashtable::find(std::string_view exact_key) {
  auto it = map_.find(exact_key, KeyHash(), KeyEqual());
  return it == map_.end() ? nullptr : &it->second;
}

const Value* Hashtable::find(std::string_view exact_key) const {
  auto it = map_.find(exact_key, KeyHash(), KeyEqual());
  return it == map_.end() ? nullptr : &it->second;
}

void Hashtable::grow_cache(uint32_t index) {
  // Grow to every slot handed out so far, so new call sites seldom grow it again.
  const size_t wanted = std::max<size_t>(index + 1, HashtableSlot::allocated_count());
  cache_.resize(wanted, nullptr);
}

Value* Hashtable::cached_find(HashtableSlot slot, std::string_view key) {
  Value*& cached = slot_ref(slot);
  if (cached == nullptr) cached = find(key);
  return cached;
}

// --- without a cache slot ---

bool Hashtable::has(std::string_view key) const { return find(lowered(key)) != nullptr; }

const Value& Hashtable::get_value(std::string_view key) const {
  const Value* v = find(lowered(key));
  return v != nullptr ? *v : Value::shared_empty();
}

const Value& Hashtable::get_by_value_key(const Value& key) const {
  if (!key.is_text()) return Value::shared_empty();
  return get_value(key.text_or_empty());
}

double Hashtable::get_number(std::string_view key) const {
  const Value* v = find(lowered(key));
  return v != nullptr ? v->as_number() : 0.0;
}

const std::string& Hashtable::get_string(std::string_view key) const {
  const Value* v = find(lowered(key));
  return v != nullptr ? v->text_or_empty() : shared_empty_string();
}

void Hashtable::set_string(std::string_view key, const std::string& text) {
  if (Value* v = find(lowered(key))) v->set_string(text);
}

void Hashtable::set_value(std::string_view key, const Value& value) {
  if (Value* v = find(lowered(key))) v->assign(value);
}

void Hashtable::set_double(std::string_view key, double number) {
  if (Value* v = find(lowered(key))) v->set_number(number);
}

void Hashtable::add_double(std::string_view key, double number) {
  if (Value* v = find(lowered(key))) v->set_number(v->number() + number);
}

Value* Hashtable::insert_if_absent(std::string_view exact_key) {
  // Look up before building a key string: the default-key groups run these for present keys
  // on every pass, and that must not allocate.
  if (find(exact_key) != nullptr) return nullptr;
  if (!spare_nodes_.empty()) {
    Map::node_type node = std::move(spare_nodes_.back());
    spare_nodes_.pop_back();
    node.key().assign(exact_key);
    node.mapped() = Value();
    return &map_.insert(std::move(node)).position->second;
  }
  return &map_.try_emplace(std::string(exact_key)).first->second;
}

void Hashtable::set_string_if_absent(std::string_view key, std::string_view text) {
  if (Value* v = insert_if_absent(lowered(key))) v->set_string_raw(text);
}

void Hashtable::set_value_if_absent(std::string_view key, const Value& value) {
  if (Value* v = insert_if_absent(lowered(key))) v->assign(value);
}

void Hashtable::set_double_if_absent(std::string_view key, double number) {
  if (Value* v = insert_if_absent(lowered(key))) v->set_number(number);
}

void Hashtable::remove(std::string_view key) {
  auto it = map_.find(lowered(key), KeyHash(), KeyEqual());
  if (it == map_.end()) return;
  Value* gone = &it->second;
  std::replace(cache_.begin(), cache_.end(), gone, static_cast<Value*>(nullptr));
  if (spare_nodes_.size() < kSpareNodes) {
    spare_nodes_.push_back(map_.extract(it));
    spare_nodes_.back().key().reserve(kKeptKeyRoom);
  } else {
    map_.erase(it);
  }
}

// --- with a cache slot ---

bool Hashtable::has_cached(HashtableSlot slot, LiteralKey key) {
  if (slot_ref(slot) != nullptr) return true;
  return find(key.view()) != nullptr;
}

const Value& Hashtable::get_value_cached(HashtableSlot slot, LiteralKey key) {
  const Value* v = cached_find(slot, key.view());
  return v != nullptr ? *v : Value::shared_empty();
}

double Hashtable::get_number_cached(HashtableSlot slot, LiteralKey key) {
  const Value* v = cached_find(slot, key.view());
  return v != nullptr ? v->as_number() : 0.0;
}

double Hashtable::get_raw_number_cached(HashtableSlot slot, LiteralKey key) {
  const Value* v = cached_find(slot, key.view());
  return v != nullptr ? v->number() : 0.0;
}

const std::string& Hashtable::get_string_cached(HashtableSlot slot, LiteralKey key) {
  const Value* v = cached_find(slot, key.view());
  return v != nullptr ? v->text_or_empty() : shared_empty_string();
}

void Hashtable::set_string_cached(HashtableSlot slot, LiteralKey key, const std::string& text) {
  if (Value* v = cached_find(slot, key.view())) v->set_string(text);
}

void Hashtable::set_value_cached(HashtableSlot slot, LiteralKey key, const Value& value) {
  if (Value* v = cached_find(slot, key.view())) v->assign(value);
}

void Hashtable::set_double_cached(HashtableSlot slot, LiteralKey key, double number) {
  if (Value* v = cached_find(slot, key.view())) v->set_number(number);
}

void Hashtable::add_double_cached(HashtableSlot slot, LiteralKey key, double number) {
  if (Value* v = cached_find(slot, key.view())) v->set_number(v->number() + number);
}

template <class Write>
void Hashtable::insert_if_absent_cached(HashtableSlot slot, std::string_view key, Write write) {
  Value*& cached = slot_ref(slot);
  if (cached != nullptr) return;
  Value* created = insert_if_absent(key);
  if (created == nullptr) return;  // found by lookup: the slot stays empty
  write(*created);
  cached = created;
}

void Hashtable::set_string_if_absent_cached(HashtableSlot slot, LiteralKey key, std::string_view text) {
  insert_if_absent_cached(slot, key.view(), [&](Value& v) { v.set_string_raw(text); });
}

void Hashtable::set_value_if_absent_cached(HashtableSlot slot, LiteralKey key, const Value& value) {
  insert_if_absent_cached(slot, key.view(), [&](Value& v) { v.assign(value); });
}

void Hashtable::set_double_if_absent_cached(HashtableSlot slot, LiteralKey key, double number) {
  insert_if_absent_cached(slot, key.view(), [&](Value& v) { v.set_number(number); });
}

// --- whole table ---

void Hashtable::clear() {
  map_.clear();
  std::fill(cache_.begin(), cache_.end(), nullptr);
}

const std::vector<std::pair<std::string, double>>& Hashtable::entries() const {
  static std::vector<std::pair<std::string, double>> shared;
  shared.resize(map_.size());
  size_t i = 0;
  for (const auto& [key, value] : map_) {
    shared[i].first = key;
    shared[i].second = value.as_number();
    ++i;
  }
  return shared;
}

// --- files ---

bool Hashtable::load(const std::string& path) {
  log_line("Hashtable (" + default_object_name() + "): Load " + path);
  std::string bytes;
  std::string reason;
  switch (read_data_file(path, kMaxTableFileBytes, bytes, &reason)) {
    case FileReadResult::ok:
      break;
    case FileReadResult::too_large:
      log_line("Hashtable file too large, not loaded: " + path);
      return false;
    case FileReadResult::cannot_open:
    case FileReadResult::read_error:
      log_line("Could not load hashtable " + path + " (" + reason + ")");
      return false;
  }
  return load_from_bytes(bytes, path);
}

bool Hashtable::load_from_bytes(std::string_view bytes, const std::string& path) {
  ByteReader in(bytes);
  std::string_view magic;
  if (!in.read_bytes(kMagic.size(), magic) || magic != kMagic) {
    log_line("Invalid HASHTABLE_MAGIC: " + path);
    log_line(std::string(bytes.substr(0, kMagic.size())) + " " + std::string(kMagic));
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
          value.set_string_raw(text);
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
    log_line("Hashtable file ends early or is damaged: " + path + " (" +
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
  log_line("Hashtable (" + default_object_name() + "): Save " + path);
  const std::string bytes = to_bytes();
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  std::string reason;
  if (!write_file_atomically(path, std::span<const uint8_t>(data, bytes.size()), &reason)) {
    log_line("Could not save hashtable " + path + " (" + reason + ")");
    return false;
  }
  return true;
}
