#include "game/areas/area02/area02.h"

#include "game/kit/event_kit.h"
#include "runtime/scene/hashtable.h"

// Least body: of the section's groups only the helicopter fight's stands, behind its group flag
// (which the helicopter scenes raise). The full behaviour comes with the area.
void run_section2_events(GameFrame& f) {
  if (level_flag_on(f, level_flag::helicopter_boss)) helicopter_boss_events(f);
}

bool desert_section_on(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  return scene != nullptr && scene->get_number_cached(HT_SLOT(), "sh_wasteland") == 1;
}
