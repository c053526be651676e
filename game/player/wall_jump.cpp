// Wall jump and wall slide. A wall jump (from a ledge, or off a slide) throws the protagonist away
// from the wall with weak air control until the attack or shoot control, a fast fall or a landing
// ends it. A wall slide (`movestate` 2, written from outside by a property list or a script) slides
// down a wall with puffs of smoke, can be jumped off, and ends where the wall ends, on a landing,
// on a fast fall, when the protagonist pushes away, or at a prop that stops it.

#include "game/kit/function_groups.h"
#include "game/objects/level_layers.h"
#include "game/objects/factories.h"
#include "game/player/player.h"
#include "game/player/sprite_steps.h"
#include "runtime/platform/channels.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;

// The slide's state clock lets out one puff of smoke per this many units.
constexpr double kSmokeEvery = 4;
// The jump away from the wall, and the weak air control while it flies.
constexpr double kWallJumpSpeed = 500;
constexpr double kWallJumpRise = -700;
constexpr double kWallJumpAirControl = 0.1;
// The flight ends once the protagonist falls faster than this.
constexpr double kFlightEndFall = 100;
// A slide ends once it falls faster than this.
constexpr double kSlideEndFall = 300;
// A shot fired to end the flight shows for this long (1/60 s).
constexpr double kShotShown = 40;
// The slide's probes: the upper body (48 high, one pixel into the wall, 24 up), then the whole
// box lowered by 24.
constexpr float kUpperBodyProbe = 48;
constexpr double kUpperBodyUp = 24;
// The prop animation "1" at this frame stops a slide.
constexpr int kSlideStopPropFrame = 94;
// Puffs stand at the top of the head, a few pixels back from the front edge.
constexpr double kPuffAhead = 16;
constexpr int kPuffJitter = 6;
constexpr double kPuffAboveFeet = 92;
constexpr int kSmokeFrame = 2;
constexpr double kPuffShrink = -200;
constexpr int kPuffsPerBurst = 5;
// The jump's dust flies away from the wall; the stop's dust everywhere.
constexpr double kJumpDustSpeed = 100;
constexpr int kJumpDustSpeedSpread = 101;
constexpr double kJumpDustAngle = 67;
constexpr int kJumpDustAngleSpread = 134;
constexpr double kJumpDustAway = 90;
constexpr double kStopDustSpeed = 50;
constexpr int kStopDustSpeedSpread = 51;
constexpr int kFullCircle = 360;

constexpr SoundCue kLeapSound{sound_id::leap, 1, 0};
constexpr SoundCue kLeapJumpSound{sound_id::jump, 1.5, 0};
constexpr SoundCue kPropStopSound{sound_id::whoosh, 1.5, -3};

// An Effects object on the sprite layer by the top of the head, just behind the protagonist.
Sprite* spawn_puff(GameFrame& f) {
  Sprite& box = movement_box(f);
  const int r = random_int(kPuffJitter);
  const double x = value(box, M::x) + (kPuffAhead - r) * value(box, M::direction);
  const double y = value(box, M::y) - kPuffAboveFeet;
  Sprite* puff = create_object_as<Sprite>(type_id::Effects, trunc_i32(x), trunc_i32(y));
  if (puff == nullptr) return nullptr;
  f.create_object(puff, level_layer::sprites);
  puff->move_behind(tavik(f));
  return puff;
}

// A dust puff: shown at its fourth frame and shrinking.
Sprite* spawn_dust_puff(GameFrame& f) {
  Sprite* puff = spawn_puff(f);
  if (puff == nullptr) return nullptr;
  puff->force_frame(effect_frame::puff);
  value(*puff, alt::Effects::resize) = kPuffShrink;
  return puff;
}

void spawn_smoke_puff(GameFrame& f) {
  Sprite* puff = spawn_puff(f);
  if (puff == nullptr) return;
  puff->set_animation("Smoke 1");
  puff->force_frame(kSmokeFrame);
  puff->resume_animation();
}

void spawn_wall_stop_dust(GameFrame& f) {
  for (int i = 0; i < kPuffsPerBurst; ++i) {
    Sprite* puff = spawn_dust_puff(f);
    const double speed = kStopDustSpeed + random_int(kStopDustSpeedSpread);
    const double direction = random_int(kFullCircle);
    if (puff == nullptr) continue;
    value(*puff, alt::Effects::movespeed) = speed;
    value(*puff, alt::Effects::movedir) = direction;
  }
}

// emit_wall_slide_smoke: one puff for every few units of the slide's clock.
void emit_wall_slide_smoke(GameFrame& f) {
  Sprite& box = movement_box(f);
  double& clock = value(box, M::move2);
  while (clock >= kSmokeEvery) {
    clock -= kSmokeEvery;
    spawn_smoke_puff(f);
  }
  if (value(box, M::movestate) != movestate::wall_slide) {
    value(box, M::move1) = special_state::normal;
    clock = 0;
  }
}

// The jump away from the wall, off a slide. The slide's channel is paused before the leap is
// heard: a leap sound that took the first free channel would otherwise be cut at once.
void jump_off_slide(GameFrame& f) {
  pause_channel(sound_channel::wall_slide);
  leap_off_wall(f);
}

void end_wall_slide(GameFrame& f) {
  Sprite& box = movement_box(f);
  value(box, M::movestate) = movestate::normal;
  value(box, M::multiy) = 1;
  value(box, M::anilock) = 0;
  value(box, M::move1) = special_state::normal;
}

void run_wall_slide(GameFrame& f) {
  Sprite& box = movement_box(f);
  const double direction = value(box, M::direction);
  if (sign(hold_horizontal(f)) == -direction || value(box, M::air) == air_state::grounded || value(box, M::speed2) > kSlideEndFall) {
    end_wall_slide(f);
  }
  set_sprite_height(box, kUpperBodyProbe);
  shift_frame_x(box, direction);
  shift_frame_y(box, -kUpperBodyUp);
  if (!overlaps_solid(f, box)) end_wall_slide(f);  // the wall beside the upper body has ended
  set_sprite_height(box, kStandHeight);
  shift_frame_y(box, kUpperBodyUp);
  if (overlaps_room_prop(f, box, "1", kSlideStopPropFrame)) {  // stop_wall_slide_on_prop
    end_wall_slide(f);
    play_cue(f, kPropStopSound, box.exact_x, {type_id::RoomProp});
    spawn_wall_stop_dust(f);
  }
  shift_frame_x(box, -direction);
}

// The wall jump's flight ends: full air control again, and the ledge may be grabbed.
void end_wall_jump(GameFrame& f) {
  Sprite& box = movement_box(f);
  value(box, M::movestate) = movestate::normal;
  value(tavik(f), alt::Tavik::noledge) = ledge_hold::released;
  value(box, M::multix) = 1;
  value(box, M::anilock) = 0;
  value(box, M::stop) = 0;
  value(box, M::move1) = special_state::normal;
}

void run_wall_jump_flight(GameFrame& f) {
  Sprite& box = movement_box(f);
  FrameObject& controls = control_state(f);
  const bool free = value(box, M::move1) == special_state::normal;
  if (free && pressed_now(value(controls, alt::ControlState::Play::hold_attack))) end_wall_jump(f);
  if (free && pressed_now(value(controls, alt::ControlState::Play::hold_shoot))) {
    end_wall_jump(f);
    value(player_arm(f), alt::PlayerArm::fire_now) = 1;
    value(tavik(f), alt::Tavik::shooting) = kShotShown;
  }
  if (value(box, M::speed2) > kFlightEndFall) end_wall_jump(f);
  if (value(box, M::air) == air_state::grounded) end_wall_jump(f);
}

}  // namespace

void run_wall_group(GameFrame& f) {
  Sprite& box = movement_box(f);
  auto v = [&box](auto slot) -> double& { return value(box, slot); };
  if (v(M::movestate) == movestate::wall_slide) v(M::move1) = special_state::wall_slide;
  if (v(M::move1) == special_state::wall_slide) emit_wall_slide_smoke(f);
  if (pressed_now(value(control_state(f), alt::ControlState::Play::hold_jump)) && v(M::speed2) > 0 &&
      v(M::movestate) == movestate::wall_slide) {
    jump_off_slide(f);
  }
  if (v(M::movestate) == movestate::wall_slide) run_wall_slide(f);
  if (v(M::movestate) == movestate::wall_jump) run_wall_jump_flight(f);
}

void leap_off_wall(GameFrame& f) {
  Sprite& box = movement_box(f);
  value(box, M::movestate) = movestate::wall_jump;
  value(box, M::multiy) = 1;
  value(box, M::multix) = kWallJumpAirControl;
  value(box, M::stop) = 1;
  value(box, M::move1) = special_state::normal;
  double& direction = value(box, M::direction);
  direction = -direction;
  value(box, M::speed) = direction * kWallJumpSpeed;
  value(box, M::speed2) = kWallJumpRise;
  play_animation(tavik(f), "Run Jump");
  play_cue(f, kLeapSound, box.exact_x);
  play_cue(f, kLeapJumpSound, box.exact_x);
  spawn_wall_jump_dust(f);
}

void spawn_wall_jump_dust(GameFrame& f) {
  const double direction = value(movement_box(f), M::direction);
  for (int i = 0; i < kPuffsPerBurst; ++i) {
    Sprite* puff = spawn_dust_puff(f);
    const double speed = kJumpDustSpeed + random_int(kJumpDustSpeedSpread);
    const double angle = kJumpDustAngle + random_int(kJumpDustAngleSpread) - direction * kJumpDustAway;
    if (puff == nullptr) continue;
    value(*puff, alt::Effects::movespeed) = speed;
    value(*puff, alt::Effects::movedir) = angle;
  }
}
