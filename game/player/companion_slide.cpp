// The shotgun companion's slide: jump pressed while crouching on the ground starts a fast, low dash
// (special state 35) that trails dust and ends in a crouch a third of a second later.

#include <string>

#include "game/common/player_hold.h"
#include "game/player/player.h"
#include "game/player/player_shots.h"
#include "game/player/sprite_steps.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;
namespace E = alt::Effects;

// The dash: 950 px/s for the first 8 units, at 0.8 of the usual acceleration; over at 20 units.
constexpr double kDashSpeed = 950;
constexpr double kDashUnits = 8;
constexpr double kSlideUnits = 20;
constexpr double kSlideAcceleration = 0.8;
// A jump pressed within the last 10 units starts it.
constexpr double kJumpWindow = kPressConsumed;
// The burst at the start: five puffs from the middle of the crouch, shrinking.
constexpr int kBurstPuffs = 5;
constexpr double kBurstAboveFeet = 24;
// Dust rises under the slide ten times a second.
constexpr double kDustEvery = 0.1;
// The crouch the slide ends in, held at its third frame.
constexpr int kCrouchFrame = 3;
// The dive's frame that sounds and bursts smoke.
constexpr int kDiveSmokeFrame = 6;

constexpr SoundCue kSlideSound{sound_id::slide, 1, 0};
constexpr SoundCue kDiveSmokeSound{sound_id::thump, 1.5, -4};
struct SlideState {
  EverySecondsMemo dust;
  PassMemo dive_smoke;
};

double& box_value(GameFrame& f, alt::ValueSlot slot) { return value(movement_box(f), slot); }

void spawn_slide_burst(GameFrame& f) {
  const Sprite& box = movement_box(f);
  Sprite& body = sprite_of(*first_selected(f.instances(type_id::N_Yeska)));
  for (int i = 0; i < kBurstPuffs; ++i) {
    Sprite& puff = new_sprite(f, type_id::Effects, box.exact_x, box.exact_y - kBurstAboveFeet, level_layer::sprites);
    puff.force_frame(effect_frame::puff);
    puff.move_behind(body);
    value(puff, E::resize) = -600;
    value(puff, E::movespeed) = 200 + random_int(101);
    value(puff, E::movedir) = random_int(360);
  }
}


void update_companion_slide(GameFrame& f) {
  const Sprite& box = movement_box(f);
  if (f.state<SlideState>().dust.due(f.total_time, kDustEvery)) {
    const int speed = 50 + random_int(51);
    const int dx = random_int(49);
    spawn_effect_call(f, "Sprites", box.exact_x - 24 + dx, box.exact_y,
                          "Animation,Smoke 1,#MoveDir,-90,#MoveSpeed," + std::to_string(speed), {type_id::N_Yeska});
  }
  if (box_value(f, M::move3) < kDashUnits) box_value(f, M::speed) = box_value(f, M::direction) * kDashSpeed;
  if (box_value(f, M::move3) >= kSlideUnits) {
    f.params.count = 0;
    call_group(f, zero_player_state, {type_id::N_Yeska});
    f.params.count = 0;
    call_group(f, unlock_player, {type_id::N_Yeska});
    box_value(f, M::multix) = 1;
    box_value(f, M::movestate) = movestate::crouch;
    set_sprite_height(movement_box(f), kCrouchHeight);
    for_each_selected(f.instances(type_id::N_Yeska), [](FrameObject& o) {
      Sprite& body = sprite_of(o);
      body.set_animation("Crouch");
      body.force_frame(kCrouchFrame);
      body.resume_animation();
    });
  }
}

}  // namespace

void run_companion_slide_events(GameFrame& f) {
  double& jump = value(control_state(f), alt::ControlState::Play::hold_jump);
  if (jump > 0 && jump < kJumpWindow && box_value(f, M::movestate) == movestate::crouch && box_value(f, M::move1) == special_state::normal &&
      box_value(f, M::air) == air_state::grounded && box_value(f, M::stop) == 0) {
    jump = kPressConsumed;
    f.params.count = 0;
    call_group(f, lock_player, {type_id::N_Yeska});
    box_value(f, M::move1) = special_state::companion_slide;
    for_each_selected(f.instances(type_id::N_Yeska), [](FrameObject& o) { play_animation(sprite_of(o), "Slide"); });
    play_cue(f, kSlideSound, movement_box(f).exact_x, {type_id::N_Yeska});
    spawn_slide_burst(f);
  }
  if (box_value(f, M::move1) == special_state::companion_slide) {
    box_value(f, M::move3) += frame_units();
    box_value(f, M::multix) = kSlideAcceleration;
    update_companion_slide(f);
  }
  const Sprite& t = tavik(f);
  if (t.animation_is("Dive") && t.get_frame() == kDiveSmokeFrame &&
      f.state<SlideState>().dive_smoke.starts_run(f.frame_counter)) {
    play_cue(f, kDiveSmokeSound, movement_box(f).exact_x, {type_id::N_Yeska});
    spawn_smoke_burst(f);
  }
}
