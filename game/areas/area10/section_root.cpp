// The root of the final area's section: the four enemy kinds handed to their handlers with the
// NPCs of each kind, then the seven groups behind their bytes, all cleared while a room starts.
// Also the pieces the fight shares with the rise: the stage reset and the guarded point routines.

#include "game/areas/area10/area10.h"

#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/world/world.h"
#include "game/world/world_call_wrappers.h"
#include "runtime/scene/hashtable.h"

namespace {

namespace N = alt::NPC;

struct KindHandler {
  int kind;
  void (*handler)(GameFrame&, FrameObject&);
};
// Table order is run order: every NPC of one kind is handled before the next kind's turn.
constexpr KindHandler kHandlers[] = {
    {npc_kind::enemy_controller, run_enemy_controller},
    {npc_kind::marker_41, init_kind41_npc},
    {npc_kind::blob_enemy, run_blob_enemy},
    {npc_kind::dream_creature, run_dream_creature},
};

struct SectionGroup {
  level_flag::LevelGroupFlag flag;
  const char* name;
  void (*group)(GameFrame&);
};
// The order here is the order in which the groups run within a pass; the name is what the world
// trace receives.
constexpr SectionGroup kGroups[] = {
    {level_flag::final_boss_rise, "run_final_boss_rise_group", run_final_boss_rise_group},
    {level_flag::worm_x, "run_worm_x_group", run_worm_x_group},
    {level_flag::descent_spawns, "run_descent_spawns_group", run_descent_spawns_group},
    {level_flag::final_boss, "run_final_boss_group", run_final_boss_group},
    {level_flag::dream_effects, "run_dream_effects_group", run_dream_effects_group},
    {level_flag::final_rider, "run_final_rider_group", run_final_rider_group},
    {level_flag::final_ally, "run_final_ally_group", run_final_ally_group},
};

bool fight_open(GameFrame& f) { return section_group_runs(f, finale_section_on(f), level_flag::final_boss); }

}  // namespace

void run_section10_events(GameFrame& f) {
  for (const KindHandler& h : kHandlers) {
    // A type that is not exactly the kind (40.5) goes to no handler.
    with_kept(
        f, type_id::NPC, SelectionStart::keep, [&h](FrameObject& n) { return value(n, N::type) == h.kind; },
        [&](InstanceList& npcs) { for_each_selected(npcs, [&](FrameObject& n) { h.handler(f, n); }); });
  }
  // Comes after the kind handlers, so those still run on a starting pass, but a group flag they
  // raise in it is lost.
  if (global_number(f, global_value::level_started) == 0) {
    for (const SectionGroup& g : kGroups) set_level_flag(f, g.flag, false);
  }
  for (const SectionGroup& g : kGroups) {
    // Each flag is read when its turn comes: a group that raises the flag of a later entry gets it
    // run in the same pass, while an earlier entry waits for the next.
    if (!level_flag_on(f, g.flag)) continue;
    trace_world(f, g.name);
    g.group(f);
  }
}

// True only for a value of exactly 1; without scene variables the section counts as off.
bool finale_section_on(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  return scene != nullptr && scene->get_number_cached(HT_SLOT(), "sh_finale") == 1;
}

void reset_final_battle_stage(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr || !fight_open(f)) return;
  // These writes change existing keys only: if "wb2" is absent, it stays absent.
  s->set_double_cached(HT_SLOT(), "wb", 1);
  s->set_double_cached(HT_SLOT(), "wb2", 0);
  s->set_double_cached(HT_SLOT(), "wb3", 0);
}

void update_part_points(GameFrame& f) {
  with_kept(
      f, type_id::BossPart, SelectionStart::keep,
      [](FrameObject& p) { return value(p, alt::BossPart::FinalBoss::move_request) == 1; },
      [&](InstanceList& parts) {
        // Requests are cleared before the update, so each one gives a single move and a request
        // made during the update is kept for the next call.
        for_each_selected(parts, [](FrameObject& p) { value(p, alt::BossPart::FinalBoss::move_request) = 0; });
        update_point_objects(f);
      });
}

// The unguarded routine does not check the fight itself, so callers outside the fight's own group
// need this form.
void update_part_points_if_fighting(GameFrame& f) {
  if (fight_open(f)) update_part_points(f);
}

void point_start_move_if_fighting(GameFrame& f) {
  if (fight_open(f)) point_start_move(f);
}

void fighting_point_start_move_call(GameFrame& f, double kind, double parent) {
  guarded_point_start_move_call(f, kind, parent, point_start_move_if_fighting);
}

// Parameters 1 and 2 are written even when the guarded routine then declines to act.
void guarded_point_start_move_call(GameFrame& f, double kind, double parent, void (*guarded)(GameFrame&)) {
  set_param(f, 1, kind);
  set_param(f, 2, parent);
  f.params.count = 2;
  // Stays in scope through the call, so the routine starts from all BossParts and not from the
  // caller's narrowed selection.
  SelectionGuard all(f, type_id::BossPart, SelectionStart::select_all);
  guarded(f);
}
