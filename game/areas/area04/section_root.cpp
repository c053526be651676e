// The root of the forest's section: each enemy kind handed to its group with the NPCs of that kind,
// then the three scripted groups behind their bytes, which it clears while a room starts.

#include "game/areas/area04/area04.h"
#include "game/areas/area04/pull_arena.h"
#include "game/areas/kind_groups.h"

#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/world/world.h"

namespace {

constexpr KindGroup kGroups[] = {
    {npc_kind::forest_critter, "forest_kind20_events", forest_kind20_events},
    {npc_kind::track_spinner, "forest_kind21_events", forest_kind21_events},
    {npc_kind::forest_crawler, "forest_kind22_events", forest_kind22_events},
    {npc_kind::blocking_pounder, "forest_kind23_events", forest_kind23_events},
    {npc_kind::spinning_orbiter, "forest_kind24_events", forest_kind24_events},
    {npc_kind::timed_shooter, "forest_kind31_events", forest_kind31_events},
};

}  // namespace

bool area04_kind_on(GameFrame& f, int kind) {
  const int i = kind_group_index(kGroups, kind);
  return i >= 0 && f.state<Area04State>().kind_on[static_cast<size_t>(i)];
}

void run_section4_events(GameFrame& f) {
  run_kind_groups(f, kGroups, f.state<Area04State>().kind_on);
  Area04State& area = f.state<Area04State>();
  // The scripted groups end with the room they were started in: every room load starts with
  // `level_started` 0.
  if (global_number(f, global_value::level_started) == 0) {
    area.pull_encounter = false;
    f.state<pull::PullArenaState>().room_limits_kept = false;  // the new room's limits are its own
    set_level_flag(f, level_flag::blade_machine, false);
    set_level_flag(f, level_flag::noise_hunt, false);
  }
  // Each byte is read as its group is reached: a group may switch a later one.
  if (f.state<Area04State>().pull_encounter) {
    trace_world(f, "pull_encounter_events");
    pull_encounter_events(f);
  }
  if (level_flag_on(f, level_flag::blade_machine)) {
    trace_world(f, "blade_machine_events");
    blade_machine_events(f);
  }
  if (level_flag_on(f, level_flag::noise_hunt)) {
    trace_world(f, "noise_hunt_events");
    noise_hunt_events(f);
  }
}

bool forest_section_on(GameFrame& f) { return scene_number(f, HT_SLOT(), "sh_yorrendal") == 1; }
