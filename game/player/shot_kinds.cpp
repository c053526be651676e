// The shot kinds of the arm gun: what a new shot of each kind is given (speed, life, range,
// animation, sounds, recoil, heat, cooldown), the turn towards a shot magnet, the bomb thrown as an
// explosive NPC, and the muzzle effects of each kind (light ring, puffs, flash).

#include <cmath>

#include "game/objects/factories.h"
#include "game/player/player.h"
#include "game/player/player_shots.h"
#include "game/player/sprite_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;
namespace A = alt::PlayerArm;
namespace S = alt::PlayerShot;
namespace E = alt::Effects;

// The arm's charge clock holds this value when the shot being set up is a charged release.
// setup_player_shot compares it exactly and then negates the kind, so bullet 2 becomes kind -2,
// the missile.
constexpr double kChargedRelease = -1;
// Heat: every charged kind and the bomb overheat the gun at once; a usurper shot adds 300.
constexpr double kOverheatingShot = 1001;
constexpr double kUsurperHeat = 300;
// The standard shot: 847 px/s, 300 units of life, 324 pixels of range; cooldown 8, 1.5 less per
// fast-fire item. The usurper shot: 1100 px/s for 25 units, cooldown 16.
constexpr double kStandardSpeed = 847, kStandardLife = 300, kStandardRange = 324;
// The item count comes from the stack slots, so two fast-fire items give 8 - 2 x 1.5 = 5.
constexpr double kStandardCooldown = 8, kCooldownPerFastFireItem = 1.5;
constexpr double kUsurperSpeed = 1100, kUsurperLife = 25, kUsurperCooldown = 16;
constexpr double kChargedSpeed = 600, kChargedLife = 15;
constexpr double kMissileSpeed = 1000, kMissileLife = 9999;
constexpr double kRayLife = 1500;
// Y grows downward, so the raise is subtracted from the shot's y.
constexpr double kRayRaise = 4;
constexpr double kRayCoolingRate = 500;
// The missile's cooling: 300, 100 more per fast-cool item.
constexpr double kMissileCooling = 300, kMissileCoolingPerItem = 100;
// The wrench waits 10 units after a charged shot.
constexpr double kWrenchWaitAfterCharge = 10;
// The muzzle: 48 pixels along the aim from 68 above the feet (a bomb from 60), 48 lower crouching.
constexpr double kMuzzleReach = 48;
constexpr double kMuzzleAboveFeet = 68;
constexpr double kBombAboveFeet = 60;
constexpr double kCrouchDrop = 48;
// The bomb: thrown at 600 px/s (900 far), rising by 900 x sin (1350 far) less 40.
constexpr double kBombSpeed = 600, kBombRise = 900;
// Both far values are one and a half times the usual ones, but the lift stays 40 in either case.
// Aimed straight up (270 degrees) the vertical speed is -900 - 40 = -940, or -1350 - 40 = -1390
// when thrown far; negative is upward.
constexpr double kFarBombSpeed = 900, kFarBombRise = 1350;
constexpr double kBombLift = 40;
constexpr double kThrownByProtagonist = 2;
// Roulette type 8: every shot overheats the gun.
constexpr double kRouletteOverheat = 8;
// The flashes.
constexpr double kMuzzleFlashOpacity = 125;
constexpr double kSharpFlashFade = 1500, kBombFlashFade = 750;
constexpr int kSmallFlash = 1, kBigFlash = 12;
// The light ring scales of the small and the charged kinds.
constexpr double kSmallRing = 0.5, kBigRing = 3;
// The missile's aura: 0.8 of a ring's width, 60 % opaque.
constexpr float kAuraWidth = 0.8f;
constexpr uint8_t kAuraAlpha = 153;
// The aura's movedir holds its missile's shot_id plus this base instead of a heading, so shot 7 is
// stored as 10007.
constexpr double kAuraLinkBase = 10000;
// The blue smoke's colour.
constexpr uint8_t kBlueSmoke[3] = {14, 198, 254};

// Sounds of each kind.
constexpr SoundCue kShotSound{sound_id::shot, 1, -4};
constexpr SoundCue kUsurperSound{sound_id::usurper, 1, -6};
constexpr SoundCue kBombThrowSound{sound_id::launch, 1.2, -3};
constexpr SoundCue kChargedShotSound{sound_id::shot, 0.5, 0};
constexpr SoundCue kRecoilSound{sound_id::recoil, 0.9, -3};
constexpr SoundCue kMissileLaunchSound{sound_id::launch, 0.75, 0};
constexpr SoundCue kElectrifySound{sound_id::electric, 2, -3};
constexpr SoundCue kRayLowSound{sound_id::usurper, 0.7, -6};
constexpr SoundCue kRayHighSound{sound_id::usurper, 1.6, -6};
constexpr SoundCue kRayRecoilSound{sound_id::recoil, 0.8, -4};
// Returns a reference into the arm's own values, so assigning or adding to the result changes the
// arm itself.
double& arm_value(GameFrame& f, alt::ValueSlot slot) { return value(player_arm(f), slot); }
// Added to y, which grows downward, so a crouch lowers the point by 48. It is read from the
// movement box at each call and is not stored.
double crouch_drop(GameFrame& f) { return value(movement_box(f), M::movestate) == movestate::crouch ? kCrouchDrop : 0; }
// Without a story table this gives 0, which the callers treat as a lit place: no light ring and no
// missile aura.
double subtractive(GameFrame& f) {
  Hashtable* story = f.story_flags();
  return story != nullptr ? story->get_number_cached(HT_SLOT(), story_flag::subtractive) : 0;
}
// The wait is set only when the key is absent, so a wait that is already in the scene keeps its
// value. Without a scene table nothing happens.
void hold_wrench_back(GameFrame& f) {
  if (Hashtable* scene = f.scene_variables()) {
    scene->set_double_if_absent_cached(HT_SLOT(), "lockwrench_away", kWrenchWaitAfterCharge);
  }
}
void sound_at_box(GameFrame& f, const SoundCue& cue) { play_cue(f, cue, movement_box(f).exact_x); }

// The muzzle point for the aim at this moment.
struct Point {
  double x, y;
};
// Worked out afresh at each call from the arm's aim angle, so a change of aim moves the effects
// made after it. With the box at (400, 500), standing, and no arm_extra_y, aim 0 gives (448, 432)
// and aim 270 gives (400, 384).
Point muzzle(GameFrame& f, double above_feet = kMuzzleAboveFeet) {
  const Sprite& box = movement_box(f);
  const double a = arm_value(f, A::aim_angle);
  return {box.exact_x + kMuzzleReach * cos_deg(a),
          box.exact_y - above_feet + kMuzzleReach * sin_deg(a) + arm_value(f, A::arm_extra_y) + crouch_drop(f)};
}

// The nearest shot magnet (Effects kind 40) whose reach covers the shot, if any.
Sprite* magnet_in_reach(GameFrame& f, const Sprite& shot) {
  // Squared distances are enough to find the nearest, so the root is taken once at the end. On a
  // tie the magnet met first stays, because the comparison is strict.
  Sprite* nearest = nullptr;
  double best = 0;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, E::type) != effect_kind::charge_field) return;
    const double dx = e.exact_x - shot.exact_x, dy = e.exact_y - shot.exact_y;
    const double d2 = dx * dx + dy * dy;
    if (nearest == nullptr || d2 < best) {
      nearest = &sprite_of(e);
      best = d2;
    }
  });
  // The reach is the magnet's variable5, and only the nearest magnet is tested against it: if that
  // one falls short the result is null, even if a farther one has a longer reach. A magnet 30
  // across and 40 down is 50 away, so a reach of 50 still catches the shot.
  if (nearest == nullptr || !(value(*nearest, E::variable5) >= std::sqrt(best))) return nullptr;
  return nearest;
}

// Both points are cut to whole pixels before they are subtracted, so the angle follows the pixel
// grid. The result lies between -180 and 180, with negative angles pointing up: a target 100 right
// and 100 up gives -45. Two points on the same pixel give 0.
double degrees_between_pixels(double from_x, double from_y, double to_x, double to_y) {
  return std::atan2(static_cast<double>(trunc_i32(to_y) - trunc_i32(from_y)),
                    static_cast<double>(trunc_i32(to_x) - trunc_i32(from_x))) *
         kDegreesPerRadian;
}

// Works on two angles: the shot is snapped to a right angle, while the arm's aim is turned to the
// magnet itself. It must run before the muzzle effects, since muzzle() and puff() read the arm's
// aim.
void aim_charged_shot_at_magnet(GameFrame& f, Sprite& shot) {
  Sprite* magnet = magnet_in_reach(f, shot);
  if (magnet == nullptr) return;
  // Rounds to the nearest multiple of 90, with halves going up: 130 / 90 + 0.5 = 1.94 gives 90,
  // while 135 / 90 + 0.5 = 2 gives 180.
  shot.set_angle(static_cast<float>(std::floor(shot.get_angle() / 90 + 0.5) * 90));
  const Sprite& box = movement_box(f);
  constexpr double kChestAboveFeet = 56;
  // The aim is measured from 56 above the feet of the movement box, not from the shot, so it can
  // differ from the angle the shot was given before it was snapped.
  arm_value(f, A::aim_angle) =
      degrees_between_pixels(box.exact_x, box.exact_y - kChestAboveFeet, magnet->exact_x, magnet->exact_y);
}

// --- muzzle effects ---

// One puff of the muzzle: an animation flying out along the aim within a cone.
struct Puff {
  const char* animation;
  int layer;
  // The speed is the base plus a random part of up to the spread, and the heading strays up to
  // half_cone degrees to either side of the aim. kBigBlast therefore flies at 250 to 550 within 67
  // degrees each way.
  int base_speed, speed_spread, half_cone;
};
constexpr Puff kSmoke{"Smoke 1", level_layer::collisions, 100, 100, 45};
constexpr Puff kSmoke2{"Smoke 2", level_layer::back, 200, 200, 45};
constexpr Puff kBlast{"Explosion 1", level_layer::back, 200, 200, 45};
constexpr Puff kBluePuff{"Blue Puff", level_layer::collisions, 100, 100, 45};
constexpr Puff kBigBlast{"Explosion 2", level_layer::collisions, 250, 300, 67};
constexpr Puff kBlueSmokePuff{"Smoke 2", level_layer::sprites, 250, 300, 67};

// The new effect is returned so that the caller can change it further, as the ray does with its
// smoke.
Sprite& puff(GameFrame& f, const Puff& p) {
  const Point at = muzzle(f);
  Sprite& e = new_sprite(f, type_id::Effects, at.x, at.y, p.layer);
  e.set_animation(p.animation);
  e.restart_animation();
  value(e, E::movespeed) = p.base_speed + random_int(p.speed_spread + 1);
  // The half cone is taken off first and a draw over the whole cone is added, which centres the
  // spread on the aim.
  value(e, E::movedir) = arm_value(f, A::aim_angle) - p.half_cone + random_int(2 * p.half_cone + 1);
  return e;
}
void puffs(GameFrame& f, const Puff& p, int n) {
  for (int i = 0; i < n; ++i) puff(f, p);
}

// Shows one forced frame, which also decides the size of the flash: kSmallFlash or kBigFlash. The
// fade value goes into subopacity beside the starting opacity of 125.
Sprite& flash(GameFrame& f, int frame, int layer, double fade) {
  const Point at = muzzle(f);
  Sprite& e = new_sprite(f, type_id::Effects, at.x, at.y, layer);
  e.force_frame(frame);
  value(e, E::opacity) = kMuzzleFlashOpacity;
  value(e, E::subopacity) = fade;
  return e;
}

// The light ring of dark places, on the middle of the shot's collision box.
void light_ring(GameFrame& f, const FrameObject& shot, double scale) {
  // Written as a negated comparison so that zero, and a story without the flag, end here before
  // anything is spawned.
  if (!(subtractive(f) > 0)) return;
  const double x = (shot.get_box_edge(BoxEdge::left) + shot.get_box_edge(BoxEdge::right)) * 0.5;
  // The crouch drop is added here too, because the ring is placed from the shot's own box and not
  // from muzzle().
  const double y = (shot.get_box_edge(BoxEdge::top) + shot.get_box_edge(BoxEdge::bottom)) * 0.5 + crouch_drop(f);
  numbers_call(f, spawn_subtractive_effect, {}, {x, y, scale}, 3);
}

void muzzle_effects_standard(GameFrame& f, Sprite& shot) {
  light_ring(f, shot, kSmallRing);
  puffs(f, kSmoke, 2);
  flash(f, kSmallFlash, level_layer::collisions, kSharpFlashFade);
}

void throw_bomb_effects(GameFrame& f, Sprite& bomb, Sprite& shot) {
  Hashtable* scene = f.scene_variables();
  // Only the presence of the key counts, so a stored 0 also makes the throw a far one. The three
  // values below then replace those that throw_bomb has just written.
  if (scene != nullptr && scene->has_cached(HT_SLOT(), "halfchub")) {
    const double a = arm_value(f, A::aim_angle);
    value(bomb, alt::NPC::maxspeed) = kFarBombSpeed;
    value(bomb, alt::NPC::speed) = kFarBombSpeed * cos_deg(a);
    value(bomb, alt::NPC::speed2) = kFarBombRise * sin_deg(a) - kBombLift;
  }
  light_ring(f, shot, kSmallRing);
  // The muzzle is 48 pixels out from the body and can lie inside a wall the protagonist stands
  // against. The bomb is then moved back to the box's own x at the same height, while the puffs
  // and the flash still start at the muzzle.
  if (overlaps_solid(f, bomb)) {
    const Sprite& box = movement_box(f);
    bomb.set_position(box.exact_x, box.exact_y - kBombAboveFeet + arm_value(f, A::arm_extra_y) + crouch_drop(f));
  }
  puffs(f, kSmoke2, 2);
  puffs(f, kBlast, 2);
  flash(f, kSmallFlash, level_layer::collisions, kBombFlashFade);
}

void muzzle_effects_usurper(GameFrame& f, Sprite& shot) {
  light_ring(f, shot, kSmallRing);
  puffs(f, kBluePuff, 2);
  flash(f, kSmallFlash, level_layer::collisions, kSharpFlashFade);
}

void muzzle_effects_charged(GameFrame& f, Sprite& shot) {
  light_ring(f, shot, kBigRing);
  puffs(f, kBigBlast, 5);
  flash(f, kBigFlash, level_layer::collisions, kSharpFlashFade);
}

// The aura is made at the parked x, away from the missile, and carries the shot's id in movedir as
// its link. The missile must therefore have its shot_id before this runs.
void spawn_missile_aura(GameFrame& f, Sprite& missile) {
  if (!(subtractive(f) > 0)) return;
  Sprite& aura = new_sprite(f, type_id::Effects, kParkedX, 0, level_layer::subtractive);
  value(aura, E::type) = effect_kind::halo;
  aura.set_animation("Subtractive");
  aura.force_frame(1);
  value(aura, E::movedir) = value(missile, S::shot_id) + kAuraLinkBase;
  const float width = static_cast<float>(aura.get_width()) * kAuraWidth;
  aura.set_width(width);
  // The height follows from the new width and the image's proportions: an image of 200 by 100 at a
  // width of 160 gets a height of 80. An image without width gives 0 instead of a division by
  // zero.
  const float height = aura.image_width() > 0
                           ? width * static_cast<float>(aura.image_height()) / static_cast<float>(aura.image_width())
                           : 0.0f;
  aura.set_height(height);
  value(aura, E::variable6) = aura.get_height();
  value(aura, E::variable) = 1;
  value(aura, E::variable8) = 1;
  aura.color.a = kAuraAlpha;
}

// Expects the missile's animation, frame and layer to be set already, because the quad check below
// may replace the frame. The cool rate is assigned, not added to, so repeated missiles don't pile
// it up; two fast-cool items give 300 + 200 = 500.
void muzzle_effects_missile(GameFrame& f, Sprite& missile) {
  arm_value(f, A::cool_rate) =
      kMissileCooling + kMissileCoolingPerItem * stack_item_count(f, stack_slot_item::fast_cool_bomb);
  light_ring(f, missile, kBigRing);
  Hashtable* story = f.story_flags();
  // Needs both the story flag, whose value does not matter, and a full overdrive. The missile is
  // marked even in a lit place, where spawn_missile_aura returns without making an aura.
  if (story != nullptr && story->has_cached(HT_SLOT(), story_flag::electrifying) && arm_value(f, A::overdrive) >= kOverdriveFull) {
    value(missile, S::Missile::electrified) = 1;
    play_cue(f, kElectrifySound, missile.exact_x);
    spawn_missile_aura(f, missile);
  }
  if (value(tavik(f), alt::Tavik::quadactive) >= 1) missile.force_frame(2);
  puffs(f, kBigBlast, 5);
  flash(f, kBigFlash, level_layer::collisions, kSharpFlashFade);
  missile.move_to_front();
}

void muzzle_effects_usurp_ray(GameFrame& f, Sprite& ray) {
  light_ring(f, ray, kBigRing);
  Sprite& e = flash(f, kBigFlash, level_layer::sprites, kSharpFlashFade);
  e.set_width(static_cast<float>(e.get_width() * 0.5));
  e.set_height(static_cast<float>(e.get_height() * 0.5));
  e.move_to_back();
  // The smoke is made puff by puff instead of through puffs(), because each one has to be tinted
  // and sent to the back.
  for (int i = 0; i < 5; ++i) {
    Sprite& p = puff(f, kBlueSmokePuff);
    tint_keeping_alpha(p, kBlueSmoke[0], kBlueSmoke[1], kBlueSmoke[2]);
    p.move_to_back();
  }
}

// --- the kinds ---

void throw_bomb(GameFrame& f, Sprite& shot) {
  // Turns the shot into an NPC: the bomb takes its start and speed from the muzzle and the aim,
  // and the shot object is destroyed. The shot's own speed, life and range are never filled in,
  // nor is a fire cooldown set.
  sound_at_box(f, kBombThrowSound);
  const Point at = muzzle(f, kBombAboveFeet);
  Sprite* bomb = create_object_as<Sprite>(type_id::NPC, trunc_i32(at.x), trunc_i32(at.y));
  f.create_object(bomb, level_layer::sprites);
  arm_value(f, A::heat) += kOverheatingShot;
  const double a = arm_value(f, A::aim_angle);
  value(*bomb, alt::NPC::type) = npc_kind::thrown_explosive;
  value(*bomb, alt::NPC::maxspeed) = kBombSpeed;
  // The aim is split into a horizontal and a vertical part with different strengths, 600 and 900,
  // so a slanted throw climbs more steeply than the arm points. At 315 degrees it leaves with
  // about 424 across and -636 - 40 = -676 upward.
  value(*bomb, alt::NPC::speed) = kBombSpeed * cos_deg(a);
  value(*bomb, alt::NPC::air) = air_state::rising;
  value(*bomb, alt::NPC::speed2) = kBombRise * sin_deg(a) - kBombLift;
  text(*bomb, alt::NPC::data) = "0,40,100,150";
  value(*bomb, alt::NPC::deathpause) = 0;
  value(*bomb, alt::NPC::drop) = 0;
  value(*bomb, alt::NPC::quads) = 0;
  value(*bomb, alt::NPC::variable) = kThrownByProtagonist;
  shot.destroy();
  throw_bomb_effects(f, *bomb, shot);
}

void play(Sprite& s, const char* animation) {
  s.set_animation(animation);
  s.restart_animation();
}

}  // namespace

// Called once for a new shot whose kind, position and angle are set, with the arm's aim and charge
// clock already in place. Kinds 1, 2 and 3 are the standard shot, the bomb and the usurper shot;
// negated they are the charged shot, the missile and the ray. The magnet and the sign come first
// because the blocks below depend on both.
void setup_player_shot(GameFrame& f, Sprite& shot) {
  double& kind = value(shot, S::kind);
  // 1. A shot magnet within reach turns the shot straight at it.
  if (Sprite* magnet = magnet_in_reach(f, shot)) {
    shot.set_angle(static_cast<float>(degrees_between_pixels(shot.exact_x, shot.exact_y, magnet->exact_x, magnet->exact_y)));
  }
  // 2. A charged release.
  if (arm_value(f, A::charge_clock) == kChargedRelease) {
    // The reference points into the shot, so the new sign stays with it. A second call while the
    // clock still reads -1 would turn the kind back.
    kind = -kind;
    // The shot hasn't moved since the turn above, so the same magnet is found again, and the snap
    // works on the angle towards it.
    aim_charged_shot_at_magnet(f, shot);
  }
  const double x = movement_box(f).exact_x;
  if (kind == player_shot_kind::standard_shot) {
    play_channel_sound_call(f, kShotSound.id, kShotSound.frequency, x, kShotSound.volume, sound_channel::shot);
    value(shot, S::speed) = kStandardSpeed;
    value(shot, S::life) = kStandardLife;
    value(shot, S::range_left) = kStandardRange;
    // The cooldown is assigned, not added to what was left. The standard shot adds no heat of its
    // own, so this wait is all that it puts on the arm.
    arm_value(f, A::fire_cooldown) =
        kStandardCooldown - kCooldownPerFastFireItem * stack_item_count(f, stack_slot_item::fast_fire);
    muzzle_effects_standard(f, shot);
  }
  if (kind == player_shot_kind::bomb) throw_bomb(f, shot);
  if (kind == player_shot_kind::usurper_shot) {
    play_channel_sound_call(f, kUsurperSound.id, kUsurperSound.frequency, x, kUsurperSound.volume, sound_channel::shot);
    play(shot, "Usurper");
    value(shot, S::speed) = kUsurperSpeed;
    value(shot, S::life) = kUsurperLife;
    arm_value(f, A::heat) += kUsurperHeat;
    arm_value(f, A::fire_cooldown) = kUsurperCooldown;
    muzzle_effects_usurper(f, shot);
  }
  // The charged kinds set no cooldown; what they leave on the arm is 1001 of heat, and they also
  // set the kickback and the wrench's wait.
  if (kind == player_shot_kind::charged_shot) {
    sound_at_box(f, kChargedShotSound);
    sound_at_box(f, kRecoilSound);
    value(shot, S::speed) = kChargedSpeed;
    value(shot, S::life) = kChargedLife;
    play(shot, "Charged");
    value(tavik(f), alt::Tavik::kickback) = 1;
    arm_value(f, A::heat) += kOverheatingShot;
    hold_wrench_back(f);
    muzzle_effects_charged(f, shot);
  }
  if (kind == player_shot_kind::missile) {
    sound_at_box(f, kMissileLaunchSound);
    sound_at_box(f, kRecoilSound);
    value(shot, S::speed) = kMissileSpeed;
    value(shot, S::life) = kMissileLife;
    shot.set_animation("Missile2");
    shot.force_frame(1);
    shot.set_layer(level_layer::sprites);
    value(tavik(f), alt::Tavik::kickback) = 1;
    // Heat is added to what the arm already has: a missile fired at 300 leaves 1301.
    arm_value(f, A::heat) += kOverheatingShot;
    hold_wrench_back(f);
    muzzle_effects_missile(f, shot);
  }
  if (kind == player_shot_kind::usurp_ray) {
    sound_at_box(f, kRayLowSound);
    sound_at_box(f, kRayHighSound);
    sound_at_box(f, kRayRecoilSound);
    value(shot, S::life) = kRayLife;
    shot.set_animation("Usurp Detect");
    shot.force_frame(2);
    // Raised before the muzzle effects run, so the light ring, which is centred on the ray's box,
    // moves up with it. The flash and the smoke come from muzzle() and don't.
    shot.set_y(shot.exact_y - kRayRaise);
    shot.set_visible(false);
    value(tavik(f), alt::Tavik::kickback) = 1;
    arm_value(f, A::heat) += kOverheatingShot;
    arm_value(f, A::cool_rate) = kRayCoolingRate;
    hold_wrench_back(f);
    muzzle_effects_usurp_ray(f, shot);
  }
  // Comes on top of the heat of the kind itself: a standard shot ends with 1001, a usurper shot
  // with 1301 and a charged one with 2002, counted from a cold gun.
  if (roulette_type_is(f, kRouletteOverheat)) arm_value(f, A::heat) += kOverheatingShot;
}
