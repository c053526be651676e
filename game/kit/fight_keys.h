#pragma once
// A fight's keys in the game-state tables, in two forms of one mechanism.
//
// Named keys: a fight's scene keys named by an enum, each key with its own cache slot. A fight
// declares `enum class Key : int { ..., count }` and `const fight_keys::FightKey& key_entry(Key)`
// in its own namespace and takes the accessors below with `using`; the call finds the fight's
// table through its key type. A key that holds a state or a sub-step enum is read and written
// with `state`, `state_is` and `set_state`.
//
// Keys built at run time: `KeysIn`, a table (the scene variables, `scene_keys(f)`, or the story
// flags, `story_keys(f)`) with its keys given as strings, which a fight's own `Keys` may extend.
//
// In both forms an absent table or key reads 0 and false, a set or an add on an absent key does
// nothing, an insert only adds, and a remove takes the key away.

#include <string_view>

#include "game/kit/event_kit.h"
#include "game/kit/state_steps.h"
#include "runtime/scene/hashtable.h"

namespace fight_keys {

struct FightKey {
  LiteralKey name;
  HashtableSlot slot;
};

double get_key(GameFrame& f, const FightKey& k);
void set_key(GameFrame& f, const FightKey& k, double v);
void add_key(GameFrame& f, const FightKey& k, double v);
bool has_key(GameFrame& f, const FightKey& k);
void insert_key(GameFrame& f, const FightKey& k, double v);
void remove_key(GameFrame& f, const FightKey& k);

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

// Keys built at run time in one game-state table.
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
};

KeysIn scene_keys(GameFrame& f);
KeysIn story_keys(GameFrame& f);

}  // namespace fight_keys
