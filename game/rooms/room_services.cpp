// The keys that other code reads and adds to without testing for them, made sure of every pass.

#include <string>

#include "game/kit/event_kit.h"
#include "game/rooms/rooms.h"
#include "runtime/scene/hashtable.h"

// Only fills gaps: a "tokencount" of 3 left by an earlier run stays 3, so code that needs a fresh
// start must reset the key itself.
void init_property_list_keys(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  scene->set_int_if_absent_cached(HT_SLOT(), "parameter", 0);
  scene->set_int_if_absent_cached(HT_SLOT(), "tokencount", 0);
  scene->set_int_if_absent_cached(HT_SLOT(), "switchcheck", 0);
  scene->set_int_if_absent_cached(HT_SLOT(), "variable", 0);
  scene->set_string_if_absent_cached(HT_SLOT(), "token1", std::string());
  scene->set_string_if_absent_cached(HT_SLOT(), "token2", std::string());
}

void init_tremor_keys(GameFrame& f) {
  Hashtable* story = f.story_flags();
  // "tremors" stands for the whole set: once it exists, the other six are not checked, so a key
  // added to the list below never reaches a table that already holds "tremors".
  if (story == nullptr || story->has_cached(HT_SLOT(), "tremors")) return;
  for (const char* key : {"tremors", "tremors_wait", "tremors_last", "tremors_count", "tremors_severity",
                          "tremors_particles", "tremors_prevent"}) {
    // A key set before "tremors" existed keeps its value.
    story->set_int_if_absent(key, 0);
  }
}

