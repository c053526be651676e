#include "game/areas/area04/area04.h"

#include "game/kit/event_kit.h"
#include "runtime/scene/hashtable.h"

// Least body: the section has no groups yet. The full behaviour comes with the area.
void run_section4_events(GameFrame&) {}

bool forest_section_on(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  return scene != nullptr && scene->get_number_cached(HT_SLOT(), "sh_yorrendal") == 1;
}
