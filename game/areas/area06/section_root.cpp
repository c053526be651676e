// The root of the mountain's section: each enemy kind handed to its group with the NPCs of that
// kind, then the cave boss and the boat ride behind their bytes.

#include "game/areas/area06/area06.h"
#include "game/areas/area06/mountain_boss.h"
#include "game/areas/kind_groups.h"

#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/world/world.h"

namespace {

namespace N = alt::NPC;

constexpr KindGroup kGroups[] = {
    {npc_kind::goo_spitter, "goo_spitter_events", goo_spitter_events},
    {npc_kind::eye_pounder, "eye_pounder_events", eye_pounder_events},
    {npc_kind::mountain_walker, "mountain_walker_events", mountain_walker_events},
};

}  // namespace

bool area06_kind_on(GameFrame& f, int kind) {
  const int i = kind_group_index(kGroups, kind);
  return i >= 0 && f.state<Area06State>().kind_on[static_cast<size_t>(i)];
}

bool mountain_boss_on(GameFrame& f) { return f.state<Area06State>().mountain_boss; }
void set_mountain_boss_on(GameFrame& f, bool on) { f.state<Area06State>().mountain_boss = on; }

void run_section6_events(GameFrame& f) {
  // The walkers are moved by the common motion only where their own group says so.
  run_kind_groups(f, kGroups, f.state<Area06State>().kind_on, [](int kind, InstanceList& npcs) {
    if (kind == npc_kind::mountain_walker) for_each_selected(npcs, [](FrameObject& n) { value(n, N::enabled) = 0; });
  });
  Area06State& area = f.state<Area06State>();
  // The fight ends with the room it was started in: every room load starts with `level_started` 0,
  // and the boss room switches it on again.
  if (global_number(f, global_value::level_started) == 0) area.mountain_boss = false;
  if (area.mountain_boss) {
    trace_world(f, "run_mountain_boss_group");
    run_mountain_boss_group(f);
  }
  if (f.state<Area06State>().boat_ride) {
    trace_world(f, "run_boat_ride_group");
    run_boat_ride_group(f);
  }
}

bool mountain_section_on(GameFrame& f) { return scene_number(f, HT_SLOT(), "sh_mountain") == 1; }
