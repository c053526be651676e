// The root of the first area's section: each enemy kind handed to its head with the NPCs of that
// kind, then the three scripted fights behind their bytes, which it clears while a room starts.

#include "game/areas/area01/area01.h"

#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/world/world.h"

namespace {

namespace N = alt::NPC;

// One head of the kinds: its main and death groups and its body type.
struct KindHead {
  int kind;
  const char* name;
  void (*main)(GameFrame&);
  void (*deaths)(GameFrame&);
  int body_type;
  // The drifters never move by the common motion: their bodies drag them.
  bool disables_motion = false;
};

constexpr KindHead kHeads[] = {
    {npc_kind::first_area_charger, "charger_events", charger_events, charger_deaths, type_id::FirstAreaChargerBody},
    {npc_kind::first_area_walker, "crawler_events", crawler_events, crawler_deaths, type_id::FirstAreaWalkerBody},
    {npc_kind::first_area_hopper, "hopper_events", hopper_events, hopper_deaths, type_id::FirstAreaHopperBody},
    {npc_kind::spin_charger, "spin_charger_events", spin_charger_events, spin_charger_deaths, type_id::SpinChargerBody},
    {npc_kind::turner, "turner_events", turner_events, turner_deaths, type_id::TurnerBody},
    {npc_kind::first_area_enemy, "drifter_events", drifter_events, drifter_deaths, type_id::FirstAreaEnemyBody, true},
};

bool living(FrameObject& n) { return value(n, N::health) > 0; }

// The head of one kind, with the NPCs of the kind selected.
void run_kind_head(GameFrame& f, const KindHead& head) {
  if (head.disables_motion) {
    for_each_where(f, type_id::NPC, SelectionStart::keep, living, [](FrameObject& n) { value(n, N::enabled) = 0; });
  }
  if (area01_kind_on(f, head.kind)) {
    with_kept(f, type_id::NPC, SelectionStart::keep, living, [&](InstanceList&) {
      trace_world(f, head.name);
      head.main(f);
    });
  }
  with_kept(f, type_id::NPC, SelectionStart::keep, [](FrameObject& n) { return !living(n); },
            [&](InstanceList&) { head.deaths(f); });
}

}  // namespace

bool area01_kind_on(GameFrame& f, int kind) {
  if (kind < 1 || kind > 6) return false;
  return f.state<Area01State>().kind_on[static_cast<size_t>(kind - 1)];
}

void run_section1_events(GameFrame& f) {
  // A body whose owner is gone (taken by a room, a scene or another kind) goes with it.
  for (const KindHead& head : kHeads) destroy_orphan_bodies(f, head.body_type);
  for (const KindHead& head : kHeads) {
    with_kept(
        f, type_id::NPC, SelectionStart::keep, [&](FrameObject& n) { return value(n, N::type) == head.kind; },
        [&](InstanceList&) { run_kind_head(f, head); });
  }
  Area01State& area = f.state<Area01State>();
  if (global_number(f, global_value::level_started) == 0) {
    area.timeline_fight = false;
    area.arena_boss = false;
    area.sniper_duel = false;
  }
  // Each byte is read as its fight is reached: a fight may switch a later one.
  if (f.state<Area01State>().timeline_fight) {
    trace_world(f, "timeline_fight_events");
    timeline_fight_events(f);
  }
  if (f.state<Area01State>().arena_boss) {
    trace_world(f, "arena_boss_events");
    arena_boss_events(f);
  }
  if (f.state<Area01State>().sniper_duel) {
    trace_world(f, "sniper_duel_events");
    sniper_duel_events(f);
  }
}

bool dunmarrow_section_on(GameFrame& f) {
  return scene_number(f, HT_SLOT(), "sh_dunmarrow") == 1;
}

bool section1_reactions_run(GameFrame& f) {
  return level_flag_on(f, level_flag::gameplay_group_list) && level_flag_on(f, level_flag::world) &&
         dunmarrow_section_on(f);
}
