// The fights' key accessors (fight_keys.h).

#include "game/kit/fight_keys.h"

namespace fight_keys {

double get_key(GameFrame& f, const FightKey& k) {
  Hashtable* s = f.scene_variables();
  return s == nullptr ? 0 : s->get_number_cached(k.slot, k.name);
}
void set_key(GameFrame& f, const FightKey& k, double v) {
  if (Hashtable* s = f.scene_variables()) s->set_double_cached(k.slot, k.name, v);
}
void add_key(GameFrame& f, const FightKey& k, double v) {
  if (Hashtable* s = f.scene_variables()) s->add_double_cached(k.slot, k.name, v);
}
bool has_key(GameFrame& f, const FightKey& k) {
  Hashtable* s = f.scene_variables();
  return s != nullptr && s->has_cached(k.slot, k.name);
}
void insert_key(GameFrame& f, const FightKey& k, double v) {
  if (Hashtable* s = f.scene_variables()) s->set_double_if_absent_cached(k.slot, k.name, v);
}

void remove_key(GameFrame& f, const FightKey& k) {
  if (Hashtable* s = f.scene_variables()) s->remove(k.name.view());
}

KeysIn scene_keys(GameFrame& f) { return KeysIn{f.scene_variables()}; }
KeysIn story_keys(GameFrame& f) { return KeysIn{f.story_flags()}; }

}  // namespace fight_keys
