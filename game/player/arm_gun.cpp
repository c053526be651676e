// The arm gun: the shoot control becomes shots. A press fires at once or queues the shot while
// the gun cools down; a hold charges the gun, flashing the arm, the body and the sprite, and a
// release with the charge ready fires a charged shot; bombs are thrown on release. The aim follows
// the facing and the up and down controls in steps of 45 degrees, or turns to the nearest visible
// enemy within reach. Then the shots in flight run (player_shots.cpp).

#include <cmath>

#include "game/kit/function_groups.h"
#include "game/objects/factories.h"
#include "game/player/movement_box.h"
#include "game/player/player.h"
#include "game/player/player_shots.h"
#include "game/player/sprite_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;
namespace A = alt::PlayerArm;
namespace C = alt::ControlState;
namespace T = alt::Tavik;

// Bullet types (PlayerArm `bullet_type`): the selected type is the new shot's kind.
constexpr double kNoBullet = 0;
constexpr double kStandardBullet = player_shot_kind::standard_shot;
constexpr double kBombBullet = player_shot_kind::bomb;
constexpr double kUsurperBullet = player_shot_kind::usurper_shot;
// The charge clock on a charged release, until the shot is made.
constexpr double kChargedRelease = -1;
// A press counts as new until its hold time reaches the consumed mark.
constexpr double kNewPressBelow = kPressConsumed;
// The charge starts after half a second of holding; from 3/4 s on it can be ready.
constexpr double kChargeStartHold = 30;
constexpr double kChargeReadyHold = 45;
// The charge clock's flashing: orange below 3, yellow below 6, white below 10; ready at 9; it wraps
// at 20 until the hold reaches 45.
constexpr double kOrangeUntil = 3, kYellowUntil = 6, kWhiteUntil = 10;
constexpr double kReadyAt = 9;
constexpr double kChargeWrap = 20;
// `shooting` at a shot: the shooting pose lasts 40 units; crouching runs it down 50 more per second.
constexpr double kShootingPose = 40;
constexpr double kCrouchPoseExtraPerSecond = 50;
// No ground pound for 20 units after a charged release.
constexpr double kNoGroundPoundAfterCharge = 20;
// At full overdrive a rail ride blocks the gun while a struck rail shows it.
constexpr double kRailStruck = 1;
// The muzzle: 48 pixels along the aim from 68 above the feet (60 for a bomb); 48 lower crouching.
constexpr double kMuzzleReach = 48;
constexpr double kMuzzleAboveFeet = 68;
constexpr double kCrouchDrop = 48;
// The aim point of an enemy is its middle; the nearest counts from 48 above the feet.
constexpr double kNearestFromAboveFeet = 48;
// Auto-aim keeps enemies within 45 degrees of the aim.
constexpr float kAutoAimCone = 45;
// Cooling rates (heat per second) by bullet type, and what each fast-fire or fast-cool item adds.
constexpr double kShotCooling = 300, kShotCoolingPerItem = 250;
constexpr double kBombCooling = 900, kBombCoolingPerItem = 390;
constexpr double kUsurperCooling = 400;
// Sounds: the charge starting, the overheated click.
constexpr SoundCue kChargeSound{sound_id::blip, 2, -6};
constexpr SoundCue kClickSound{sound_id::gun_click, 1, -4};
// The charge and heat colours.
constexpr uint8_t kWhite[3] = {255, 255, 255};
constexpr uint8_t kOrange[3] = {255, 104, 32};
constexpr uint8_t kYellow[3] = {255, 255, 0};
constexpr uint8_t kRed[3] = {255, 0, 0};

struct ArmGunState {
  PassMemo charge_sound;
};

double& arm_value(GameFrame& f, alt::ValueSlot slot) { return value(player_arm(f), slot); }
double box_value(GameFrame& f, alt::ValueSlot slot) { return value(movement_box(f), slot); }
double& control(GameFrame& f, alt::ValueSlot slot) { return value(control_state(f), slot); }
double& shoot_hold(GameFrame& f) { return control(f, C::Play::hold_shoot); }
double bullet(GameFrame& f) { return arm_value(f, A::bullet_type); }
bool overheated(GameFrame& f) { return arm_value(f, A::overheated) != 0; }
bool fire_requested(GameFrame& f) { return arm_value(f, A::fire_now) >= 1; }
bool crouching(GameFrame& f) { return box_value(f, M::movestate) == movestate::crouch; }
bool protagonist_on_land(GameFrame& f) {
  return box_value(f, M::character) == player_character::protagonist && box_value(f, M::water) == 0;
}

void tint(FrameObject& o, const uint8_t (&rgb)[3]) { tint_keeping_alpha(o, rgb[0], rgb[1], rgb[2]); }

// The sprite and then the body take the arm's colour.
void copy_arm_colour(GameFrame& f) {
  const Color& c = player_arm(f).color;
  tint_keeping_alpha(tavik(f), c.r, c.g, c.b);
  tint_keeping_alpha(player_body(f), c.r, c.g, c.b);
}

void whiten_charge_colours(GameFrame& f) {
  tint(player_arm(f), kWhite);
  copy_arm_colour(f);
}

bool new_press(GameFrame& f) {
  const double hold = shoot_hold(f);
  return hold >= frame_units() && hold < kNewPressBelow;
}

// Whether the protagonist is free to fire (or hangs from a rail).
bool test_can_fire(GameFrame& f) {
  const double move1 = box_value(f, M::move1);
  return (move1 == special_state::normal && box_value(f, M::stop) == 0) || move1 == special_state::wrench_hang;
}

void read_fire_input(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  double& cooldown = arm_value(f, A::fire_cooldown);
  double& queued = arm_value(f, A::queued_shot);
  double& released = control(f, C::button_40_released);
  // 1. A press during the cooldown is queued.
  if (new_press(f) && cooldown > 0 && bullet(f) != kBombBullet) {
    queued = 1;
    shoot_hold(f) = kPressConsumed;
  }
  // 2. A press made during a hit stop.
  if (scene != nullptr && scene->has_cached(HT_SLOT(), "killshoot")) {
    scene->remove("killshoot");
    if (bullet(f) != kNoBullet) {
      shoot_hold(f) = kPressConsumed;
      queued = 1;
    }
  }
  // 3. The queued shot once the gun has cooled down.
  if (cooldown <= 0 && queued == 1 && bullet(f) != kBombBullet) {
    arm_value(f, A::fire_now) = 1;
    released = 0;
    queued = 0;
  }
  // 4. A bomb is thrown when the control is let go.
  if (released == 1 && bullet(f) == kBombBullet) {
    arm_value(f, A::fire_now) = 1;
    released = 0;
  }
  // 5. The roulette's bombs throw themselves.
  constexpr double kRouletteAutoBombs = 3;
  if (roulette_type_is(f, kRouletteAutoBombs) && !overheated(f) && bullet(f) == kBombBullet) {
    arm_value(f, A::fire_now) = 1;
    released = 0;
  }
  // 6. A press with the gun ready fires at once.
  if (new_press(f) && cooldown <= 0 && bullet(f) != kBombBullet) {
    arm_value(f, A::fire_now) = 1;
    shoot_hold(f) = kPressConsumed;
    released = 0;
  }
}

void fire_charged_crouching(GameFrame& f) {
  if (overlaps_solid(f, movement_box(f))) return;
  if (shoot_hold(f) != 0 || bullet(f) == kNoBullet || control(f, C::charge_ready) != 1) return;
  if (arm_value(f, A::fire_cooldown) > 0 || !crouching(f) || box_value(f, M::move1) != special_state::normal || box_value(f, M::stop) != 0) {
    return;
  }
  arm_value(f, A::fire_now) = 1;
  arm_value(f, A::charge_clock) = kChargedRelease;
  whiten_charge_colours(f);
  control(f, C::charge_ready) = 0;
  value(tavik(f), T::autoaim) = 0;
}

void set_gun_cooling_rate(GameFrame& f) {
  double& rate = arm_value(f, A::cool_rate);
  if (bullet(f) == kStandardBullet) {
    rate = kShotCooling + kShotCoolingPerItem * stack_item_count(f, stack_slot_item::fast_fire);
  }
  if (bullet(f) == kBombBullet) {
    rate = kBombCooling + kBombCoolingPerItem * stack_item_count(f, stack_slot_item::fast_cool_bomb);
  }
  if (bullet(f) == kUsurperBullet) rate = kUsurperCooling;
}

void cancel_fire_requests(GameFrame& f) {
  if (arm_value(f, A::fire_now) >= 1) arm_value(f, A::fire_now) = 0;
  if (arm_value(f, A::queued_shot) >= 1) arm_value(f, A::queued_shot) = 0;
}

void clear_charge_ready(GameFrame& f) {
  if (control(f, C::charge_ready) == 1) control(f, C::charge_ready) = 0;
}

void play_charge_sound_once(GameFrame& f) {
  if (!f.state<ArmGunState>().charge_sound.starts_run(f.frame_counter)) return;
  play_cue(f, kChargeSound, movement_box(f).exact_x);
}

void charge_arm_gun(GameFrame& f) {
  const double hold = shoot_hold(f);
  double& clock = arm_value(f, A::charge_clock);
  Sprite& arm = player_arm(f);
  if (hold < kChargeReadyHold) {
    if (Hashtable* scene = f.scene_variables()) scene->set_double_if_absent_cached(HT_SLOT(), "halfchub", 0);
  }
  if (!overheated(f) && clock >= 0 && clock < kOrangeUntil) {
    tint(arm, kOrange);
    play_charge_sound_once(f);
  }
  if (!overheated(f) && clock >= kOrangeUntil && clock < kYellowUntil) tint(arm, kYellow);
  if (clock >= kYellowUntil && clock < kWhiteUntil) tint(arm, kWhite);
  if (clock >= 0 && clock < kWhiteUntil) copy_arm_colour(f);
  if (clock >= kReadyAt && hold >= kChargeReadyHold) {
    clock = 0;
    control(f, C::charge_ready) = 1;
  }
  if (clock >= kChargeWrap) clock = 0;
}

// The aim by the controls, facing right or left: (arm direction, aim angle before it is turned
// round). Later rows win.

struct AimRow {
  double arm_direction, aim;
};
struct FacingAims {
  AimRow back, up, up_diagonal, down, down_diagonal, crouch;
};
constexpr FacingAims kFacingRight{{0, 180}, {89, 90}, {45, 135}, {271, -90}, {315, -135}, {0, 180}};
constexpr FacingAims kFacingLeft{{180, 0}, {91, 90}, {135, 45}, {269, -90}, {225, -45}, {0, 0}};

void aim_by_controls(GameFrame& f, const FacingAims& aims, double forward) {
  Sprite& arm = player_arm(f);
  const double horizontal = control(f, C::hold_horizontal) * forward;
  const double vertical = control(f, C::hold_vertical);
  const bool diagonal_allowed =
      horizontal > 0 && bullet(f) != kStandardBullet && arm_value(f, A::charge_clock) != kChargedRelease;
  auto take = [&](const AimRow& row) {
    arm.set_direction(static_cast<float>(row.arm_direction));
    arm_value(f, A::aim_angle) = row.aim;
  };
  take(aims.back);
  if (vertical < 0) take(aims.up);
  if (vertical < 0 && diagonal_allowed) take(aims.up_diagonal);
  if (vertical > 0) take(aims.down);
  if (vertical > 0 && diagonal_allowed) take(aims.down_diagonal);
  if (crouching(f)) take(aims.crouch);
}

void aim_arm_right(GameFrame& f) { aim_by_controls(f, kFacingRight, 1); }
void aim_arm_left(GameFrame& f) { aim_by_controls(f, kFacingLeft, -1); }

// The aim point of an enemy: its middle, half its height along its display angle + 270.
struct AimPoint {
  double x, y;
};
AimPoint aim_point(Sprite& npc) {
  const double half = npc.get_height() / 2;
  const double a = static_cast<double>(npc.get_angle()) + 270;
  return {npc.exact_x + half * cos_deg(a), npc.exact_y + half * sin_deg(a)};
}

// Turns the aim to the nearest visible enemy within reach and within the cone; true when it did.
bool auto_aim(GameFrame& f) {
  Sprite& box = movement_box(f);
  const double aim = arm_value(f, A::aim_angle);
  const double reach = arm_value(f, A::autoaim_reach);
  const double bx = box.exact_x, by = box.exact_y;
  Sprite* nearest = nullptr;
  double best = 0;
  for_each_instance(f, type_id::NPC, [&](FrameObject& o) {
    if (value(o, alt::NPC::seeme) != 1 || !(value(o, alt::NPC::health) > 0)) return;
    Sprite& npc = sprite_of(o);
    const AimPoint p = aim_point(npc);
    const double rx = p.x - bx, ry = p.y - (by - kMuzzleAboveFeet);
    if (!(std::sqrt(rx * rx + ry * ry) <= reach)) return;
    const double dy = trunc_i32(by - kMuzzleAboveFeet) - trunc_i32(p.y);
    const double dx = trunc_i32(bx) - trunc_i32(p.x);
    const float towards_us = static_cast<float>(std::atan2(dy, dx) * kDegreesPerRadian);
    if (!(angle_between(static_cast<float>(aim), towards_us) <= kAutoAimCone)) return;
    const double nx = npc.exact_x - bx, ny = npc.exact_y - (by - kNearestFromAboveFeet);
    const double d2 = nx * nx + ny * ny;
    if (nearest == nullptr || d2 < best) {
      nearest = &npc;
      best = d2;
    }
  });
  if (nearest == nullptr || crouching(f)) return false;
  const AimPoint p = aim_point(*nearest);
  const double dy = trunc_i32(by - kMuzzleAboveFeet + arm_value(f, A::arm_extra_y)) - trunc_i32(p.y);
  const double dx = trunc_i32(bx) - trunc_i32(p.x);
  const double turned = std::atan2(dy, dx) * kDegreesPerRadian;
  player_arm(f).set_direction(static_cast<float>(360 - turned - 180));
  arm_value(f, A::aim_angle) = turned - 180;
  return true;
}

// A shot id that no live shot carries: the story flags take 1000 off the counter from time to
// time, and a missile can outlive a thousand shots. A shot destroyed earlier in the pass is gone at
// the pass's end, so its id is free.
double next_shot_id(GameFrame& f) {
  double& counter = global_number(f, global_value::player_shot_counter);
  const InstanceList& shots = f.instances(type_id::PlayerShot);
  for (int tries = 0; tries <= shots.size(); ++tries) {
    counter += 1;
    bool taken = false;
    for (int i = 0; i < shots.size() && !taken; ++i) {
      const FrameObject& s = *shots.instance(i);
      taken = !s.is_destroyed() && value(s, alt::PlayerShot::shot_id) == counter;
    }
    if (!taken) break;
  }
  return counter;
}

void fire_arm_gun(GameFrame& f) {
  Sprite& box = movement_box(f);
  // 1. An overheated gun only clicks.
  if (overheated(f)) play_cue(f, kClickSound, box.exact_x);
  // 2-4. The aim.
  if (box_value(f, M::direction) == 1) aim_arm_right(f);
  if (box_value(f, M::direction) == -1) aim_arm_left(f);
  double turned = 0;
  if (global_number(f, global_value::auto_aim_block) == 0 && value(tavik(f), T::autoaim) == 1 && auto_aim(f)) {
    turned = 1;
  }
  if (turned == 0) arm_value(f, A::aim_angle) -= 180;
  // 5-6. The shot.
  const double drop = crouching(f) ? kCrouchDrop : 0;
  if (!overheated(f)) {
    const double a = arm_value(f, A::aim_angle);
    const double x = box.exact_x + kMuzzleReach * cos_deg(a);
    const double y = box.exact_y - kMuzzleAboveFeet + kMuzzleReach * sin_deg(a) + arm_value(f, A::arm_extra_y) + drop;
    Sprite* shot = create_object_as<Sprite>(type_id::PlayerShot, trunc_i32(x), trunc_i32(y));
    f.create_object(shot, level_layer::collisions);
    value(*shot, alt::PlayerShot::shot_id) = next_shot_id(f);
    shot->set_angle(static_cast<float>(a));
    value(*shot, alt::PlayerShot::kind) = bullet(f);
    setup_player_shot(f, *shot);
  }
  // 7-8.
  value(tavik(f), T::autoaim) = 1;
  if (arm_value(f, A::charge_clock) == kChargedRelease) arm_value(f, A::charge_clock) = 0;
}

}  // namespace

void run_arm_gun_group(GameFrame& f) {
  Sprite& t = tavik(f);
  Hashtable* scene = f.scene_variables();
  auto scene_has_key = [&](HashtableSlot slot, LiteralKey key) { return scene != nullptr && scene->has_cached(slot, key); };
  double counter = 0;

  // 1-4.
  value(t, T::autoaim) = bullet(f) == kStandardBullet ? 1 : 0;
  if (arm_value(f, A::fire_cooldown) > 0) arm_value(f, A::fire_cooldown) -= frame_units();
  if (arm_value(f, A::fire_now) >= 1) arm_value(f, A::fire_now) = 0;
  if (box_value(f, M::cutscene) == 1) {
    arm_value(f, A::fire_now) = 0;
    arm_value(f, A::queued_shot) = 0;
    if (scene != nullptr) scene->remove("killshoot");
  }
  // 5-9. Presses.
  counter = 0;
  if (protagonist_on_land(f) && bullet(f) != kNoBullet && test_can_fire(f)) counter = 1;
  const double move1 = box_value(f, M::move1);
  if (move1 != special_state::normal && move1 != special_state::wrench_hang) arm_value(f, A::queued_shot) = 0;
  if (bullet(f) != kStandardBullet && bullet(f) != kUsurperBullet) arm_value(f, A::queued_shot) = 0;
  if (scene_has_key(HT_SLOT(), "killshoot")) counter = 1;
  if (counter == 1 && !scene_has_key(HT_SLOT(), "lock_press")) read_fire_input(f);
  // 10-11. The charged release.
  counter = 0;
  if (protagonist_on_land(f) && shoot_hold(f) == 0 && bullet(f) != kNoBullet && control(f, C::charge_ready) == 1 &&
      !crouching(f) && test_can_fire(f)) {
    counter = 1;
  }
  if (counter == 1 && !scene_has_key(HT_SLOT(), "lock_press")) {
    arm_value(f, A::fire_now) = 1;
    arm_value(f, A::charge_clock) = kChargedRelease;
    arm_value(f, A::charged_release_air) = 1;
    whiten_charge_colours(f);
    control(f, C::charge_ready) = 0;
    value(t, T::autoaim) = 0;
    if (scene != nullptr) scene->set_double_if_absent_cached(HT_SLOT(), "nogroundpound", kNoGroundPoundAfterCharge);
  }
  // 12-16.
  if (arm_value(f, A::charged_release_air) == 1 && box_value(f, M::air) == air_state::grounded) arm_value(f, A::charged_release_air) = 0;
  if (crouching(f) && protagonist_on_land(f)) fire_charged_crouching(f);
  if (!overheated(f)) set_gun_cooling_rate(f);
  if (overheated(f)) {
    for_each_instance(f, type_id::HudPiece, [](FrameObject& p) {
      if (value(p, alt::HudPiece::kind) == hud_piece_kind::menu_sprite_6) tint(p, kRed);
    });
  }
  if (box_value(f, M::cutscene) == 1) cancel_fire_requests(f);
  // 17. Riding a rail at full overdrive, a struck rail holds the gun.
  if (fire_requested(f) && box_value(f, M::move1) == special_state::wrench_hang && arm_value(f, A::overdrive) >= kOverdriveFull &&
      count_where(f, type_id::Gadget, SelectionStart::select_all, [](FrameObject& g) {
        return value(g, alt::Gadget::kind) == gadget_kind::polarity_bar && value(g, alt::Gadget::value11) == kRailStruck;
      }) > 0) {
    arm_value(f, A::fire_now) = 0;
  }
  // 18. Fire.
  if (protagonist_on_land(f) && fire_requested(f)) {
    value(t, T::shooting) = kShootingPose;
    player_arm(f).move_in_front(player_body(f));
    fire_arm_gun(f);
  }
  // 19-21. A dropped charge, and the charge.
  if (box_value(f, M::character) == player_character::protagonist && shoot_hold(f) < kChargeStartHold) {
    if (arm_value(f, A::charge_clock) > 0) {
      arm_value(f, A::charge_clock) = 0;
      whiten_charge_colours(f);
      clear_charge_ready(f);
    }
  }
  if (scene_has_key(HT_SLOT(), "halfchub") && shoot_hold(f) < kChargeStartHold) scene->remove("halfchub");
  if (box_value(f, M::cutscene) != 1 && box_value(f, M::move1) != special_state::read_sign &&
      box_value(f, M::character) == player_character::protagonist && bullet(f) != kNoBullet &&
      shoot_hold(f) >= kChargeStartHold) {
    arm_value(f, A::charge_clock) += frame_units();
    charge_arm_gun(f);
  }
  // 22-23. The shots in flight; the shooting pose runs down.
  if (f.instances(type_id::PlayerShot).size() > 0) run_player_shots_group(f);
  if (value(t, T::shooting) > 0) {
    value(t, T::shooting) -= frame_units();
    if (crouching(f)) value(t, T::shooting) -= dt() * kCrouchPoseExtraPerSecond;
  }
}
