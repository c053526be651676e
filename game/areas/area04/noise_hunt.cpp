// The forest's hunt. Its events come with the area; what stands today is the reset its scenes call
// while the hunt's group flag (level_flag::noise_hunt) is set.

#include "game/areas/area04/area04.h"
#include "game/kit/event_kit.h"
#include "game/world/world.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/enemy_objects.h"

void section4_reset_behaviour(GameFrame& f) {
  if (section_group_runs(f, forest_section_on(f), level_flag::noise_hunt)) reset_hunt_behaviour(f);
}

void reset_hunt_behaviour(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr || scene->get_number_cached(HT_SLOT(), "behave") < 0) return;
  SelectionGuard guard(f, type_id::NPC, SelectionStart::keep);
  InstanceList& hunters = f.instances(type_id::NPC);
  if (keep_selected(hunters, [](FrameObject& o) { return value(o, alt::NPC::type) == npc_kind::forest_hunter; }) == 0) return;
  scene->set_double_cached(HT_SLOT(), "behave", 0);
  scene->set_double_cached(HT_SLOT(), "behave2", 0);
  scene->set_double_cached(HT_SLOT(), "behave3", 0);
  scene->set_double_cached(HT_SLOT(), "walkwait", 0);
  scene->set_double_cached(HT_SLOT(), "walkrandom", 0);
  scene->set_double_cached(HT_SLOT(), "spawncount", 150 + random_int(50));
  for (FrameObject* o : hunters.selected()) {
    value(*o, alt::NPC::enabled) = 0;
    value(*o, alt::NPC::moving) = 0;
    value(*o, alt::NPC::findplayer) = 0;
  }
  if (scene->get_number_cached(HT_SLOT(), "nohide") <= 0) scene->set_double_cached(HT_SLOT(), "nohide", 600);
}

// Least body: the hunt's root comes with the hunt's work, which replaces this body in place.
void noise_hunt_events(GameFrame&) {}
