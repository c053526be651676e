// The root of the tower's section: each enemy kind handed to its group with the NPCs of that kind,
// the stars over the elites' heads, then the watchman duel behind its byte, which every room start
// clears.

#include "game/areas/area05/area05.h"
#include "game/areas/kind_groups.h"

#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/world/world.h"

namespace {

constexpr KindGroup kGroups[] = {
    {npc_kind::tower_laser_turret, "tower_laser_turret_events", tower_laser_turret_events},
    {npc_kind::tower_shocker, "tower_shocker_events", tower_shocker_events},
    {npc_kind::tower_elite, "tower_elite_events", tower_elite_events},
};

}  // namespace

void run_section5_events(GameFrame& f) {
  run_kind_groups(f, kGroups);
  // The duel ends with the room it was started in: every room load starts with `level_started` 0,
  // and the duel never runs in such a pass, whatever switched it on.
  if (global_number(f, global_value::level_started) == 0) set_watchman_duel(f, false);
  with_kept(
      f, type_id::Effects, SelectionStart::keep,
      [](FrameObject& e) { return value(e, alt::Effects::type) == tower::elite_stars; },
      [&](InstanceList& list) {
        for_each_selected(list, [&](FrameObject& e, int i) {
          f.loop_index = i + 1;
          tower_stars_follow(f, e);
        });
      });
  if (watchman_duel_on(f)) {
    trace_world(f, "run_tower_duel_boss_group");
    run_tower_duel_boss_group(f);
  }
}

void tower_stars_follow(GameFrame& f, FrameObject& stars) {
  const double owner = value(stars, alt::Effects::variable4);
  FrameObject* elite = first_of_kind(f, type_id::N_Elite, alt::N_Elite::npc_id, owner);
  if (elite != nullptr) stars.set_position(elite->exact_x, elite->exact_y - 64);
}

bool tower_touches_solid(GameFrame& f, const FrameObject& o) {
  bool hit = false;
  for_each_instance(f, group_id::Solids, [&](FrameObject& s) { hit = hit || o.overlaps(s); });
  return hit;
}
