#pragma once
// Hashtable: a frame object mapping text keys to Values. Nearly all game state lives in three of
// them (StoryFlags, SceneVariables, Settings), reached from thousands of event call sites. Each
// call site owns a cache slot that remembers the address of the value it found, so after the
// first lookup it reads and writes without hashing the key again. Tables are saved to and loaded
// from "MAP1.0" files.
//
// Keys: operations without a slot lower-case their key (ASCII A-Z only); operations with a slot
// use the key exactly as passed. Event code passes lower-case literals, so both meet on the same
// entries. Cached operations take string literals only (enforced at compile time); a key built at
// run time goes through the uncached operations, since a slot remembers one entry for its site.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <boost/unordered_map.hpp>

#include "runtime/scene/frame_object.h"
#include "runtime/scene/value.h"

// A cache slot: one per call site, numbered as sites first run. Slot numbers are never reused,
// so two call sites never share a slot of a table.
class HashtableSlot {
 public:
  // A new slot number. HT_SLOT() calls this once per call site; tests may call it directly.
  static HashtableSlot allocate();
  // Slots handed out so far (the size every table's cache grows to).
  static uint32_t allocated_count();

  uint32_t index() const { return index_; }

 private:
  explicit HashtableSlot(uint32_t index) : index_(index) {}
  uint32_t index_;
};

// The calling site's own cache slot. The lambda is a distinct type at each expansion, so its
// static is too: every site gets its own slot, numbered on its first run, with no hand numbering.
#define HT_SLOT() \
  ([]() -> HashtableSlot { static const HashtableSlot site_slot = HashtableSlot::allocate(); \
                           return site_slot; }())

// A table key that is a string literal. The constructor is consteval, so a key computed at run
// time does not compile where a LiteralKey is expected.
class LiteralKey {
 public:
  template <size_t N>
  consteval LiteralKey(const char (&text)[N]) : text_(text, N - 1) {}  // NOLINT: implicit on purpose
  constexpr std::string_view view() const { return text_; }

 private:
  std::string_view text_;
};

class Hashtable : public FrameObject {
 public:
  struct KeyHash {
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
  };
  struct KeyEqual {
    bool operator()(std::string_view a, std::string_view b) const { return a == b; }
  };
  // Node-based: an entry's value keeps its address while the entry exists, whatever is inserted,
  // rehashed or loaded meanwhile; the cache slots rely on that.
  using Map = boost::unordered_map<std::string, Value, KeyHash, KeyEqual>;

  Hashtable(int x, int y, int type_id);
  ~Hashtable() override;
  void dealloc() override;

  // --- without a cache slot (key lower-cased first) ---
  bool has(std::string_view key) const;
  const Value& get_value(std::string_view key) const;  // absent: the shared number-0 value
  // The value at the key's text; a number key or an absent key gives the shared empty value.
  const Value& get_by_value_key(const Value& key) const;
  double get_number(std::string_view key) const;  // Value::as_number; absent: 0
  const std::string& get_string(std::string_view key) const;  // absent or a number: ""
  // Writers change present entries only; an absent key is ignored.
  void set_string(std::string_view key, const std::string& text);
  void set_value(std::string_view key, const Value& value);
  void set_int(std::string_view key, int v) { set_double(key, v); }
  void set_double(std::string_view key, double v);
  void add_int(std::string_view key, int v) { add_double(key, v); }
  void add_double(std::string_view key, double v);
  // a - b is exactly a + (-b) in IEEE arithmetic, so subtraction reuses the adders.
  void sub_double(std::string_view key, double v) { add_double(key, -v); }
  // Inserters create absent entries only; a present key keeps its value. Their text is a view:
  // event code states defaults every pass, and a literal longer than the short-string buffer
  // would otherwise build (and free) a std::string each time for an entry that already exists.
  void set_string_if_absent(std::string_view key, std::string_view text);
  void set_value_if_absent(std::string_view key, const Value& value);
  void set_int_if_absent(std::string_view key, int v) { set_double_if_absent(key, v); }
  void set_double_if_absent(std::string_view key, double v);
  // Erases the entry and forgets it in every cache slot that pointed at it.
  void remove(std::string_view key);
  // Keeps room for `entries` more entries under keys of up to `key_room` characters, their nodes
  // and buckets taken now: a table that gains an entry whenever the game meets something new (the
  // enemy memory, one entry for each place an enemy was made) then inserts without allocating
  // until the room is used up.
  void reserve_entries(size_t entries, size_t key_room);

  // --- with a cache slot (key as passed) ---
  // True when the slot is set or the key is present; this test never fills the slot.
  bool has_cached(HashtableSlot slot, LiteralKey key);
  const Value& get_value_cached(HashtableSlot slot, LiteralKey key);
  double get_number_cached(HashtableSlot slot, LiteralKey key);
  double get_raw_number_cached(HashtableSlot slot, LiteralKey key);
  const std::string& get_string_cached(HashtableSlot slot, LiteralKey key);
  void set_string_cached(HashtableSlot slot, LiteralKey key, const std::string& text);
  void set_value_cached(HashtableSlot slot, LiteralKey key, const Value& value);
  void set_int_cached(HashtableSlot slot, LiteralKey key, int v) { set_double_cached(slot, key, v); }
  void set_double_cached(HashtableSlot slot, LiteralKey key, double v);
  void add_int_cached(HashtableSlot slot, LiteralKey key, int v) { add_double_cached(slot, key, v); }
  void add_double_cached(HashtableSlot slot, LiteralKey key, double v);
  void sub_int_cached(HashtableSlot slot, LiteralKey key, int v) { add_double_cached(slot, key, -double(v)); }
  void sub_double_cached(HashtableSlot slot, LiteralKey key, double v) { add_double_cached(slot, key, -v); }
  void sub_value_cached(HashtableSlot slot, LiteralKey key, const Value& v) {
    add_double_cached(slot, key, -v.number());
  }
  // Create the entry under the key as passed when the slot is empty and the key absent, and
  // remember it in the slot; a key found by lookup leaves the slot empty.
  void set_string_if_absent_cached(HashtableSlot slot, LiteralKey key, std::string_view text);
  void set_value_if_absent_cached(HashtableSlot slot, LiteralKey key, const Value& value);
  void set_int_if_absent_cached(HashtableSlot slot, LiteralKey key, int v) {
    set_double_if_absent_cached(slot, key, v);
  }
  void set_double_if_absent_cached(HashtableSlot slot, LiteralKey key, double v);

  // --- whole table ---
  void clear();  // every entry and every slot
  size_t size() const { return map_.size(); }
  const Map& map() const { return map_; }
  // (key, Value::as_number) of every entry in map order, in one vector shared by all tables; the
  // reference is valid until the next call.
  const std::vector<std::pair<std::string, double>>& entries() const;

  // Merges a "MAP1.0" file into the table: the file's keys (lower-cased) are created or
  // overwritten, other keys keep their values, and every cache slot is forgotten. A missing or
  // foreign file leaves the table unchanged; a damaged one keeps the entries read before the
  // damage. Each case logs a line. True when the whole file was read.
  bool load(const std::string& path);
  // The same merge from a file image in memory; path only names the file in log lines.
  bool load_from_bytes(std::string_view bytes, const std::string& path);
  // Writes the table as a "MAP1.0" file through a temporary file renamed over the old one, so a
  // failed save leaves the previous file whole. False (with a log line) when the save failed.
  bool save(const std::string& path) const;
  // The exact bytes save writes.
  std::string to_bytes() const;

  // Whether the slot currently remembers an entry of this table (for tests and diagnostics).
  bool slot_is_set(HashtableSlot slot) const {
    return slot.index() < cache_.size() && cache_[slot.index()] != nullptr;
  }

 private:
  Value* find(std::string_view exact_key);
  const Value* find(std::string_view exact_key) const;
  // The key lower-cased (in a scratch string when it has upper-case letters, else as it is).
  std::string_view lowered(std::string_view key) const;
  Value*& slot_ref(HashtableSlot slot) {
    if (slot.index() >= cache_.size()) grow_cache(slot.index());
    return cache_[slot.index()];
  }
  void grow_cache(uint32_t index);
  // A new entry (number 0) under exact_key, or null when the key is present.
  Value* insert_if_absent(std::string_view exact_key);
  Value* cached_find(HashtableSlot slot, std::string_view key);
  template <class Write>
  void insert_if_absent_cached(HashtableSlot slot, std::string_view key, Write write);

  Map map_;
  std::vector<Value*> cache_;
  // Nodes of removed entries, kept for the next insertions: event code inserts and removes
  // short-lived keys ("hoproll", "killjump" ...) every few passes, which must not allocate.
  static constexpr size_t kSpareNodes = 8;
  std::vector<Map::node_type> spare_nodes_;
  mutable std::string scratch_key_;  // lower-casing without allocating; main thread only
};
