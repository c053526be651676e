// The mass-attack boss: the driver of the fight, run once per update while its group byte is set
// (by the extra section in home room "27+", and by the boss rush in house "25+"). It sets the
// fight up, runs each fighter, starts the together attack, moves the bodies, ends the fight when the
// pool is spent, holds the camera on the arena and keeps the two health boxes on one pool.

#include "game/areas/extra/mass_fighter.h"

#include <algorithm>

#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/kinds.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"

namespace mass_attack {

namespace {

namespace N = alt::NPC;
namespace C = alt::N_Corner;
namespace E = alt::Effects;

void mass_attack_boss_health_bar(GameFrame& f) {
  double shown = 0;
  double most = 0;
  FrameObject* box = nullptr;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (box == nullptr && !n.is_destroyed() && v(n, N::type) == npc_kind::fighter1_health_box) box = &n;
  });
  if (box != nullptr) {
    shown += std::clamp(v(*box, N::health) - kHealthFloor, 0.0, std::max(0.0, v(*box, N::maxhealth) - kHealthFloor));
    most += v(*box, N::maxhealth) - kHealthFloor;
  }
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  if (!scene->has_cached(HT_SLOT(), "bossmax")) scene->set_double_if_absent_cached(HT_SLOT(), "bossmax", most);
  const double bar_max = scene->get_number_cached(HT_SLOT(), "bossmax");
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& h) {
    const double kind = v(h, alt::HudPiece::kind);
    if (kind < hud_piece_kind::boss_bar_trail || kind > hud_piece_kind::boss_bar_frame) return;
    v(h, alt::HudPiece::BossBar::health) = shown;
    v(h, alt::HudPiece::BossBar::max_health) = bar_max;
  });
}

bool any_bar_piece(GameFrame& f) {
  bool any = false;
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& h) {
    const double kind = v(h, alt::HudPiece::kind);
    any = any || (kind >= hud_piece_kind::boss_bar_trail && kind <= hud_piece_kind::boss_bar_frame);
  });
  return any;
}

// Each afterimage's alpha follows its opacity; then they fade.
void afterimage_opacity(GameFrame& f) {
  bool any = false;
  for_each_instance(f, type_id::N_Corner, [&](FrameObject& c) {
    if (v(c, C::actor_id) != kAfterimageId) return;
    any = true;
    c.color.a = static_cast<uint8_t>(std::clamp(trunc_i32(static_cast<float>(v(c, C::opacity)) / 100 * 255), 0, 255));
  });
  if (any) fade_afterimages(f);
}

void run_afterimage_clocks(GameFrame& f) {
  bool any = false;
  for_each_instance(f, type_id::N_Corner, [&](FrameObject& c) {
    if (v(c, C::afterimage_clock) <= 0) return;
    v(c, C::afterimage_clock) += 60 * dt();
    any = true;
  });
  if (any) fighter_afterimages(f);
}

void run_projectiles(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (v(e, E::type) == effect_type::thrown_sword) thrown_sword_step(f, e);
  });
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (v(e, E::type) == effect_type::energy_wave) energy_wave_step(f, e);
  });
  bool trails = false;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (v(e, E::type) != effect_type::wave_trail) return;
    v(e, E::variable2) += 60 * dt();
    trails = true;
  });
  if (trails) energy_wave_trail_fade(f);
}

}  // namespace

void send_both_to_together_attack(GameFrame& f) {
  fighter_reset(f, 1);
  fighter_reset(f, 2);
  const double side = random_int(2) * 2 - 1;
  for_each_instance(f, type_id::N_Corner, [&](FrameObject& c) {
    v(c, C::behaviour_state) = static_cast<int>(FighterState::together);
    v(c, C::together_side) = side;
  });
}

void set_fight_on(GameFrame& f, bool on) {
  f.state<ExtraSectionState>().mass_attack_boss = on;
  set_level_flag(f, level_flag::extra_room_events, on);
}

void run_fight(GameFrame& f) {
  if (global_number(f, global_value::debug_mode) == 1) mass_attack_debug_keys(f);
  if (!has(f, Key::cbehave)) mass_attack_boss_init(f);
  if (get(f, Key::cbehave) < static_cast<int>(Phase::won)) {
    for_each_instance(f, type_id::N_Corner, [&](FrameObject& c) {
      if (v(c, C::actor_id) != kAfterimageId) fighter_pair_select(f, c);
    });
  }
  if (get(f, Key::ctogether2) == static_cast<int>(Together::due)) {
    send_both_to_together_attack(f);
    set(f, Key::ctogether2, static_cast<int>(Together::armed));
  }
  if (has(f, Key::cmassattack)) mass_attack_impact(f);
  fighter_bodies_update(f);
  mass_attack_boss_end_check(f);
  run_afterimage_clocks(f);
  afterimage_opacity(f);
  if (get(f, Key::cbehave) >= static_cast<int>(Phase::fight) && has(f, Key::cscroll)) {
    v(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::camera_mode) = 1;
    v(*first_of(f, type_id::Scroll), alt::Scroll::slidex) = get(f, Key::ccenter);
  }
  run_projectiles(f);
  share_fighter_health(f);
  if (any_bar_piece(f)) mass_attack_boss_health_bar(f);
}

}  // namespace mass_attack

void mass_attack_boss_events(GameFrame& f) { mass_attack::run_fight(f); }
// The boss rush's copy runs the same steps: its reset, pair selection and end check act alike.
void rush_mass_attack_boss_events(GameFrame& f) { mass_attack::run_fight(f); }
