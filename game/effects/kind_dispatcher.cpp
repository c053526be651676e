// The kind dispatcher: 90 rows in a fixed order. Each row saves the selection of the list it
// tests, narrows it to the row's instances, runs the row's own actions on all of them (one action
// for every instance before the next) and then its handler, once or per instance, and gives the
// list back; a row of a kind that no effect has is passed over, as it would keep nothing. A row
// that tests a table key or a global value selects nothing.
//
// An object destroyed during the pass, by an earlier group, an earlier row or an earlier instance
// of the same row, stays in its list to the pass's end: the later rows still select it and run
// its behaviour once more (a frown shot gone out of the view still leaves its last puff).

#include <bitset>
#include <cmath>
#include <cstddef>

#include "game/areas/area06/mountain_boss.h"
#include "game/common/boss_motion.h"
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

using MountainKey = mountain_keys::Key;
using namespace fight_keys::verbs;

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

// The instances whose value in `slot` is v.
auto valued(alt::ValueSlot slot, double v) {
  return [slot, v](FrameObject& o) { return value(o, slot) == v; };
}
auto effects_of_kind(double k) { return valued(E::type, k); }

// A row action that runs fn on every selected instance.
template <class Fn>
auto to_each(Fn fn) {
  return [fn](InstanceList& list) { for_each_selected(list, fn); };
}

// The rows, run in order on one pass. Most of the ninety rows test one effect kind, and a crowded
// room has hundreds of effects of a few kinds, so saving, filtering and restoring the whole list
// for every row is most of the dispatcher's cost. The rows therefore keep which kinds the list's
// selected effects have (those destroyed earlier in the pass included: a later row still selects
// them), and skip a row whose kind none has: that row would keep nothing,
// run nothing and give the list back as it found it. The kinds are taken again after anything
// ran (a row's actions or handler, whatever its list, or a step of the dispatcher's own), since
// only that can make, destroy, re-kind or deselect an effect.
class Rows {
 public:
  explicit Rows(GameFrame& f) : f_(f) {}

  // A row whose handler is called once: narrows `list_id` by keep, and when something remains
  // runs actions(list) and then the handler with the selection in force.
  template <class Keep, class Actions>
  void row(int list_id, Keep keep, Actions actions, GroupHandler handler) {
    with_kept(f_, list_id, SelectionStart::keep, keep, [&](InstanceList& list) {
      changed();
      actions(list);
      if (handler != nullptr) handler(f_);
    });
  }
  template <class Keep>
  void row(int list_id, Keep keep, GroupHandler handler) {
    row(list_id, keep, [](InstanceList&) {}, handler);
  }
  // An Effects row whose test holds only for effects of kind k.
  template <class Keep, class Actions>
  void row_of_kind(double k, Keep keep, Actions actions, GroupHandler handler) {
    if (may_have(k)) row(type_id::Effects, keep, actions, handler);
  }
  template <class Keep>
  void row_of_kind(double k, Keep keep, GroupHandler handler) {
    row_of_kind(k, keep, [](InstanceList&) {}, handler);
  }
  void kind(double k, GroupHandler handler) { row_of_kind(k, effects_of_kind(k), handler); }
  template <class Actions>
  void kind(double k, Actions actions, GroupHandler handler) {
    row_of_kind(k, effects_of_kind(k), actions, handler);
  }

  // A row whose handler is called per instance, in selection order, with the frame's loop index
  // at the instance's 1-based position; first(object) runs just before each call.
  template <class Keep, class First>
  void each(int list_id, Keep keep, First first, InstanceHandler handler) {
    with_kept(f_, list_id, SelectionStart::keep, keep, [&](InstanceList& list) {
      changed();
      for_each_selected(list, [&](FrameObject& o, int i) {
        f_.loop_index = i + 1;
        first(o);
        handler(f_, o);
      });
    });
  }
  void kind_each(double k, InstanceHandler handler) { kind_each(k, [](FrameObject&) {}, handler); }
  template <class First>
  void kind_each(double k, First first, InstanceHandler handler) {
    if (may_have(k)) each(type_id::Effects, effects_of_kind(k), first, handler);
  }

  // One of the dispatcher's own steps, which may do anything to the effects (rows inside it take
  // the kinds afresh, and so do the rows after it).
  template <class Fn>
  void step(Fn fn) {
    changed();
    fn();
    changed();
  }

 private:
  // Kinds from 0 up to this are tracked; a row of any other kind always runs its test.
  static constexpr int kTrackedKinds = 256;

  void changed() { taken_ = false; }
  bool may_have(double k) {
    if (!(k >= 0 && k < kTrackedKinds)) return true;
    if (!taken_) take();
    return present_.test(static_cast<size_t>(trunc_i32(k)));
  }
  void take() {
    present_.reset();
    for (FrameObject* o : f_.instances(type_id::Effects).selected()) {
      const double k = value(*o, E::type);
      // Only a whole kind equals a row's kind.
      if (k >= 0 && k < kTrackedKinds && k == std::floor(k)) present_.set(static_cast<size_t>(trunc_i32(k)));
    }
    taken_ = true;
  }

  GameFrame& f_;
  std::bitset<kTrackedKinds> present_;
  bool taken_ = false;
};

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
  return [frame_test](FrameObject& o) {
    Sprite& s = sprite_of(o);
    return value(o, E::type) == kind::spark_cross && frame_test(s.get_frame()) && s.animation_is("Default");
  };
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
  if (has(f, MotionKey::dash_donex)) {
    remove(f, MotionKey::dash_donex);
    remove(f, MotionKey::dash_doney);
  }
  if (scene->has_cached(HT_SLOT(), "silverdash_dashing")) scene->remove("silverdash_dashing");
  if (scene->has_cached(HT_SLOT(), "silverdash_startend")) dash_trail_group(f);
}

void subtractive_halo_row(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr || story->get_number_cached(HT_SLOT(), story_flag::subtractive) <= 0.0) return;
  global_number(f, global_value::scratch_counter) = 0;
  keep_protagonist_halo(f);
}

}  // namespace

void run_effect_kinds_group(GameFrame& f) {
  Rows r(f);
  r.kind(kind::view_overlay, [&](InstanceList& l) { cover_view(f, l); }, nullptr);                   // 1
  r.row_of_kind(kind::spark_cross, impact_at_frame([](int n) { return n == kSparkCrossFrame; }),             // 2
                spawn_spark_cross_group);
  r.row_of_kind(kind::spark_cross, impact_at_frame([](int n) { return n >= 2 && n != 2 && n != 3 && n <= 5; }),  // 3
                spawn_small_spark_cross_group);
  r.step([&] { flag_animated_puffs_group(f); });                                                           // 4
  r.kind(kind::streak, streak_effect_group);                                                          // 5
  r.kind(kind::deathblock_shard, deathblock_effect_group);                                            // 6
  r.kind(kind::blinker_spin, [](InstanceList& l) { count_each(l, E::movedir); }, blinker_effect_group);  // 7
  r.kind(kind::alert_mark, alert_mark_group);                                                         // 8
  r.kind(kind::view_fade_overlay,                                                                     // 9
           [&](InstanceList& l) {
             for_each_selected(l, [](FrameObject& o) { o.move_to_front(); });
             for_each_selected(l, [&](FrameObject& o) { place_at_anchor(f, o); });
           },
           screen_fade_overlay_group);
  r.row_of_kind(kind::speech_bubble_pointer,                                                               // 10
      [](FrameObject& o) { return value(o, E::type) == kind::speech_bubble_pointer && shown_on_shown_layer(o); },
      bubble_pointer_group);
  r.kind(kind::pop, to_each([](FrameObject& o) { o.move_to_front(); }), shrinking_pop_group);      // 11
  r.kind(kind::firefly, firefly_effect_group);                                                        // 12
  r.kind_each(kind::npc_attached_mark, follow_npc_mark_group);                                    // 13
  r.kind(kind::pulsing_npc_mark,                                                                      // 14
           to_each([](FrameObject& o) { sprite_of(o).force_frame(kPulsingMarkFrame); }),
           pulsing_npc_mark_group);
  r.kind(kind::hud_blinker, hud_blinker_group);                                                       // 15
  r.kind(kind::hud_spinner, hud_spinner_group);                                                       // 16
  r.kind(kind::falling_bomb, falling_bomb_group);                                                     // 17
  r.step([&] {
    // Rows 18 and 20: the player-only boxes stand at home only while the rocket bomb tests them.
    PlayerOnlyBoxesStaged staged(f);                                                                       // 18
    r.kind(kind::rocket_bomb, rocket_bomb_group);                                                          // 19
  });                                                                                                      // 20
  r.kind(kind::wheel_platform, wheel_platform_group);                                                 // 21
  r.kind(kind::burst_column, burst_column_group);                                                     // 22
  r.row_of_kind(kind::front_effect,                                                                        // 23
      [](FrameObject& o) { return value(o, E::type) == kind::front_effect && value(o, E::variable) == 1.0; },
      to_each([](FrameObject& o) { o.move_to_front(); }), nullptr);
  r.kind(kind::stepped_ray, stepped_ray_group);                                                       // 24
  r.kind(kind::hazard_piece, nullptr);                                                                // 25
  r.kind_each(kind::spit_glob, spit_glob_group);                                                  // 26
  r.kind(kind::inert_24, nullptr);                                                                    // 27
  r.kind(kind::thrown_lit_bomb, thrown_bomb_group);                                                   // 28
  r.kind_each(kind::deflect_flash, deflect_flash_group);                                          // 29
  r.kind_each(kind::hatching_spawner, hatching_spawner_group);                                    // 30
  r.kind(kind::removal_switch, removal_switch_group);                                                 // 31
  r.row(type_id::HudPiece, valued(alt::HudPiece::kind, hud_piece_kind::laser_emitter), laser_emitter_group);  // 32
  r.each(type_id::HudPiece, valued(alt::HudPiece::kind, hud_piece_kind::reveal_burst),           // 33
               [](FrameObject&) {}, reveal_burst_group);
  r.kind(kind::switch_stream_particle, switching_particle_group);                                     // 34
  r.kind(kind::mote_chain, mote_chain_group);                                                         // 35
  r.kind(kind::scaled_explosion,                                                                      // 36
           [](InstanceList& l) {
             count_each(l, E::variable);
             for_each_selected(l, [](FrameObject& o) { value(o, E::variable3) += 30.0 * dt(); });
           },
           scaled_explosion_group);
  r.kind_each(kind::puff_emitter, puff_emitter_effect_group);                                     // 37
  r.kind_each(kind::shock_wave, shock_wave_effect_group);                                         // 38
  r.kind_each(kind::bouncing_bomb, bouncing_bomb_effect_group);                                   // 39
  r.kind(kind::helix_missile,                                                                         // 40
           [](InstanceList& l) { count_each(l, E::variable6, -1.0); }, helix_missile_effects_group);
  r.kind(kind::destroy_at_once, to_each([](FrameObject& o) { o.destroy(); }), nullptr);               // 41
  r.kind_each(kind::gadget_hazard, gadget_hazard_effect_group);                                   // 42
  r.kind(kind::elevator_stop_marker, nullptr);                                                        // 43
  r.kind(kind::ladder, nullptr);                                                                      // 44
  r.kind(kind::charge_field, charge_field_effects_group);                                             // 45
  r.kind_each(kind::energy_ball, energy_ball_effect_group);                                       // 46
  r.kind_each(kind::text_trigger, text_trigger_zone_effect_group);                                // 47
  r.kind_each(kind::flag_trigger, flag_trigger_zone_effect_group);                                // 48
  r.kind(kind::dash_trail_piece,                                                                      // 49
           [](InstanceList& l) {
             count_each(l, E::variable2);
             for_each_selected(l, [](FrameObject& o) { value(o, E::variable3) = 0; });
           },
           dash_trail_pieces_group);
  r.step([&] { dash_trail_row(f); });                                                                                       // 50
  r.kind(kind::pulsing_glow,                                                                          // 51
           [](InstanceList& l) {
             for_each_selected(l, [](FrameObject& o) { value(o, E::opacity) -= kGlowFadePerSecond * dt(); });
             for_each_selected(l, [](FrameObject& o) { o.color.a = opacity_to_alpha(value(o, E::opacity)); });
           },
           pulse_fade_effects_group);
  if (room_set_up(f)) r.step([&] { add_prop_glows(f); });                                                                  // 52
  r.kind(kind::lightning_strike,                                                                      // 53
           [](InstanceList& l) {
             count_each(l, E::variable);
             count_each(l, E::variable2);
             for_each_selected(l, [](FrameObject& o) { o.set_visible(false); });
           },
           lightning_effects_group);
  r.kind(kind::view_backdrop_effect,                                                                  // 54
           [&](InstanceList& l) {
             for_each_selected(l, [&](FrameObject& o) { place_at_anchor(f, o); });
             for_each_selected(l, [](FrameObject& o) { o.move_to_back(); });
           },
           nullptr);
  r.kind(kind::quad_pickup,                                                                           // 55
           [](InstanceList& l) {
             for_each_selected(l, [](FrameObject& o) { sprite_of(o).resume_animation(); });
             for_each_selected(l, [](FrameObject& o) { value(o, E::dontdestroy) = 1; });
           },
           quad_effects_group);
  r.kind(kind::inert_49, nullptr);                                                                    // 56
  if (room_set_up(f)) r.step([&] { add_charge_halo(f); });                                                                 // 57
  r.kind(kind::halo, halo_effects_group);                                                             // 58
  r.step([&] { subtractive_halo_row(f); });                                                                                 // 59
  r.kind(kind::exhaust_bursts, exhaust_effects_group);                                                // 60
  r.kind_each(kind::link_indicator, link_indicator_effect_group);                                 // 61
  r.kind_each(kind::grenade, grenade_effect_group);                                               // 62
  r.kind_each(kind::pit_grenade, grenade_effect_group);                                           // 62, the pit's
  if (has(f, MountainKey::redeye1x)) r.step([&] { red_eye_glow_a(f); });                                              // 63
  if (has(f, MountainKey::redeye2x)) r.step([&] { red_eye_glow_b(f); });                                              // 64
  r.kind(kind::energy_burst, energy_burst_effects_group);                                             // 65
  r.kind(kind::fluttering_particle, flutter_effects_group);                                           // 66
  r.kind(kind::blinker, blink_fade_effects_group);                                                    // 67
  r.kind(kind::room_piece_57, nullptr);                                                               // 68
  r.kind(kind::frown_shot, frown_shot_effects_group);                                                 // 69
  r.kind(kind::inert_59, nullptr);                                                                    // 70
  r.kind_each(kind::hover_bomb, hover_bomb_effect_group);                                         // 71
  r.kind_each(kind::cluster_bomb, cluster_bomb_effect_group);                                     // 72
  r.kind(kind::trailing_particle,                                                                     // 73
           [](InstanceList& l) { count_each(l, E::variable); }, trailing_particle_effects_group);
  r.kind_each(kind::growing_tree, growing_tree_effect_group);                                     // 74
  r.row(type_id::Gadget, valued(alt::Gadget::kind, gadget_kind::swaying_trunk), swing_trunks,            // 75
      swaying_trunk_group);
  r.kind_each(kind::tree_piece, tree_piece_effect_group);                                         // 76
  r.kind(kind::inert_65, nullptr);                                                                    // 77
  r.kind_each(kind::falling_fireball, fireball_effect_group);                                     // 78
  r.kind_each(kind::ground_flame, ground_flame_effect_group);                                     // 79
  r.kind_each(kind::blue_fireball, blue_fireball_effect_group);                                   // 80
  r.kind_each(kind::light_pillar, light_pillar_effect_group);                                     // 81
  r.kind(kind::vortex, vortex_effects_group);                                                         // 82
  r.kind_each(kind::creature_apparition, creature_effect_group);                                  // 83
  r.kind_each(kind::thrown_knife, knife_effect_group);                                            // 84
  r.kind_each(kind::rocket,                                                                       // 85
                    [](FrameObject& o) { sprite_of(o).set_collision_type(collision_type::point); }, rocket_effect_group);
  r.kind_each(kind::swaying_drop,                                                                 // 86
                    [](FrameObject& o) {
                      sprite_of(o).set_animation("Default3");
                      sprite_of(o).force_frame(kSwayingDropFrame);
                    },
                    swaying_drop_effect_group);
  r.kind_each(kind::hatching_egg_bomb,                                                            // 87
                    [](FrameObject& o) { value(o, E::variable8) += frame_units(); }, egg_bomb_effect_group);
  r.each(type_id::DreamCreatureBody,                                                              // 88
               [](FrameObject& o) { return value(o, alt::DreamCreatureBody::npc_id) <= -1.0; },
               [](FrameObject& o) { value(o, alt::DreamCreatureBody::age) += frame_units(); },
               dream_afterimage_group);
  r.kind_each(kind::homing_red_shot, redshot_effect_group);                                       // 89
  r.kind(kind::bouncing_spark, spark_effects_group);                                                  // 90
}
