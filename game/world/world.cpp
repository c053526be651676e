// The root of the world branch and its own steps: the on-screen marking, the frame accumulator
// and the height restore of the subtractive effects.

#include "game/world/world.h"

#include "game/effects/effects.h"
#include "game/common/event_helpers.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/enemy_kind.h"
#include "game/gadgets/gadgets.h"
#include "game/kit/state_steps.h"
#include "game/objects/npc_setup.h"
#include "game/scenes/scenes.h"
#include "game/world/enemies.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

// The subtractive effects shrink on this animation frame and get their height back after it.
constexpr int kSubtractiveShrinkFrame = 2;

// The name is recorded before the group runs, so the trace keeps the order of the calls, and a
// group that is switched off leaves no entry.
void gated(GameFrame& f, bool on, const char* name, void (*group)(GameFrame&)) {
  if (!on) return;
  trace_world(f, name);
  group(f);
}

}  // namespace

// Assigning a fresh state puts each member back to its default, so whatever must outlive the reset
// is moved out first and put back after. A new member is reset by itself unless it is carried over
// in the same way.
void WorldState::reset() {
  std::vector<std::string>* kept = trace;
  std::string buffer = std::move(particle_list);
  std::vector<FrameObject*> rays = std::move(probes);
  *this = WorldState{};
  trace = kept;
  particle_list = std::move(buffer);
  probes = std::move(rays);
  // The list is kept for its storage alone: the object pointers in it belong to the frame that is
  // over, and clearing drops them without giving up the capacity.
  probes.clear();
}

void trace_world(GameFrame& f, const char* group) {
  if (std::vector<std::string>* t = f.state<WorldState>().trace) t->emplace_back(group);
}

void run_world_gameplay_group(GameFrame& f) {
  WorldState& w = f.state<WorldState>();
  // The marking below writes only 1, so an NPC that has left the view would stay marked without
  // this.
  for_each_instance(f, type_id::NPC, [](FrameObject& n) { value(n, alt::NPC::onscreen) = 0; });
  mark_onscreen_npcs(f);
  // Registration comes before the shared groups, so that they find an NPC created since the last
  // pass already set up. The loop index counts from 1.
  for_each_where(
      f, type_id::NPC, SelectionStart::keep, [](FrameObject& n) { return state_is(value(n, alt::NPC::set), NpcSetup::not_registered); },
      [&](FrameObject& n, int i) {
        f.loop_index = i + 1;
        register_npc(f, n);
      });

  gated(f, w.enemy_scale_on, "run_npc_scale_group", run_npc_scale_group);
  gated(f, w.sight_probes_on, "run_sight_probe_group", run_sight_probe_group);
  gated(f, w.enemy_hits_on, "run_npc_hit_group", run_npc_hit_group);
  gated(f, w.enemy_light_on, "run_npc_light_group", run_npc_light_group);
  gated(f, level_flag_on(f, level_flag::scene_actors), "run_scene_actor_group", run_scene_actor_group);
  gated(f, w.world_gadgets_on, "world_gadget_events", world_gadget_events);
  trace_world(f, "run_area_sections");
  run_area_sections(f);

  // Values the groups above left here are gone before the effects group starts, so this must stay
  // between the two.
  for_each_instance(f, type_id::NPC, [](FrameObject& n) { value(n, alt::NPC::checkagainst) = 0; });
  trace_world(f, "run_effects_group");
  run_effects_group(f);
  gated(f, w.tremors_on, "run_tremors_group", run_tremors_group);

  for_each_where(
      f, type_id::Randoms, SelectionStart::keep,
      [](FrameObject& r) { return value(r, alt::Randoms::type) == random_type::generator; },
      [&](FrameObject& r, int i) {
        // The switch is read again for each generator, so turning it off during the loop stops the
        // remaining ones.
        if (!f.state<WorldState>().generators_on) return;
        f.loop_index = i + 1;
        run_goop_group(f, r);
      });

  // The 1 is taken off before the step is added, so a value that reached 1 stands until the next
  // pass. With steps of 0.5 the passes end at 0.5, 1, 0.5, 1. At most 1 is taken off per pass.
  if (w.frame_accumulator >= 1) w.frame_accumulator -= 1;
  w.frame_accumulator += frame_units();

  if (value(*first_of(f, type_id::Mother), alt::Mother::freepos) == 0) sync_protagonist_position(f);

  // The function group is called only when a halo effect exists, and with the parameter count at
  // 0, as it takes none. It tests its level flags itself.
  if (count_where(f, type_id::Effects, SelectionStart::keep,
                  [](FrameObject& e) { return value(e, alt::Effects::type) == effect_kind::halo; }) > 0) {
    f.params.count = 0;
    call_group(f, restore_subtractive_height, {type_id::Effects});
  }
}

void mark_onscreen_npcs(GameFrame& f) {
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  const double ax = anchor.exact_x;
  const double ay = anchor.exact_y;
  const double view_width = global_number(f, global_value::view_width);
  const double view_height = global_number(f, global_value::view_height);
  for_each_where(
      f, type_id::NPC, SelectionStart::keep,
      [&](FrameObject& n) {
        const Sprite& s = sprite_of(n);
        const double half_w = static_cast<double>(static_cast<float>(s.get_width()) / 2.0f);
        const double half_h = static_cast<double>(static_cast<float>(s.get_height()) / 2.0f);
        // The near edges are inclusive and the far ones exclusive. With the anchor at x 100, a
        // view 480 wide and a sprite 32 wide, positions from 84 up to but not including 596 count
        // as on screen.
        return n.exact_x >= ax - half_w && n.exact_x < ax + view_width + half_w && n.exact_y >= ay - half_h &&
               n.exact_y < ay + view_height + half_h;
      },
      [](FrameObject& n) { value(n, alt::NPC::onscreen) = 1; });
}

void restore_subtractive_height(GameFrame& f) {
  if (!level_flag_on(f, level_flag::gameplay_group_list) || !level_flag_on(f, level_flag::world) ||
      !level_flag_on(f, level_flag::subtractive_effect)) {
    return;
  }
  with_kept(
      f, type_id::Effects, SelectionStart::keep,
      [](FrameObject& e) { return value(e, alt::Effects::type) == effect_kind::halo; },
      [&](InstanceList&) { restore_subtractive_height_body(f); });
}

// The kind is tested here too, so the result is the same when the body is called without the
// guard's narrowed selection.
void restore_subtractive_height_body(GameFrame& f) {
  for_each_where(
      f, type_id::Effects, SelectionStart::keep,
      [](FrameObject& e) {
        // A stored height of 0 means there is none to restore; without this test the sprite would
        // be set to height 0.
        return value(e, alt::Effects::type) == effect_kind::halo &&
               sprite_of(e).get_frame() == kSubtractiveShrinkFrame && value(e, alt::Effects::variable9) != 0;
      },
      [](FrameObject& e) { sprite_of(e).set_height(static_cast<float>(value(e, alt::Effects::variable9))); });
}
