#include "runtime/scene/hashtable.h"

#include <algorithm>
#include <cstring>

#include "runtime/scene/object_pool.h"

// The table and its lookups; the "MAP1.0" reader and writer are in hashtable_file.cpp.

namespace {

uint32_t next_slot_index = 0;

// Room for the key of a kept node: a node is kept for whatever key comes next, and event keys run
// past the short-string buffer ("silverdash_startend"), so a kept node that could hold only the
// short key it had would allocate when a longer one takes it. The room is made once, when the node
// is first kept, and stays with the node.
constexpr size_t kKeptKeyRoom = 31;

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
  // Grow to every slot handed out so far. A call site runs for the first time whenever play first
  // reaches it (a puzzle's later phase, a boss's second form), so the storage is taken once for
  // more sites than the game has: reaching a new site mid-fight then costs no allocation.
  constexpr size_t kReservedSlots = 8192;
  const size_t wanted = std::max<size_t>(index + 1, HashtableSlot::allocated_count());
  if (wanted > cache_.capacity()) cache_.reserve(std::max(kReservedSlots, 2 * wanted));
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
  if (Value* v = insert_if_absent(lowered(key))) v->set_string(text);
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

void Hashtable::reserve_entries(size_t entries, size_t key_room) {
  map_.reserve(map_.size() + entries);
  spare_nodes_.reserve(entries);
  // A node is made by inserting under a key no event uses and taking the entry out again.
  static constexpr std::string_view kMaking = "\x01";
  while (spare_nodes_.size() < entries) {
    if (find(kMaking) != nullptr) return;
    spare_nodes_.push_back(map_.extract(map_.try_emplace(std::string(kMaking)).first));
    spare_nodes_.back().key().reserve(key_room);
  }
  for (Map::node_type& node : spare_nodes_) node.key().reserve(key_room);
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
  insert_if_absent_cached(slot, key.view(), [&](Value& v) { v.set_string(text); });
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
