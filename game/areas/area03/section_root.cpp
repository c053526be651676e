// The root of the island town's section: each enemy kind handed to its group with the NPCs of
// that kind, the soldiers' stun stars kept on their owners, then the shock-machine fight and the
// glasses scene behind their bytes, which it clears while a room starts.

#include "game/areas/area03/area03.h"
#include "game/areas/kind_groups.h"

#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/world/world.h"

namespace {

namespace N = alt::NPC;

constexpr KindGroup kGroups[] = {
    {npc_kind::biter, "biter_events", biter_events},
    {npc_kind::walker, "walker_events", walker_events},
    {npc_kind::blob, "blob_events", blob_events},
    {npc_kind::spitter, "spitter_events", spitter_events},
    {npc_kind::shooter, "shooter_events", shooter_events},
    {npc_kind::soldier, "soldier_events", soldier_events},
    {npc_kind::shield_soldier, "shielder_events", shielder_events},
};

}  // namespace

bool area03_kind_on(GameFrame& f, int kind) {
  const int i = kind_group_index(kGroups, kind);
  return i >= 0 && f.state<Area03State>().kind_on[static_cast<size_t>(i)];
}

void run_section3_events(GameFrame& f) {
  // Blobs move themselves: the common NPC motion must never take them, even on the pass they were
  // placed with motion on. Each kind's own group checks whether it is on.
  run_kind_groups(f, kGroups, {}, [](int kind, InstanceList& npcs) {
    if (kind == npc_kind::blob) for_each_selected(npcs, [](FrameObject& n) { value(n, N::enabled) = 0; });
  });
  Area03State& area = f.state<Area03State>();
  // The fight and the scene end with the room they were started in: every room load starts with
  // `level_started` 0. Their keys stay as they are.
  if (global_number(f, global_value::level_started) == 0) {
    area.shock_boss = false;
    area.glasses_scene = false;
  }
  for_each_where(
      f, type_id::Effects, SelectionStart::keep,
      [](FrameObject& e) { return value(e, alt::Effects::type) == isle_effect::stun_stars; },
      [&](FrameObject& star, int i) {
        f.loop_index = i + 1;
        follow_stun_stars(f, star);
      });
  // Each byte is read as its group is reached: the fight may switch the scene.
  if (area.shock_boss) {
    trace_world(f, "shock_boss_events");
    shock_boss_events(f);
  }
  if (area.glasses_scene) {
    trace_world(f, "glasses_scene_events");
    glasses_scene_events(f);
  }
}
