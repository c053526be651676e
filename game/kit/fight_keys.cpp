// The fights' key accessors (fight_keys.h).

#include "game/kit/fight_keys.h"

namespace fight_keys {

namespace {
// Returns null when the chosen table doesn't exist, so each accessor below tests the result before
// using it.
Hashtable* table_of(GameFrame& f, const FightKey& k) {
  return k.table == Table::story ? f.story_flags() : f.scene_variables();
}
}  // namespace

double get_key(GameFrame& f, const FightKey& k) {
  Hashtable* s = table_of(f, k);
  return s == nullptr ? 0 : s->get_number_cached(k.slot, k.name);
}
void set_key(GameFrame& f, const FightKey& k, double v) {
  if (Hashtable* s = table_of(f, k)) s->set_double_cached(k.slot, k.name, v);
}
void add_key(GameFrame& f, const FightKey& k, double v) {
  if (Hashtable* s = table_of(f, k)) s->add_double_cached(k.slot, k.name, v);
}
bool has_key(GameFrame& f, const FightKey& k) {
  Hashtable* s = table_of(f, k);
  return s != nullptr && s->has_cached(k.slot, k.name);
}
void insert_key(GameFrame& f, const FightKey& k, double v) {
  if (Hashtable* s = table_of(f, k)) s->set_double_if_absent_cached(k.slot, k.name, v);
}

void remove_key(GameFrame& f, const FightKey& k) {
  // Removal goes by the key's text and not through its cache slot, unlike the other accessors.
  if (Hashtable* s = table_of(f, k)) s->remove(k.name.view());
}

// Returns a reference and not a copy, so the missing-table case needs a string that outlives the
// call; a local one would dangle.
const std::string& get_text_key(GameFrame& f, const FightKey& k) {
  Hashtable* s = table_of(f, k);
  return s == nullptr ? shared_empty_string() : s->get_string_cached(k.slot, k.name);
}
void set_text_key(GameFrame& f, const FightKey& k, const std::string& text) {
  if (Hashtable* s = table_of(f, k)) s->set_string_cached(k.slot, k.name, text);
}
void insert_text_key(GameFrame& f, const FightKey& k, std::string_view text) {
  if (Hashtable* s = table_of(f, k)) s->set_string_if_absent_cached(k.slot, k.name, text);
}

// The table pointer is fetched once, here, and may be null, which the KeysIn methods handle. Don't
// keep the result beyond the table's lifetime, since it doesn't own the table.
KeysIn scene_keys(GameFrame& f) { return KeysIn{f.scene_variables()}; }
KeysIn story_keys(GameFrame& f) { return KeysIn{f.story_flags()}; }

}  // namespace fight_keys
