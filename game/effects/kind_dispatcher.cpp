// The kind dispatcher: 90 rows in a fixed order. Each row saves the selection of the list it
// tests, narrows it to the row's instances, runs the row's own actions on all of them (one action
// for every instance before the next) and then its handler, once or per instance, and gives the
// list back. A row that tests a table key or a global value selects nothing.
//
// An object destroyed during the pass, by an earlier row or by an earlier instance of the same
// row, runs no later row in that pass: it would otherwise behave once more (and hurt once more)
// on the pass it dies.

#include "game/effects/effects.h"
#include "game/effects/kind_handlers.h"
#include "game/kit/event_kit.h"
#include "game/objects/object_types.h"
#include "game/player/player.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace E = alt::Effects;
namespace kind = effect_kind;

using GroupHandler = void (*)(GameFrame&);
using InstanceHandler = void (*)(GameFrame&, FrameObject&);

// Frames of the kind-0 impact animation that throw spark crosses, and the pulsing mark's frame.
constexpr int kSparkCrossFrame = 12;
constexpr int kPulsingMarkFrame = 34;
// The swaying drop shows its resting drop while it hangs.
constexpr int kSwayingDropFrame = 9;
// The full-view glow fades by this much opacity a second.
constexpr double kGlowFadePerSecond = 180.0;

// The rows' selections never keep an object destroyed earlier in the pass.
template <class Test>
auto live(Test test) {
  return [test](FrameObject& o) { return !o.is_destroyed() && test(o); };
}
// The instances whose value in `slot` is v.
auto valued(alt::ValueSlot slot, double v) {
  return live([slot, v](FrameObject& o) { return value(o, slot) == v; });
}
auto effects_of_kind(double k) { return valued(E::type, k); }

// A row action that runs fn on every selected instance.
template <class Fn>
auto to_each(Fn fn) {
  return [fn](InstanceList& list) { for_each_selected(list, fn); };
}

// A row whose handler is called once: narrows `list_id` by keep, and when something remains runs
// actions(list) and then the handler with the selection in force.
template <class Keep, class Actions>
void row(GameFrame& f, int list_id, Keep keep, Actions actions, GroupHandler handler) {
  with_kept(f, list_id, SelectionStart::keep, keep, [&](InstanceList& list) {
    actions(list);
    if (handler != nullptr) handler(f);
  });
}
template <class Keep>
void row(GameFrame& f, int list_id, Keep keep, GroupHandler handler) {
  row(f, list_id, keep, [](InstanceList&) {}, handler);
}
void kind_row(GameFrame& f, double k, GroupHandler handler) {
  row(f, type_id::Effects, effects_of_kind(k), handler);
}
template <class Actions>
void kind_row(GameFrame& f, double k, Actions actions, GroupHandler handler) {
  row(f, type_id::Effects, effects_of_kind(k), actions, handler);
}

// A row whose handler is called per instance, in selection order, with the frame's loop index at
// the instance's 1-based position; first(object) runs just before each call.
template <class Keep, class First>
void instance_row(GameFrame& f, int list_id, Keep keep, First first, InstanceHandler handler) {
  with_kept(f, list_id, SelectionStart::keep, keep, [&](InstanceList& list) {
    for_each_selected(list, [&](FrameObject& o, int i) {
      if (o.is_destroyed()) return;
      f.loop_index = i + 1;
      first(o);
      handler(f, o);
    });
  });
}
void kind_instance_row(GameFrame& f, double k, InstanceHandler handler) {
  instance_row(f, type_id::Effects, effects_of_kind(k), [](FrameObject&) {}, handler);
}
template <class First>
void kind_instance_row(GameFrame& f, double k, First first, InstanceHandler handler) {
  instance_row(f, type_id::Effects, effects_of_kind(k), first, handler);
}

// "each: value += 60 per second" (-= with a negative sign) on every selected instance.
void count_each(InstanceList& list, alt::ValueSlot slot, double sign = 1.0) {
  for_each_selected(list, [&](FrameObject& o) { value(o, slot) += sign * frame_units(); });
}

void place_at_anchor(GameFrame& f, FrameObject& o) {
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  o.set_position(anchor.exact_x, anchor.exact_y);
}


bool room_set_up(GameFrame& f) { return global_number(f, global_value::level_started) == 0.0; }

// Row 1: the overlay held over the whole view.
void cover_view(GameFrame& f, InstanceList& list) {
  const float w = static_cast<float>(global_number(f, global_value::view_width));
  const float h = static_cast<float>(global_number(f, global_value::view_height));
  for_each_selected(list, [&](FrameObject& o) { place_at_anchor(f, o); });
  for_each_selected(list, [&](FrameObject& o) { sprite_of(o).set_width(w); });
  for_each_selected(list, [&](FrameObject& o) { sprite_of(o).set_height(h); });
}

// Rows 2 and 3 test the impact animation's frame.
auto impact_at_frame(bool (*frame_test)(int)) {
  return live([frame_test](FrameObject& o) {
    Sprite& s = sprite_of(o);
    return value(o, E::type) == kind::spark_cross && frame_test(s.get_frame()) && s.animation_is("Default");
  });
}

// Row 75: a trunk's swing phase advances (degrees a second, no factor 60) and its display angle
// follows it.
void swing_trunks(InstanceList& trunks) {
  using namespace alt::Gadget::SwayingTrunk;
  for_each_selected(trunks, [](FrameObject& o) { value(o, swing_phase) += value(o, phase_speed) * dt(); });
  for_each_selected(trunks, [](FrameObject& o) {
    o.set_angle(static_cast<float>(value(o, swing_amplitude) * sin_deg(value(o, swing_phase)) + value(o, rest_angle)));
  });
}

bool shown_on_shown_layer(FrameObject& o) { return o.is_visible() && o.layer != nullptr && o.layer->visible; }

// Row 50: the dash's one-pass signals end at the dispatcher, then the dash draws while it lasts.
void dash_trail_row(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  if (scene->has_cached(HT_SLOT(), "silverdash_donex")) {
    scene->remove("silverdash_donex");
    scene->remove("silverdash_doney");
  }
  if (scene->has_cached(HT_SLOT(), "silverdash_dashing")) scene->remove("silverdash_dashing");
  if (scene->has_cached(HT_SLOT(), "silverdash_startend")) dash_trail_group(f);
}

void subtractive_halo_row(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr || story->get_number_cached(HT_SLOT(), "subtractive") <= 0.0) return;
  global_number(f, global_value::scratch_counter) = 0;
  keep_protagonist_halo(f);
}

}  // namespace

void run_effect_kinds_group(GameFrame& f) {
  kind_row(f, kind::view_overlay, [&](InstanceList& l) { cover_view(f, l); }, nullptr);                   // 1
  row(f, type_id::Effects, impact_at_frame([](int n) { return n == kSparkCrossFrame; }),                     // 2
      spawn_spark_cross_group);
  row(f, type_id::Effects, impact_at_frame([](int n) { return n >= 2 && n != 2 && n != 3 && n <= 5; }),     // 3
      spawn_small_spark_cross_group);
  flag_animated_puffs_group(f);                                                                            // 4
  kind_row(f, kind::streak, streak_effect_group);                                                          // 5
  kind_row(f, kind::deathblock_shard, deathblock_effect_group);                                            // 6
  kind_row(f, kind::blinker_spin, [](InstanceList& l) { count_each(l, E::movedir); }, blinker_effect_group);  // 7
  kind_row(f, kind::alert_mark, alert_mark_group);                                                         // 8
  kind_row(f, kind::view_fade_overlay,                                                                     // 9
           [&](InstanceList& l) {
             for_each_selected(l, [](FrameObject& o) { o.move_to_front(); });
             for_each_selected(l, [&](FrameObject& o) { place_at_anchor(f, o); });
           },
           screen_fade_overlay_group);
  row(f, type_id::Effects,                                                                                 // 10
      live([](FrameObject& o) { return value(o, E::type) == kind::speech_bubble_pointer && shown_on_shown_layer(o); }),
      bubble_pointer_group);
  kind_row(f, kind::pop, to_each([](FrameObject& o) { o.move_to_front(); }), shrinking_pop_group);      // 11
  kind_row(f, kind::firefly, firefly_effect_group);                                                        // 12
  kind_instance_row(f, kind::npc_attached_mark, follow_npc_mark_group);                                    // 13
  kind_row(f, kind::pulsing_npc_mark,                                                                      // 14
           to_each([](FrameObject& o) { sprite_of(o).force_frame(kPulsingMarkFrame); }),
           pulsing_npc_mark_group);
  kind_row(f, kind::hud_blinker, hud_blinker_group);                                                       // 15
  kind_row(f, kind::hud_spinner, hud_spinner_group);                                                       // 16
  kind_row(f, kind::falling_bomb, falling_bomb_group);                                                     // 17
  {
    // Rows 18 and 20: the player-only boxes stand at home only while the rocket bomb tests them.
    PlayerOnlyBoxesStaged staged(f);                                                                       // 18
    kind_row(f, kind::rocket_bomb, rocket_bomb_group);                                                     // 19
  }                                                                                                        // 20
  kind_row(f, kind::wheel_platform, wheel_platform_group);                                                 // 21
  kind_row(f, kind::burst_column, burst_column_group);                                                     // 22
  row(f, type_id::Effects,                                                                                 // 23
      live([](FrameObject& o) { return value(o, E::type) == kind::front_effect && value(o, E::variable) == 1.0; }),
      to_each([](FrameObject& o) { o.move_to_front(); }), nullptr);
  kind_row(f, kind::stepped_ray, stepped_ray_group);                                                       // 24
  kind_row(f, kind::hazard_piece, nullptr);                                                                // 25
  kind_instance_row(f, kind::spit_glob, spit_glob_group);                                                  // 26
  kind_row(f, kind::inert_24, nullptr);                                                                    // 27
  kind_row(f, kind::thrown_lit_bomb, thrown_bomb_group);                                                   // 28
  kind_instance_row(f, kind::deflect_flash, deflect_flash_group);                                          // 29
  kind_instance_row(f, kind::hatching_spawner, hatching_spawner_group);                                    // 30
  kind_row(f, kind::removal_switch, removal_switch_group);                                                 // 31
  row(f, type_id::HudPiece, valued(alt::HudPiece::kind, hud_piece_kind::laser_emitter), laser_emitter_group);  // 32
  instance_row(f, type_id::HudPiece, valued(alt::HudPiece::kind, hud_piece_kind::reveal_burst),           // 33
               [](FrameObject&) {}, reveal_burst_group);
  kind_row(f, kind::switch_stream_particle, switching_particle_group);                                     // 34
  kind_row(f, kind::mote_chain, mote_chain_group);                                                         // 35
  kind_row(f, kind::scaled_explosion,                                                                      // 36
           [](InstanceList& l) {
             count_each(l, E::variable);
             for_each_selected(l, [](FrameObject& o) { value(o, E::variable3) += 30.0 * dt(); });
           },
           scaled_explosion_group);
  kind_instance_row(f, kind::puff_emitter, puff_emitter_effect_group);                                     // 37
  kind_instance_row(f, kind::shock_wave, shock_wave_effect_group);                                         // 38
  kind_instance_row(f, kind::bouncing_bomb, bouncing_bomb_effect_group);                                   // 39
  kind_row(f, kind::helix_missile,                                                                         // 40
           [](InstanceList& l) { count_each(l, E::variable6, -1.0); }, helix_missile_effects_group);
  kind_row(f, kind::destroy_at_once, to_each([](FrameObject& o) { o.destroy(); }), nullptr);               // 41
  kind_instance_row(f, kind::gadget_hazard, gadget_hazard_effect_group);                                   // 42
  kind_row(f, kind::elevator_stop_marker, nullptr);                                                        // 43
  kind_row(f, kind::ladder, nullptr);                                                                      // 44
  kind_row(f, kind::charge_field, charge_field_effects_group);                                             // 45
  kind_instance_row(f, kind::energy_ball, energy_ball_effect_group);                                       // 46
  kind_instance_row(f, kind::text_trigger, text_trigger_zone_effect_group);                                // 47
  kind_instance_row(f, kind::flag_trigger, flag_trigger_zone_effect_group);                                // 48
  kind_row(f, kind::dash_trail_piece,                                                                      // 49
           [](InstanceList& l) {
             count_each(l, E::variable2);
             for_each_selected(l, [](FrameObject& o) { value(o, E::variable3) = 0; });
           },
           dash_trail_pieces_group);
  dash_trail_row(f);                                                                                       // 50
  kind_row(f, kind::pulsing_glow,                                                                          // 51
           [](InstanceList& l) {
             for_each_selected(l, [](FrameObject& o) { value(o, E::opacity) -= kGlowFadePerSecond * dt(); });
             for_each_selected(l, [](FrameObject& o) { o.color.a = opacity_to_alpha(value(o, E::opacity)); });
           },
           pulse_fade_effects_group);
  if (room_set_up(f)) add_prop_glows(f);                                                                  // 52
  kind_row(f, kind::lightning_strike,                                                                      // 53
           [](InstanceList& l) {
             count_each(l, E::variable);
             count_each(l, E::variable2);
             for_each_selected(l, [](FrameObject& o) { o.set_visible(false); });
           },
           lightning_effects_group);
  kind_row(f, kind::view_backdrop_effect,                                                                  // 54
           [&](InstanceList& l) {
             for_each_selected(l, [&](FrameObject& o) { place_at_anchor(f, o); });
             for_each_selected(l, [](FrameObject& o) { o.move_to_back(); });
           },
           nullptr);
  kind_row(f, kind::quad_pickup,                                                                           // 55
           [](InstanceList& l) {
             for_each_selected(l, [](FrameObject& o) { sprite_of(o).resume_animation(); });
             for_each_selected(l, [](FrameObject& o) { value(o, E::dontdestroy) = 1; });
           },
           quad_effects_group);
  kind_row(f, kind::inert_49, nullptr);                                                                    // 56
  if (room_set_up(f)) add_charge_halo(f);                                                                 // 57
  kind_row(f, kind::halo, halo_effects_group);                                                             // 58
  subtractive_halo_row(f);                                                                                 // 59
  kind_row(f, kind::exhaust_bursts, exhaust_effects_group);                                                // 60
  kind_instance_row(f, kind::link_indicator, link_indicator_effect_group);                                 // 61
  kind_instance_row(f, kind::grenade, grenade_effect_group);                                               // 62
  kind_instance_row(f, kind::pit_grenade, grenade_effect_group);                                           // 62, the pit's
  if (scene_has(f, HT_SLOT(), "redeye1x")) red_eye_glow_a(f);                                              // 63
  if (scene_has(f, HT_SLOT(), "redeye2x")) red_eye_glow_b(f);                                              // 64
  kind_row(f, kind::energy_burst, energy_burst_effects_group);                                             // 65
  kind_row(f, kind::fluttering_particle, flutter_effects_group);                                           // 66
  kind_row(f, kind::blinker, blink_fade_effects_group);                                                    // 67
  kind_row(f, kind::room_piece_57, nullptr);                                                               // 68
  kind_row(f, kind::frown_shot, frown_shot_effects_group);                                                 // 69
  kind_row(f, kind::inert_59, nullptr);                                                                    // 70
  kind_instance_row(f, kind::hover_bomb, hover_bomb_effect_group);                                         // 71
  kind_instance_row(f, kind::cluster_bomb, cluster_bomb_effect_group);                                     // 72
  kind_row(f, kind::trailing_particle,                                                                     // 73
           [](InstanceList& l) { count_each(l, E::variable); }, trailing_particle_effects_group);
  kind_instance_row(f, kind::growing_tree, growing_tree_effect_group);                                     // 74
  row(f, type_id::Gadget, valued(alt::Gadget::kind, gadget_kind::swaying_trunk), swing_trunks,            // 75
      swaying_trunk_group);
  kind_instance_row(f, kind::tree_piece, tree_piece_effect_group);                                         // 76
  kind_row(f, kind::inert_65, nullptr);                                                                    // 77
  kind_instance_row(f, kind::falling_fireball, fireball_effect_group);                                     // 78
  kind_instance_row(f, kind::ground_flame, ground_flame_effect_group);                                     // 79
  kind_instance_row(f, kind::blue_fireball, blue_fireball_effect_group);                                   // 80
  kind_instance_row(f, kind::light_pillar, light_pillar_effect_group);                                     // 81
  kind_row(f, kind::vortex, vortex_effects_group);                                                         // 82
  kind_instance_row(f, kind::creature_apparition, creature_effect_group);                                  // 83
  kind_instance_row(f, kind::thrown_knife, knife_effect_group);                                            // 84
  kind_instance_row(f, kind::rocket,                                                                       // 85
                    [](FrameObject& o) { sprite_of(o).set_collision_type(collision_type::point); }, rocket_effect_group);
  kind_instance_row(f, kind::swaying_drop,                                                                 // 86
                    [](FrameObject& o) {
                      sprite_of(o).set_animation("Default3");
                      sprite_of(o).force_frame(kSwayingDropFrame);
                    },
                    swaying_drop_effect_group);
  kind_instance_row(f, kind::hatching_egg_bomb,                                                            // 87
                    [](FrameObject& o) { value(o, E::variable8) += frame_units(); }, egg_bomb_effect_group);
  instance_row(f, type_id::DreamCreatureBody,                                                              // 88
               live([](FrameObject& o) { return value(o, alt::DreamCreatureBody::npc_id) <= -1.0; }),
               [](FrameObject& o) { value(o, alt::DreamCreatureBody::age) += frame_units(); },
               dream_afterimage_group);
  kind_instance_row(f, kind::homing_red_shot, redshot_effect_group);                                       // 89
  kind_row(f, kind::bouncing_spark, spark_effects_group);                                                  // 90
}
