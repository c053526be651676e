#pragma once
// A fight's scene keys named by an enum, each key with its own cache slot. A fight declares
// `const fight_keys::FightKey& key_entry(Key)` in its own namespace and takes the accessors below
// with `using`; the call finds the fight's table through its key type.

#include "game/kit/event_kit.h"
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

// Reading an absent key gives 0; set and add change only a key that exists; insert only adds;
// remove takes the key away.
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

}  // namespace fight_keys
