// The homing red shot (kind 76): it moves itself entirely. From its launch point it swings over
// the top of a half circle of radius 64 to the point 128 pixels to one side (chosen at random
// once), then sets off straight down, accelerating, and curves towards where the protagonist
// stood at the end of the swing. It bursts on the floor line, or when the wrench strikes it, goes
// silently when it leaves the arena, and hurts the protagonist on every pass they overlap, the
// pass it goes included.

#include <cmath>

#include "game/effects/kind_handlers.h"
#include "game/effects/projectile_kit.h"
#include "game/effects/projectile_steps.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace projectile;
using namespace alt::Effects::RedShot;

enum class Phase { not_launched = 0, swinging = 1, flying = 2 };

bool in_phase(const FrameObject& shot, Phase p) { return value(shot, phase) == static_cast<double>(p); }
void set_phase(FrameObject& shot, Phase p) { value(shot, phase) = static_cast<double>(p); }

constexpr double kSwingRadius = 64;
constexpr double kSwingStart = -180;  // degrees: the launch point, left of the centre for side 1
constexpr double kSwingEnd = 0;
constexpr double kSwingPerSecond = 240;  // three quarters of a second over the top
constexpr double kStraightDown = 90;
constexpr double kLaunchSpeed = 400;
constexpr double kAcceleration = 400;
// The flight turns 6 times the remaining difference a second towards its aim.
constexpr double kTurnRate = 6;
// The arena: 700 pixels either side of the middle of the view's width (measured from x 0), and no
// more than 128 pixels above the view.
constexpr double kArenaHalfWidth = 700;
constexpr double kAboveView = 128;
constexpr double kFloorLine = 1368;
// The launch and burst sounds play on their own channels (counted from 1).
constexpr double kLaunchFrequency = 1.2;
constexpr double kLaunchVolume = 0;
constexpr double kBurstFrequency = 0.8;
constexpr double kBurstVolume = -1;
constexpr double kDamage = 12;
constexpr double kChallengeDamage = 20;

void redshot_aim(GameFrame& f, FrameObject& shot) {
  if (value(shot, no_aim) != 0.0) return;
  Sprite& mother = sprite_of(*first_of(f, type_id::Mother));
  const double dy = trunc_i32(mother.exact_y - mother.get_height() * 0.5) - trunc_i32(shot.exact_y);
  const double dx = trunc_i32(mother.exact_x) - trunc_i32(shot.exact_x);
  value(shot, aim) = std::atan2(dy, dx) * kDegreesPerRadian;
}

void redshot_arc_step(GameFrame& f, FrameObject& shot) {
  if (value(shot, heading) >= kSwingEnd) {
    value(shot, heading) = kSwingEnd;
    set_phase(shot, Phase::flying);
    redshot_aim(f, shot);
  }
  shot.set_position(value(shot, centre_x) + kSwingRadius * value(shot, side) * cos_deg(value(shot, heading)),
                    value(shot, centre_y) + kSwingRadius * sin_deg(value(shot, heading)));
  if (in_phase(shot, Phase::flying)) value(shot, heading) = kStraightDown;
}

void launch(GameFrame& f, FrameObject& shot) {
  value(shot, heading) = kSwingStart;
  value(shot, centre_x) = shot.exact_x + kSwingRadius * value(shot, side);
  value(shot, centre_y) = shot.exact_y;
  set_phase(shot, Phase::swinging);
  value(shot, speed) = kLaunchSpeed;
  static const std::string kFlash =
      "Animation,Redshot,AnimFrame,122,Width*,0.3,Height*,0.3,#Resize,1000,Filter,255,#SubOpacity,1000,#Opacity,150";
  spawn_effect_call(f, layer_of(shot), shot.exact_x, shot.exact_y, kFlash, {type_id::Effects});
  play_channel_sound_call(f, sound_id::red_shot_launch, kLaunchFrequency, shot.exact_x, kLaunchVolume, sound_channel::menu_step, {type_id::Effects});
}

void fly(FrameObject& shot) {
  const double a = value(shot, heading);
  const double v = value(shot, speed);
  shot.set_position(shot.exact_x + cos_deg(a) * v * dt(), shot.exact_y + sin_deg(a) * v * dt());
  value(shot, speed) += kAcceleration * dt();
  value(shot, heading) =
      rotate_towards(value(shot, heading), value(shot, aim), angle_between(value(shot, heading), value(shot, aim)) * dt() * kTurnRate);
}

void burst(GameFrame& f, FrameObject& shot) {
  play_channel_sound_call(f, sound_id::rocket_blast, kBurstFrequency, shot.exact_x, kBurstVolume, sound_channel::menu_arrival, {type_id::Effects});
  static const std::string kPuff = "Animation,Red Puff,Width*,2,Height*,2,AnimSpeed,18,#MoveDir,-90,#MoveSpeed,600";
  static const std::string kRing = "Animation,Redshot,AnimFrame,1,Width*,2,Height*,2,#Resize,-700,Filter,255";
  static const std::string kSpark = "AnimFrame,12,#Variable,1,Width*,0.7,Height*,0.7,#Life,1,#Death,5";
  for (const std::string* list : {&kPuff, &kRing, &kSpark}) {
    spawn_effect_call(f, layer_of(shot), shot.exact_x, shot.exact_y, *list, {type_id::Effects});
  }
  shot.destroy();
}

void redshot_hit_protagonist(GameFrame& f) {
  const double level = global_number(f, global_value::challenge_level);
  if (level == 0.0) spawn_protagonist_hurt_box(f, kDamage);
  if (level > 0.0) spawn_protagonist_hurt_box(f, kChallengeDamage);
}

}  // namespace

void redshot_effect_group(GameFrame& f, FrameObject& shot) {
  if (value(shot, side) == 0.0) {
    value(shot, side) = random_int(2) * 2 - 1;
    sprite_of(shot).set_collision_type(collision_type::point);
  }
  if (in_phase(shot, Phase::not_launched)) launch(f, shot);
  if (in_phase(shot, Phase::swinging)) {
    value(shot, heading) += kSwingPerSecond * dt();
    redshot_arc_step(f, shot);
  }
  if (in_phase(shot, Phase::flying)) fly(shot);
  const double middle = global_number(f, global_value::view_width) * 0.5;
  // A shot gone from the arena runs the rest of its step in that pass (it stays listed to its end).
  if (std::abs(middle - shot.exact_x) >= kArenaHalfWidth || shot.exact_y < view_corner(f).y - kAboveView) shot.destroy();
  if (shot.exact_y >= kFloorLine) {
    shot.set_y(kFloorLine);
    value(shot, burst_now) = 1;
  }
  if (value(shot, burst_now) == 0.0 && touches_wrench_hit_box(f, shot)) {
    parry_call(f, shot.exact_x, shot.exact_y, {type_id::Effects, type_id::Randoms});
    value(shot, burst_now) = 1;
  }
  // A burst shot stays listed to the pass's end and still hurts a protagonist it touches there.
  if (value(shot, burst_now) == 1.0) burst(f, shot);
  if (shot.overlaps(*first_of(f, type_id::Mother))) redshot_hit_protagonist(f);
}
