// The protagonist's states group: the part of the special states that runs while the protagonist
// itself is played. In its fixed order: the dive, the recoil of a kickback shot with the fast fall
// an upward recoil starts (the player-only boxes stand in place only around these), the item
// pickups and the item get, the colour pulse of an overdrive burst, and last the ladders.

#include <cmath>

#include "game/kit/function_groups.h"
#include "game/kit/fight_tools.h"
#include "game/common/player_hold.h"
#include "game/player/movement_box.h"
#include "game/player/player.h"
#include "game/player/protagonist_states.h"
#include "game/player/sprite_steps.h"
#include "runtime/scene/shader_parameters.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;
namespace T = alt::Tavik;

// The recoil: the view shakes, and the cool-down lasts this long after the last recoil.
constexpr double kRecoilShake = 8, kRecoilShakeSpeed = 22, kRecoilShakeLength = 300;
constexpr double kRecoilCoolDown = 8;
// A level recoil pushes backwards with a weak grip on the air; a downward one lifts once.
constexpr double kRecoilPush = 600;
constexpr double kRecoilGrip = 0.3;
constexpr double kRecoilLift = -650;
// A horizontal recoil ends once the box has slowed to this.
constexpr double kRecoilEndSpeed = 100;
// The overdrive level runs its burst from 1000 to below 10000.
constexpr double kOverdriveBurst = 1000;
constexpr double kOverdriveCeiling = 10000;
// The pulse's phase speed and strength divisor, plain and with "electrifying".
constexpr double kPulseSpeed = 600, kPulseDivide = 2;
constexpr double kElectrifiedPulseSpeed = 1200, kElectrifiedPulseDivide = 1;
constexpr double kPulseRest = 180;
// The shader parameters of the protagonist's colour-replace effect and of the body's and arm's
// tint effect, by the keys the effects take them under.
constexpr int32_t kDisableFilterKey = 414;  // "disable_filter": 1 switches the recolouring off
constexpr int32_t kReplaceFactorKey = 268;  // "factor_4": the recolouring's strength
constexpr int32_t kTintFactorKey = 191;     // "factor": the tint's strength

void set_shader_value(FrameObject& o, int32_t key, double v) {
  if (o.shader_params != nullptr) o.shader_params->set(key, v);
}

void set_shader_off(FrameObject& o, bool off) {
  if (off) {
    o.flags |= kFlagShaderOff;
  } else {
    o.flags &= ~kFlagShaderOff;
  }
}

// Steps 11 and 13: no recolouring, the pulse at rest.
void show_untinted(GameFrame& f) {
  Sprite& t = tavik(f);
  set_shader_value(t, kDisableFilterKey, 1);
  set_shader_off(player_arm(f), true);
  set_shader_off(player_body(f), true);
  value(t, T::tintsine) = kPulseRest;
}

void kickback_double_jump(GameFrame& f) {
  double used = 0;
  Hashtable* scene = f.scene_variables();
  if (scene != nullptr && scene->get_number_cached(HT_SLOT(), "dubjump") == 1) used = 1;
  if (used != 0) return;
  value(movement_box(f), M::speed2) = kRecoilLift;
  if (scene != nullptr) scene->set_double_cached(HT_SLOT(), "dubjump", 1);
}

// Steps 2 to 7: the recoil, the fast fall and the end of a level recoil, with the player-only
// boxes standing in place.
void run_recoil_steps(GameFrame& f) {
  PlayerOnlyBoxesStaged staged(f);
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  Hashtable* scene = f.scene_variables();
  if (scene != nullptr && scene->get_number_cached(HT_SLOT(), "kickbacking") > 0) {
    scene->add_double_cached(HT_SLOT(), "kickbacking", -frame_units());
    if (scene->get_number_cached(HT_SLOT(), "kickbacking") <= 0) scene->remove("kickbacking");
  }
  if (value(t, T::kickback) >= 1) {
    shake_view(f, kRecoilShake, kRecoilShakeSpeed, kRecoilShakeLength);
    if (scene != nullptr) scene->set_double_if_absent_cached(HT_SLOT(), "kickbacking", kRecoilCoolDown);
    apply_kickback(f);
  }
  if (value(box, M::move1) == special_state::fast_fall) update_fast_fall(f);
  if (value(t, T::airfire) == 1) end_air_kickback(f);
}

}  // namespace

void player::reset_and_lock_player(GameFrame& f) {
  f.params.count = 0;
  zero_player_state(f);
  lock_player_now(f);
}

void player::reset_and_unlock_player(GameFrame& f) {
  f.params.count = 0;
  zero_player_state(f);
  unlock_player_now(f);
}

void player::lock_player_now(GameFrame& f) {
  f.params.count = 0;
  lock_player(f);
}

void player::unlock_player_now(GameFrame& f) {
  f.params.count = 0;
  unlock_player(f);
}

void player::shake_view(GameFrame& f, double amount, double speed, double duration) {
  ::shake_view(f, amount, speed);
  if (FrameObject* scroll = first_of(f, type_id::Scroll)) set_shake_settle(*scroll, duration);
}

void run_character0_states_group(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);

  // 1. The dive, once it is owned.
  global_number(f, global_value::scratch_state) = 0;
  count_stack_slot_item_call(f, stack_slot_item::dive);
  if (global_number(f, global_value::scratch_state) >= 1 &&
      value(player_arm(f), alt::PlayerArm::charged_release_air) == 0) {
    run_dive_events(f);
  }

  // 2-7. The recoil and the fast fall.
  run_recoil_steps(f);

  // 8-9. Item pickups and the item get.
  if (value(box, M::water) == 0) {
    with_kept(
        f, type_id::TriggerZone, SelectionStart::select_all,
        [](FrameObject& z) { return value(z, alt::TriggerZone::kind) == trigger_zone_kind::item_pickup; },
        [&](InstanceList&) { run_item_pickup_zones(f); });
  }
  if (value(box, M::move1) == special_state::item_get) {
    if (Hashtable* scene = f.scene_variables()) scene->set_double_cached(HT_SLOT(), "lower_volume", 1);
    update_item_get(f);
  }

  // 10-13. The colour pulse of an overdrive burst; a cutscene shows the sprites untinted.
  value(t, T::tinttype) = 0;
  apply_electric_tint(f);
  if (value(t, T::tinttype) == 0) show_untinted(f);
  if (value(t, T::tinttype) > 0) {
    value(t, T::tintsine) += value(t, T::tintspeed) * dt();
    set_shader_value(t, kDisableFilterKey, 0);
    set_shader_off(player_arm(f), false);
    set_shader_off(player_body(f), false);
    update_tint_factor(f);
  }
  if (value(box, M::cutscene) == 1) show_untinted(f);

  // 14. Ladders.
  run_ladder_group(f);
}

void apply_kickback(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  auto v = [&box](auto slot) -> double& { return value(box, slot); };
  const double vertical = hold_vertical(f);
  if (vertical == 0) {
    v(M::speed) = -kRecoilPush * v(M::direction);
    v(M::multix) = kRecoilGrip;
    value(t, T::airfire) = 1;
  }
  if (vertical > 0 && v(M::movestate) != movestate::crouch) {
    v(M::lockjump) = 1;
    t.set_animation("Falling");
    kickback_double_jump(f);
  }
  if (vertical < 0 && v(M::air) > air_state::grounded && v(M::move1) != special_state::wrench_hang) {
    reset_and_lock_player(f);
    v(M::speed) = 0;
    v(M::speed2) = 0;
    v(M::multiy) = 0;
    v(M::move1) = special_state::fast_fall;
    v(M::move3) = 0;
    player_body(f).set_animation("Fast Fall");
  }
  value(t, T::kickback) = 0;
}

void end_air_kickback(GameFrame& f) {
  Sprite& box = movement_box(f);
  auto end = [&] {
    value(tavik(f), T::airfire) = 0;
    value(box, M::multix) = 1;
  };
  if (value(box, M::air) == air_state::grounded) end();
  if (std::sqrt((0 - value(box, M::speed)) * (0 - value(box, M::speed)) + 0) <= kRecoilEndSpeed) end();
}

void apply_electric_tint(GameFrame& f) {
  const double level = value(player_arm(f), alt::PlayerArm::overdrive);
  if (level < kOverdriveBurst || level >= kOverdriveCeiling) return;
  Sprite& t = tavik(f);
  value(t, T::tinttype) = 1;
  const bool electrifying = story_has(f, HT_SLOT(), story_flag::electrifying);
  value(t, T::tintspeed) = electrifying ? kElectrifiedPulseSpeed : kPulseSpeed;
  value(t, T::tintdivide) = electrifying ? kElectrifiedPulseDivide : kPulseDivide;
}

void update_tint_factor(GameFrame& f) {
  Sprite& t = tavik(f);
  const double divide = value(t, T::tintdivide);
  if (divide == 0) return;  // a pulse without a strength divisor has no strength to show
  const float s = static_cast<float>(sin_deg(value(t, T::tintsine)));
  const float factor = (s * 50.0f + 50.0f) / static_cast<float>(divide) / 100.0f;
  set_shader_value(t, kReplaceFactorKey, factor);
  set_shader_value(player_arm(f), kTintFactorKey, factor);
  set_shader_value(player_body(f), kTintFactorKey, factor);
}
