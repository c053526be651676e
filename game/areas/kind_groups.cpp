/*
 * Looks a kind up in a table and runs the table's groups in order, narrowing the NPC selection to
 * one kind at a time.
 */
#include "game/areas/kind_groups.h"

#include "game/objects/alterable_names/enemy_objects.h"
#include "game/world/world.h"

int kind_group_index(std::span<const KindGroup> groups, int kind) {
  for (size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].kind == kind) return static_cast<int>(i);
  }
  return -1;
}

void run_kind_groups(GameFrame& f, std::span<const KindGroup> groups, std::span<const bool> on,
                     void (*prepare)(int kind, InstanceList& npcs)) {
  for (size_t i = 0; i < groups.size(); ++i) {
    const KindGroup& g = groups[i];
    with_kept(
        f, type_id::NPC, SelectionStart::keep, [&](FrameObject& n) { return value(n, alt::NPC::type) == g.kind; },
        [&](InstanceList& npcs) {
          if (prepare != nullptr) prepare(g.kind, npcs);
          // Tested after `prepare`, so a group that is off still has its NPCs prepared.
          if (!on.empty() && !on[i]) return;
          trace_world(f, g.name);
          g.group(f);
        });
  }
}
