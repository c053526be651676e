#include "game/areas/area02/area02.h"

#include "game/kit/event_kit.h"
#include "runtime/scene/hashtable.h"

// Least body: the section has no groups yet. The full behaviour comes with the area.
void run_section2_events(GameFrame&) {}

bool desert_section_on(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  return scene != nullptr && scene->get_number_cached(HT_SLOT(), "sh_wasteland") == 1;
}
