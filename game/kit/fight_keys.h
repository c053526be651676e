#pragma once
// A fight's keys in the game-state tables, in two forms of one mechanism.
//
// Named keys: a fight's fixed keys named by an enum, each key with its own cache slot, in the scene
// variables or the story flags. A fight declares `enum class Key : int { ..., count }` (`key_count`
// last where one of its keys is "count") and
// `const fight_keys::FightKey& key_entry(Key)` in its own namespace, and defines the entry from
// one list of its keys' texts in the enum's order:
//
//   constexpr fight_keys::KeyName<Key> kKeyNames[] = {
//       {Key::heli_mode, "heli_mode"},
//       {Key::bossrush, story_flag::bossrush, fight_keys::Table::story},
//   };
//   const fight_keys::FightKey& key_entry(Key k) { return fight_keys::key_in<kKeyNames>(k); }
//
// A list whose rows are out of the enum's order, or that misses or repeats one, does not compile.
// The fight takes the accessors below with `using`; the call finds the fight's table through its
// key type. A key that holds a state or a sub-step enum is read and written with `state`,
// `state_is` and `set_state`.
//
// Keys built at run time: `KeysIn`, a table (the scene variables, `scene_keys(f)`, or the story
// flags, `story_keys(f)`) with its keys given as strings. It takes no string literal: a fixed key
// is a named key.
//
// In both forms an absent table or key reads 0 and false, a set or an add on an absent key does
// nothing, an insert only adds, and a remove takes the key away.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "game/kit/event_kit.h"
#include "game/kit/state_steps.h"
#include "runtime/scene/hashtable.h"

namespace fight_keys {

// The game-state table a named key lives in.
enum class Table : uint8_t { scene, story };

struct FightKey {
  LiteralKey name;
  HashtableSlot slot;
  Table table = Table::scene;
};

// One row of a fight's list of keys: the enum's value, its key's text, its table.
template <class K>
struct KeyName {
  K key;
  LiteralKey name;
  Table table = Table::scene;
};

// How many keys a fight's enum names: its last value, `count`, or `key_count` in an enum that has
// a key named "count".
template <class K>
constexpr size_t key_count() {
  if constexpr (requires { K::key_count; }) {
    return static_cast<size_t>(K::key_count);
  } else {
    return static_cast<size_t>(K::count);
  }
}

// Whether a fight's list names every key of its enum once, in the enum's order: as many rows as
// the enum has keys, row i naming the enum's value i, no text empty or given twice in one table.
template <class K, size_t N>
constexpr bool in_enum_order(const KeyName<K> (&names)[N]) {
  if (N != key_count<K>()) return false;
  for (size_t i = 0; i < N; ++i) {
    if (static_cast<size_t>(names[i].key) != i || names[i].name.view().empty()) return false;
    for (size_t j = 0; j < i; ++j) {
      if (names[j].table == names[i].table && names[j].name.view() == names[i].name.view()) return false;
    }
  }
  return true;
}

template <class K, size_t N, size_t... I>
std::array<FightKey, N> make_key_entries(const KeyName<K> (&names)[N], std::index_sequence<I...>) {
  return {{FightKey{names[I].name, HashtableSlot::allocate(), names[I].table}...}};
}

// The entry of key `k` in the fight's table made from its list `Names` (each key's cache slot
// taken on the table's first use).
template <const auto& Names, class K>
const FightKey& key_in(K k) {
  static_assert(in_enum_order(Names), "a fight's key list names each key of its enum once, in the enum's order");
  constexpr size_t count = std::size(Names);
  static const std::array<FightKey, count> table = make_key_entries(Names, std::make_index_sequence<count>{});
  return table[static_cast<size_t>(k)];
}

double get_key(GameFrame& f, const FightKey& k);
void set_key(GameFrame& f, const FightKey& k, double v);
void add_key(GameFrame& f, const FightKey& k, double v);
bool has_key(GameFrame& f, const FightKey& k);
void insert_key(GameFrame& f, const FightKey& k, double v);
void remove_key(GameFrame& f, const FightKey& k);
// A key that holds a text: absent, it reads "".
const std::string& get_text_key(GameFrame& f, const FightKey& k);
void set_text_key(GameFrame& f, const FightKey& k, const std::string& text);
void insert_text_key(GameFrame& f, const FightKey& k, std::string_view text);

// The key verbs, taken by a fight's files in one line: `using namespace fight_keys::verbs;`.
inline namespace verbs {

template <class K>
double get(GameFrame& f, K k) { return get_key(f, key_entry(k)); }
template <class K>
void set(GameFrame& f, K k, double v) { set_key(f, key_entry(k), v); }
template <class K>
void add(GameFrame& f, K k, double v) { add_key(f, key_entry(k), v); }
template <class K>
bool has(GameFrame& f, K k) { return has_key(f, key_entry(k)); }
template <class K>
void insert(GameFrame& f, K k, double v) { insert_key(f, key_entry(k), v); }
template <class K>
void remove(GameFrame& f, K k) { remove_key(f, key_entry(k)); }
template <class K>
const std::string& text(GameFrame& f, K k) { return get_text_key(f, key_entry(k)); }
template <class K>
void set_text(GameFrame& f, K k, const std::string& t) { set_text_key(f, key_entry(k), t); }
template <class K>
void insert_text(GameFrame& f, K k, std::string_view t) { insert_text_key(f, key_entry(k), t); }
// The key's text, as the table holds it.
template <class K>
std::string_view name_of(K k) { return key_entry(k).name.view(); }

// A key holding a state or a sub-step, as its enum.
template <class E, class K>
E state(GameFrame& f, K k) { return state_in<E>(get(f, k)); }
template <class K, class E>
bool state_is(GameFrame& f, K k, E e) { return state<E>(f, k) == e; }
// A key that also holds a clock or a fraction: its state only while it holds that state's number
// exactly (exact_state_in).
template <class E, class K>
std::optional<E> exact_state(GameFrame& f, K k) { return exact_state_in<E>(get(f, k)); }
template <class K, class E>
void set_state(GameFrame& f, K k, E e) { set(f, k, as_number(e)); }

// A key with the value a fight's set-up gives it; a table of them is inserted in its order.
template <class K>
struct KeyDefault {
  K key;
  double value;
};

template <class K, size_t N>
void insert_all(GameFrame& f, const KeyDefault<K> (&keys)[N]) {
  for (const KeyDefault<K>& k : keys) insert(f, k.key, k.value);
}

}  // namespace verbs

// Keys built at run time in one game-state table. A string literal does not convert: a fixed key
// is a fight's named key.
struct KeysIn {
  Hashtable* table;
  double get(std::string_view k) const { return table != nullptr ? table->get_number(k) : 0; }
  bool has(std::string_view k) const { return table != nullptr && table->has(k); }
  void set(std::string_view k, double v) const {
    if (table != nullptr) table->set_double(k, v);
  }
  void add(std::string_view k, double v) const {
    if (table != nullptr) table->add_double(k, v);
  }
  void insert(std::string_view k, double v) const {
    if (table != nullptr) table->set_double_if_absent(k, v);
  }
  void remove(std::string_view k) const {
    if (table != nullptr) table->remove(k);
  }
  template <class E>
  E state(std::string_view k) const { return state_in<E>(get(k)); }
  template <class E>
  bool state_is(std::string_view k, E e) const { return state<E>(k) == e; }
  template <class E>
  void set_state(std::string_view k, E e) const { set(k, as_number(e)); }

  template <size_t N>
  double get(const char (&)[N]) const = delete;
  template <size_t N>
  bool has(const char (&)[N]) const = delete;
  template <size_t N>
  void set(const char (&)[N], double) const = delete;
  template <size_t N>
  void add(const char (&)[N], double) const = delete;
  template <size_t N>
  void insert(const char (&)[N], double) const = delete;
  template <size_t N>
  void remove(const char (&)[N]) const = delete;
  template <class E, size_t N>
  E state(const char (&)[N]) const = delete;
  template <size_t N, class E>
  bool state_is(const char (&)[N], E) const = delete;
  template <size_t N, class E>
  void set_state(const char (&)[N], E) const = delete;
};

KeysIn scene_keys(GameFrame& f);
KeysIn story_keys(GameFrame& f);

}  // namespace fight_keys
