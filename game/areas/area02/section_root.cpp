// The root of the desert's section: each enemy kind handed to its group with the NPCs of that
// kind, then the two boss fights behind their bytes, which it clears while a room starts.

#include "game/areas/area02/area02.h"
#include "game/areas/kind_groups.h"

#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/world/world.h"
#include "runtime/scene/hashtable.h"

namespace {

constexpr KindGroup kGroups[] = {
    {npc_kind::spit_hopper, "spit_hopper_events", spit_hopper_events},
    {npc_kind::desert_spawner, "desert_spawner_events", desert_spawner_events},
    {npc_kind::desert_launcher, "desert_launcher_events", desert_launcher_events},
};

}  // namespace

bool area02_kind_on(GameFrame& f, int kind) {
  const int i = kind_group_index(kGroups, kind);
  return i >= 0 && f.state<Area02State>().kind_on[static_cast<size_t>(i)];
}

void run_section2_events(GameFrame& f) {
  // Each kind's group checks whether it is on (a dying kind still takes its bodies away).
  run_kind_groups(f, kGroups);
  // The fights end with the room they were started in: every room load starts with
  // `level_started` 0, and a flag raised in that pass is lost. Their keys stay as they are.
  if (global_number(f, global_value::level_started) == 0) {
    set_level_flag(f, level_flag::burrowing_boss, false);
    set_level_flag(f, level_flag::helicopter_boss, false);
  }
  if (level_flag_on(f, level_flag::burrowing_boss)) {
    trace_world(f, "burrowing_boss_events");
    burrowing_boss_events(f);
  }
  if (level_flag_on(f, level_flag::helicopter_boss)) {
    trace_world(f, "helicopter_boss_events");
    helicopter_boss_events(f);
  }
}

bool desert_section_on(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  return scene != nullptr && scene->get_number_cached(HT_SLOT(), "sh_wasteland") == 1;
}
