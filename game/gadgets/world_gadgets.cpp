// The world gadgets' root: the new gadgets are numbered and set up, then every kind is handed to
// its group in one fixed order, with the root's own cue and reset steps in between. The order is
// the behaviour: a group that leaves a one-pass scene key early in the list has it sounded (and
// removed) by a cue step later in the same pass, and the keys that live for one whole pass
// ("lifted_boxkey", "keyget", "polarityswitch") are removed by a step placed just before the
// group that sets them again.

#include <algorithm>

#include "game/effects/effects.h"
#include "game/kit/event_kit.h"
#include "game/gadgets/gadget_steps.h"
#include "game/world/world.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/instance_list.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using gadget_steps::is_kind;
using GroupCall = void (*)(GameFrame&);
using EachCall = void (*)(GameFrame&, FrameObject&);

// The timed steps' periods, in seconds of frame time.
constexpr double kKeyBoxSparklePeriod = 0.35;
// Sprite collision by overlapping boxes: how doors and roadblocks are tested against the others.
constexpr int kBoxOverlapCollision = 2;

void trace_call(GameFrame& f, const char* name, const InstanceList& gadgets) {
  std::vector<std::string>* trace = f.state<GadgetState>().trace;
  if (trace == nullptr) return;
  std::vector<double> kinds;
  for (FrameObject* g : gadgets.selected()) {
    const double k = value(*g, alt::Gadget::kind);
    if (std::find(kinds.begin(), kinds.end(), k) == kinds.end()) kinds.push_back(k);
  }
  std::string entry = name;
  for (size_t i = 0; i < kinds.size(); ++i) entry += (i == 0 ? " " : ",") + number_to_string(kinds[i]);
  trace->push_back(std::move(entry));
}

// A group call on the gadgets that pass `keep`, when any do.
template <class Keep>
void gadget_group(GameFrame& f, const char* name, Keep keep, GroupCall group) {
  with_kept(f, type_id::Gadget, SelectionStart::keep, keep, [&](InstanceList& gadgets) {
    trace_call(f, name, gadgets);
    group(f);
  });
}
void kind_group(GameFrame& f, const char* name, int kind, GroupCall group) {
  gadget_group(f, name, [kind](FrameObject& g) { return is_kind(g, kind); }, group);
}

// A per-instance call on each gadget that passes `keep`, with the loop index at its position.
template <class Keep>
void gadget_each(GameFrame& f, const char* name, Keep keep, EachCall each) {
  with_kept(f, type_id::Gadget, SelectionStart::keep, keep, [&](InstanceList& gadgets) {
    trace_call(f, name, gadgets);
    for_each_selected(gadgets, [&](FrameObject& g, int i) {
      f.loop_index = i + 1;
      each(f, g);
    });
  });
}
void kind_each(GameFrame& f, const char* name, int kind, EachCall each) {
  gadget_each(f, name, [kind](FrameObject& g) { return is_kind(g, kind); }, each);
}

// An action on every gadget of a kind, before or after its group.
template <class Fn>
void on_kind(GameFrame& f, int kind, Fn fn) {
  for_each_where(f, type_id::Gadget, SelectionStart::keep, [kind](FrameObject& g) { return is_kind(g, kind); }, fn);
}

void move_back(FrameObject& g) { g.move_to_back(); }

// The steps of the root before the spring pads: registration, then the gadgets of piece-by-piece
// puzzles (pulleys, boxes, rocks, doors, keys, chests, wheels, blocks, traps, nuts, coils and
// elevators) with their cues.
void run_early_steps(GameFrame& f, Hashtable& scene) {
  GadgetState& state = f.state<GadgetState>();
  const double level_started = global_number(f, global_value::level_started);

  gadget_each(f, "gadget_register",
              [](FrameObject& g) { return value(g, alt::Gadget::setup_stage) == 0; }, gadget_register);
  gadget_each(f, "gadget_setup",
              [](FrameObject& g) { return value(g, alt::Gadget::setup_stage) == 1; }, gadget_setup);

  on_kind(f, gadget_kind::pulley, move_back);
  gadget_group(f, "bulb_chest_lamp_step",
               [](FrameObject& g) {
                 return is_kind(g, gadget_kind::pulley) && value(g, alt::Gadget::Pulley::lamp) == 1;
               },
               bulb_chest_lamp_step);
  kind_group(f, "pulley_events", gadget_kind::pulley, pulley_events);

  scene.remove("lifted_boxkey");
  with_kept(
      f, type_id::NPC, SelectionStart::keep,
      [](FrameObject& n) { return value(n, alt::NPC::liftable) == lift_state::carried && value(n, alt::NPC::variable) == 100; },
      [&](InstanceList&) { key_box_use(f); });
  with_kept(
      f, type_id::NPC, SelectionStart::keep,
      [](FrameObject& n) { return value(n, alt::NPC::liftable) > lift_state::not_liftable && value(n, alt::NPC::variable) == 100; },
      [&](InstanceList&) { key_box_touch_chest(f); });
  if (every_seconds(state.sparkle_clock, f.total_time, kKeyBoxSparklePeriod)) {
    gadget_group(f, "key_box_sparkles",
                 [](FrameObject& g) {
                   return is_kind(g, gadget_kind::box_body) && value(g, alt::Gadget::BoxBody::is_keybox) == 1;
                 },
                 key_box_sparkles);
  }
  for_each_where(
      f, type_id::NPC, SelectionStart::keep, [](FrameObject& n) { return value(n, alt::NPC::liftable) > lift_state::not_liftable; },
      [&](FrameObject& n, int i) {
        f.loop_index = i + 1;
        box_events(f, n);
      });

  kind_group(f, "rock_events", gadget_kind::bashable_rock, rock_events);
  if (scene.has_cached(HT_SLOT(), "rocksbashed")) rocks_bashed_feedback(f);
  kind_group(f, "heart_events", gadget_kind::heart, heart_events);
  on_kind(f, gadget_kind::roadblock, [](FrameObject& g) { sprite_of(g).set_collision_type(kBoxOverlapCollision); });
  kind_group(f, "roadblock_events", gadget_kind::roadblock, roadblock_events);
  door_opener_cues(f);

  scene.remove("keyget");
  kind_group(f, "key_events", gadget_kind::key, key_events);
  if (level_started == 0) kind_each(f, "link_padlock", gadget_kind::padlock, link_padlock);
  kind_each(f, "puff_vent_update", gadget_kind::puff_vent, puff_vent_update);
  if (scene.has_cached(HT_SLOT(), "showcomponents")) showcomponents_countdown(f);
  kind_group(f, "chest_events", gadget_kind::chest, chest_events);
  kind_each(f, "door_opener_events", gadget_kind::door_opener, door_opener_events);
  on_kind(f, gadget_kind::wheel, move_back);
  kind_group(f, "wheel_events", gadget_kind::wheel, wheel_events);

  static const std::string kDefault2 = "Default2";
  with_kept(
      f, type_id::Effects, SelectionStart::keep,
      [](FrameObject& e) { return sprite_of(e).get_frame() == 56 && sprite_of(e).animation_is(kDefault2); },
      [&](InstanceList& effects) {
        for_each_selected(effects, [](FrameObject& e) { value(e, alt::Effects::variable) += frame_units(); });
        red_block_probe_timer(f);
      });
  on_kind(f, gadget_kind::red_block, move_back);
  kind_group(f, "red_block_events", gadget_kind::red_block, red_block_events);
  red_block_cue(f);
  kind_each(f, "hatch_events", gadget_kind::hatch, hatch_events);
  // Kind 16 (water) has no step here: the protagonist's and the bombs' code read it.
  on_kind(f, gadget_kind::blow_block, [](FrameObject& g) { value(g, alt::Gadget::value19) = 0; });
  kind_group(f, "blowblock_events", gadget_kind::blow_block, blowblock_events);
  if (scene.has_cached(HT_SLOT(), "blowdoor_quads")) blowdoor_reward(f);
  kind_group(f, "run_electric_trap_group", gadget_kind::electric_trap, run_electric_trap_group);
  kind_each(f, "tint_trap_switch", gadget_kind::pulley, tint_trap_switch);

  kind_group(f, "polarity_bar_events", gadget_kind::polarity_bar, polarity_bar_events);
  FrameObject* mother = first_of(f, type_id::Mother);
  if (scene.has_cached(HT_SLOT(), "polarityswitch") && value(*mother, alt::Mother::move1) == special_state::wrench_hang &&
      value(*mother, alt::Mother::move7) == 1) {
    polarity_wrench_step(f);
  }
  // Kind 21 (the ceiling over an up exit) has no step: the room code reads it.
  scene.remove("polarityswitch");
  kind_group(f, "polarity_switch_events", gadget_kind::polarity_switch, polarity_switch_events);

  if (level_started == 0) scene.remove("tesla_sound");
  for_each_numbered(f, type_id::Gadget, [&](FrameObject& g) { tesla_channel_release(f, g); });
  kind_each(f, "tesla_coil_events", gadget_kind::tesla_coil, tesla_coil_events);
  kind_group(f, "tesla_lift_events", gadget_kind::tesla_lift, tesla_lift_events);
  blow_block_cue(f);
  kind_group(f, "elevator_events", gadget_kind::elevator, elevator_events);
  kind_group(f, "elevator_door_events", gadget_kind::elevator_door, elevator_door_events);
  if (level_started > 0) scene.remove("used_elevator");
}

// The steps from the spring pads on: the powered gadgets and the gadgets of the later areas.
void run_late_steps(GameFrame& f, Hashtable& scene) {
  kind_group(f, "spring_pad_group", gadget_kind::spring_pad, spring_pad_group);
  // Kind 28 (waypoints, grass of the hunt) has no step: their areas' code reads them.
  gadget_group(f, "scratch_list_step", [](FrameObject& g) { return is_kind(g, gadget_kind::place_gadget); },
               scratch_list_step);
  kind_group(f, "warps_group", gadget_kind::warp, warps_group);
  kind_group(f, "subtractive_light_group", gadget_kind::lamp, subtractive_light_group);
  kind_each(f, "generator_events", gadget_kind::generator, generator_events);
  battery_and_generator_cues(f);
  on_kind(f, gadget_kind::rocket, [](FrameObject& g) {
    g.color.r = 255;
    g.color.g = 255;
    g.color.b = 255;
  });
  kind_group(f, "explosive_gadget_group", gadget_kind::rocket, explosive_gadget_group);
  kind_group(f, "pulley_platform_group", gadget_kind::pulley_platform, pulley_platform_group);
  on_kind(f, gadget_kind::pulley_platform, [](FrameObject& g) { value(g, alt::Gadget::PulleyPlatform::driven) = 0; });
  protagonist_gas_reset(f);

  kind_group(f, "gas_cloud_events", gadget_kind::gas_cloud, gas_cloud_events);
  kind_each(f, "spring_target_events", gadget_kind::spring_target, spring_target_events);
  // Kinds 36, 37 (the train) and 39 (swaying trunks) have no step: their areas' code runs them.
  kind_group(f, "bird_events", gadget_kind::bird, bird_events);
  kind_group(f, "carrier_box_events", gadget_kind::carrier_box, carrier_box_events);
  kind_group(f, "loose_block_events", gadget_kind::knock_loose_block, loose_block_events);

  const bool any_green_light = count_where(f, type_id::Gadget, SelectionStart::keep,
                                           [](FrameObject& g) { return is_kind(g, gadget_kind::green_light); }) > 0;
  if (any_green_light) {
    gadget_each(f, "generator_light_link",
                [](FrameObject& g) {
                  return is_kind(g, gadget_kind::generator) && value(g, alt::Gadget::Generator::light_linked) > 0;
                },
                generator_light_link);
  }
  kind_each(f, "green_light_events", gadget_kind::green_light, green_light_events);
  // Kind 43 (indicator lamps) has no step: the rooms that have them switch them.
  kind_each(f, "trilight_gate_events", gadget_kind::trilight_gate, trilight_gate_events);
  kind_each(f, "trilight_lamp_events", gadget_kind::trilight_lamp, trilight_lamp_events);
  kind_group(f, "glow_fade_events", gadget_kind::glow_fade, glow_fade_events);
  // Kind 47 (the crashed craft) has no step.
  kind_each(f, "alien_controller_events", gadget_kind::alien_controller, alien_controller_events);
  kind_each(f, "enemy_controller_events", gadget_kind::enemy_controller, enemy_controller_events);
  kind_group(f, "stalk_group", gadget_kind::stalk, stalk_group);
  const bool fresh_trees = scene.has_cached(HT_SLOT(), "freshtrees");
  if (fresh_trees) tree_piece_group(f);
  if (fresh_trees) kind_group(f, "forest_walker_group", gadget_kind::forest_walker, forest_walker_group);
  kind_group(f, "workbench_group", gadget_kind::workbench, workbench_group);

  with_kept(
      f, type_id::GadgetMarker, SelectionStart::keep,
      // Only intact markers run: one hit out of view is left alone from then on.
      [](FrameObject& m) { return value(m, alt::GadgetMarker::state) == 0; },
      [&](InstanceList& markers) {
        for_each_selected(markers, [](FrameObject& m) { value(m, alt::GadgetMarker::timer) += frame_units(); });
        breakable_marker_group(f);
      });
  global_number(f, global_value::scratch_state) = 0;
  for_each_where(
      f, type_id::ButtonPrompt, SelectionStart::keep,
      [](FrameObject& p) { return value(p, alt::ButtonPrompt::role) == 1; },
      [](FrameObject& p) { p.set_visible(false); });
  gadget_group(f, "help_bubble_group", [](FrameObject& g) { return is_kind(g, gadget_kind::help_bubble); },
               [](GameFrame& fr) {
                 for_each_selected(fr.instances(type_id::Gadget),
                                   [](FrameObject& g) { value(g, alt::Gadget::HelpBubble::in_zone) = 0; });
                 global_number(fr, global_value::scratch_state) = 0;
                 global_number(fr, global_value::scratch_index) = 0;
                 global_number(fr, global_value::scratch_amount) = 0;
                 help_bubble_group(fr);
               });
  with_kept(
      f, type_id::PromptIcon, SelectionStart::keep,
      [](FrameObject& p) { return value(p, alt::PromptIcon::kind) == prompt_icon_group::help_ball; },
      [&](InstanceList& icons) {
        for_each_selected(icons, [](FrameObject& p) { p.set_visible(false); });
        help_ball_trail(f);
      });
  kind_group(f, "schematic_group", gadget_kind::schematic, schematic_group);
  // Kinds 55 and 56 (banners, vine doors) have no step.
  gadget_group(f, "guide_fly_group",
               [](FrameObject& g) {
                 const double k = value(g, alt::Gadget::kind);
                 return k >= gadget_kind::guide_fly && k <= gadget_kind::guide_fly_hover;
               },
               guide_fly_group);
  gadget_group(f, "guide_fly_hover_wrap", [](FrameObject& g) { return is_kind(g, gadget_kind::guide_fly_hover); },
               [](GameFrame& fr) {
                 figure_eight_hover(fr);
                 guide_fly_hover_wrap(fr);
               });
}

}  // namespace

void GadgetState::reset() {
  std::vector<std::string>* kept = trace;
  std::string key_buffer = std::move(key);
  std::string list_buffer = std::move(list);
  *this = GadgetState{};
  trace = kept;
  key = std::move(key_buffer);
  list = std::move(list_buffer);
}

bool gadget_functions_on(GameFrame& f) {
  return level_flag_on(f, level_flag::gameplay_group_list) && level_flag_on(f, level_flag::world) &&
         f.state<WorldState>().world_gadgets_on;
}

void world_gadget_events(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  run_early_steps(f, *scene);
  run_late_steps(f, *scene);
}
