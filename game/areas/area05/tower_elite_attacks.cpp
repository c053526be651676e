// The elite soldier's two attacks. The shot aims on frame 1 of "Shoot" for 30 ticks, then fires a
// napalm grenade (a thrown explosive the shared explosive handling flies) with a muzzle flash and
// three puffs of smoke, and recovers. The baton swing holds frame 2 of "Baton" while sparks fly off
// the charge, bursts at the box at tick 15, then swings on frame 5 and throws an "Elite Ball".
// Both end in repositioning with the guarded weakness list; a defeat stops them at once (the state
// machine no longer runs), and what they spawned lives on.

#include <string>

#include "game/areas/area05/area05.h"
#include "game/areas/area05/tower_elite.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "game/objects/sounds.h"
#include "game/world/world_call_wrappers.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace B = alt::N_Elite;

constexpr SavedLists kSaved{type_id::NPC, type_id::N_Elite};

// Phases of the attack clock: the clock is set to them once passed.
constexpr double kFireAt = 30, kFired = 40, kSwingFrom = 60, kRecovered = 150, kRunOn = 200;
constexpr double kBurstFrom = 15;

// The shot.
constexpr int kAimFrame = 1, kShotRecoverFrame = 6, kShotOver = 9;
constexpr float kShotAnimationSpeed = 18;
constexpr double kShotFrequency = 1.1, kShotVolume = 3;
constexpr const char* kMuzzleFlash = "AnimFrame,12,Width*,0.5,Height*,0.5,#SubOpacity,300,#Opacity,150";
constexpr const char* kPuff = "Animation,Smoke 1,#MoveSpeed,150,#MoveDir,";
constexpr double kNapalm = 3, kNapalmSpeed = 800;
constexpr const char* kNapalmData = "10,100,0,17,59,75";

// The baton swing.
constexpr int kChargeFrame = 2, kSwingFrame = 5, kBatonRecoverFrame = 7, kBatonOver = 18;
constexpr double kChargeAbove = 56, kBurstAbove = 48, kBallAhead = 60, kSparkEvery = 6;
constexpr double kChargeFrequency = 0.6, kSwingFrequency = 0.75, kBatonVolume = -5;
constexpr int kSparkDirections = 360;
constexpr const char* kChargeGlow =
    "AnimFrame,7,#Opacity,600,#SubOpacity,2600,Back,Filter,16537599,Width*,0.2,Height*,0.2,#Resize,2500";
constexpr const char* kSparkHead = "AnimFrame,12,#MoveDir,";
constexpr const char* kSparkTail = ",#MoveSpeed,1000,#SlowDown,2500,#Variable,1,#Resize,-100,Back,Filter,16537599,Width*,0.2,Height*,0.2";
constexpr const char* kSwingRing = "AnimFrame,7,Back,Width*,0.8,Height*,0.8,#Resize,-2500";
constexpr const char* kEliteBall = "#Type,41,#Variable5,180,Animation,Elite Ball,#MoveSpeed,400,#SlowDown,200,#MoveDir,";

// 0 facing right, 180 facing left, in the effects' angle convention; `turn` is the offset from
// straight ahead towards up.
std::string ahead(double d, double turn = 90) { return number_to_string(90 - d * turn); }

void end_attack(FrameObject& n, FrameObject& b) {
  set_elite_state(b, EliteState::repositioning);
  value(b, B::state_clock) = 0;
  text(n, N::weaknesses) = elite_weakness::guarded;
}

void elite_fire_napalm(GameFrame& f, const Sprite& body) {
  const double x = body.action_point_x(0), y = body.action_point_y(0);
  Sprite& shot = new_sprite(f, type_id::NPC, x, y, level_layer::sprites);
  value(shot, N::type) = npc_kind::thrown_explosive;
  value(shot, N::variable) = kNapalm;
  value(shot, N::speed2) = 0;
  value(shot, N::maxspeed) = kNapalmSpeed;
  value(shot, N::moving) = 1;
  value(shot, N::air) = air_state::rising;
  text(shot, N::data) = kNapalmData;
  value(shot, N::direction) = sign(body.get_width());
  value(shot, N::speed) = value(shot, N::direction) * kNapalmSpeed;
}

void elite_fire(GameFrame& f, FrameObject& n, Sprite& s) {
  s.set_animation_speed(kShotAnimationSpeed);
  s.resume_animation();
  play_channel_sound_call(f, sound_id::rocket_blast, kShotFrequency, s.exact_x, kShotVolume, sound_channel::spark, kSaved);
  const double x = s.action_point_x(0), y = s.action_point_y(0);
  spawn_effect_call(f, "Sprites", x, y, kMuzzleFlash, kSaved);
  const double d = value(n, N::direction);
  for (const double turn : {90.0, 45.0, 135.0}) {
    spawn_effect_call(f, "Sprites", x, y, property_text({kPuff, ahead(d, turn)}), kSaved);
  }
  elite_fire_napalm(f, s);
}

void elite_swing(GameFrame& f, FrameObject& n, Sprite& s) {
  value(s, B::swing_thrown) += 1;
  play_sound_call(f, sound_id::enemy_burst, kSwingFrequency, s.exact_x, kBatonVolume, kSaved);
  const double d = value(n, N::direction);
  const double x = s.exact_x, y = s.exact_y - kChargeAbove;
  spawn_effect_call(f, "Sprites", x, y, kSwingRing, kSaved);
  spawn_effect_call(f, "Sprites", x + d * kBallAhead, y, property_text({kEliteBall, ahead(d)}), kSaved);
  spawn_effect_call(f, "Sprites", x + d * kBallAhead, y,
                    property_text({"Animation,Default2,AnimFrame,32,Width*,", number_to_string(d), ",Angle,",
                                   number_to_string(d * -90), ",#Angle,", number_to_string(d * 300),
                                   ",#Opacity,150,#SubOpacity,350"}),
                    kSaved);
}

}  // namespace

void elite_shoot(GameFrame& f, FrameObject& n, FrameObject& b) {
  Sprite& s = sprite_of(b);
  double& clock = value(b, B::state_clock);
  if (clock == 0) {
    show_from_start(s, "Shoot");
    s.force_frame(kAimFrame);
  }
  clock += frame_units();
  if (clock >= kFireAt && clock < kFired) {
    clock = kFired;
    elite_fire(f, n, s);
  }
  if (clock < kRecovered && s.get_frame() >= kShotRecoverFrame) {
    s.force_frame(kShotRecoverFrame);
    s.resume_animation();
    clock = kRecovered;
  }
  if (clock >= kRunOn) s.resume_animation();
  if (s.get_frame() >= kShotOver) end_attack(n, b);
}

void elite_baton_attack(GameFrame& f, FrameObject& n, FrameObject& b) {
  Sprite& s = sprite_of(b);
  double& clock = value(b, B::state_clock);
  if (clock == 0) {
    show_from_start(s, "Baton");
    s.force_frame(kChargeFrame);
    play_sound_call(f, sound_id::shell, kChargeFrequency, s.exact_x, kBatonVolume, kSaved);
    spawn_effect_call(f, "Sprites", s.exact_x, s.exact_y - kChargeAbove, kChargeGlow, kSaved);
  }
  if (s.get_frame() == kChargeFrame && value(b, B::effect_clock) >= kSparkEvery) {
    value(b, B::effect_clock) -= kSparkEvery;
    spawn_effect_call(f, "Sprites", s.exact_x, s.exact_y - kChargeAbove,
                      property_text({kSparkHead, int_to_string(random_int(kSparkDirections)), kSparkTail}), kSaved);
  }
  const double before = clock;
  clock += frame_units();
  // One burst per attack, in the pass whose tick carries the soldier's own clock to 15: a long
  // frame cannot skip it, and a second soldier swinging at the same time has its own.
  if (before < kBurstFrom && clock >= kBurstFrom) spawn_burst_effect_call(f, n.exact_x, n.exact_y - kBurstAbove, kSaved);
  if (clock >= kFireAt && clock < kSwingFrom) {
    s.resume_animation();
    clock = kSwingFrom;
  }
  if (clock < kRecovered && s.get_frame() >= kBatonRecoverFrame) {
    s.force_frame(kBatonRecoverFrame);
    clock = kRecovered;
  }
  if (s.get_frame() == kSwingFrame && value(b, B::swing_thrown) == 0) elite_swing(f, n, s);
  if (clock >= kRunOn) s.resume_animation();
  if (s.get_frame() >= kBatonOver) {
    end_attack(n, b);
    value(b, B::effect_clock) = 0;
  }
}
