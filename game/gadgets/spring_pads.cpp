// Spring pads (kind 27): a pad on the floor whose top is a 64 x 16 box the protagonist can stand
// on. Coming down onto it from the air throws the protagonist up in a somersault; the pad springs
// with a short animation and a pair of sounds, and its box steps out of the way until the
// protagonist has landed somewhere.

#include <cmath>

#include "game/common/player_hold.h"
#include "game/gadgets/gadget_steps.h"
#include "game/objects/factories.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

using gadget_steps::for_each_box_of;

namespace {

namespace P = alt::Gadget::SpringPad;

constexpr float kPadBoxWidth = 64;
constexpr float kPadBoxHeight = 16;
// The box sits under the pad's top, the pad's hot spot at its middle.
constexpr double kPadBoxOffsetX = 32;
// Where a box waits while the protagonist flies: left of the room, where nothing stands.
constexpr double kParkedBoxX = -64;
// Pads further than this from the protagonist are not probed.
constexpr double kProbeRadius = 256;
// The probes look 2 pixels past the movement box: onto the pad from above, into it from below.
constexpr double kProbeStep = 2;
constexpr double kSetUpSpeed = 35;
constexpr double kLaunchSpeed = 28;   // the pad's animation speed at a launch, easing down
constexpr double kSlowestSpeed = 9;
constexpr double kSpeedEasePerSecond = 30;
constexpr float kFlipSpeed = 25;
constexpr double kLaunchSpeed2 = -600;  // the protagonist's vertical speed, px/s up
constexpr double kLaunchHitStop = 4;
// The bounce timer, in 1/60 s: the spring frames run below 20, the pad rests from 60.
constexpr double kBounceFramesEnd = 20;
constexpr double kBounceEnd = 60;
constexpr int kRestFrame = 4;

bool touches_box(GameFrame& f, FrameObject& pad) {
  bool touching = false;
  FrameObject& body = gadget_steps::movement_box(f);
  for_each_box_of(f, value(pad, alt::Gadget::id), [&](FrameObject& box) { touching = touching || box.overlaps(body); });
  return touching;
}

void launch(GameFrame& f, FrameObject& pad) {
  f.params.count = 0;
  call_group(f, zero_player_state, {type_id::ObstacleBox, type_id::Gadget});
  value(pad, P::bounce_timer) = 1;
  value(pad, P::launched) = 1;
  Sprite& tavik = sprite_of(*first_of(f, type_id::Tavik));
  static const std::string kFlip = "Flip";
  tavik.set_animation(kFlip);
  tavik.restart_animation();
  tavik.set_animation_speed(kFlipSpeed);
  FrameObject& body = gadget_steps::movement_box(f);
  value(body, alt::Mother::speed2) = kLaunchSpeed2;
  value(body, alt::Mother::lockjump) = 1;
}

void bounce_sounds(GameFrame& f, FrameObject& pad) {
  global_number(f, global_value::hit_stop_timer) = kLaunchHitStop;
  const double x = gadget_steps::movement_box(f).exact_x;
  const bool launched = value(pad, P::launched) == 1;
  play_sound_call(f, sound_id::clink, launched ? 0.8 : 0.6, x, 0, {type_id::Gadget});
  play_sound_call(f, sound_id::boing, launched ? 0.7 : 0.5, x, 0, {type_id::Gadget});
}

void bounce_frames(GameFrame& f, FrameObject& pad) {
  Sprite& picture = sprite_of(pad);
  double& timer = value(pad, P::bounce_timer);
  if (timer < kBounceFramesEnd && picture.get_frame() > kRestFrame) {
    picture.force_frame(1);
    picture.resume_animation();
  }
  if (timer >= kBounceEnd && picture.get_frame() < kRestFrame) {
    timer = 0;
    picture.force_frame(kRestFrame);
  }
  if (timer >= kBounceFramesEnd && picture.get_frame() < kRestFrame) {
    picture.force_frame(kRestFrame);
    picture.resume_animation();
  }
  if (timer >= kBounceFramesEnd && value(pad, P::anim_speed) > kSlowestSpeed) {
    value(pad, P::anim_speed) -= dt() * kSpeedEasePerSecond;
  }
  if (touches_box(f, pad)) {
    timer = 0;
    picture.force_frame(kRestFrame);
  }
}

void spring_pad_setup(GameFrame& f, FrameObject& pad) {
  value(pad, alt::Gadget::setup_stage) = 3;
  value(pad, P::anim_speed) = kSetUpSpeed;
  Sprite* box = create_object_as<Sprite>(type_id::ObstacleBox, trunc_i32(pad.exact_x), trunc_i32(pad.exact_y));
  f.create_object(box, level_layer::collisions);
  box->set_width(kPadBoxWidth);
  box->set_height(kPadBoxHeight);
  value(*box, alt::ObstacleBox::link_id) = value(pad, alt::Gadget::id);
}

void spring_pad_place_wall(GameFrame& f, FrameObject& pad) {
  for_each_box_of(f, value(pad, alt::Gadget::id),
                  [&](FrameObject& box) { box.set_position(pad.exact_x - kPadBoxOffsetX, pad.exact_y); });
}

void spring_pad_trigger(GameFrame& f, FrameObject& pad) {
  FrameObject& body = gadget_steps::movement_box(f);
  if (value(body, alt::Mother::air) != air_state::rising) return;
  body.set_y(body.exact_y - kProbeStep);
  for_each_box_of(f, value(pad, alt::Gadget::id), [&](FrameObject& box) {
    if (box.overlaps(body)) launch(f, pad);
  });
  body.set_y(body.exact_y + kProbeStep);
}

void spring_pad_clear_wall(GameFrame& f, FrameObject& pad) {
  for_each_box_of(f, value(pad, alt::Gadget::id), [](FrameObject& box) { box.set_position(kParkedBoxX, 0); });
  if (value(gadget_steps::movement_box(f), alt::Mother::air) != air_state::rising) value(pad, P::launched) = 0;
}

void spring_pad_animate(GameFrame& f, FrameObject& pad) {
  Sprite& picture = sprite_of(pad);
  picture.set_animation_speed(static_cast<float>(value(pad, P::anim_speed)));
  double& timer = value(pad, P::bounce_timer);
  if (timer == 1) {
    picture.force_frame(1);
    picture.resume_animation();
    picture.set_animation_speed(static_cast<float>(kSetUpSpeed));
    value(pad, P::anim_speed) = kLaunchSpeed;
    bounce_sounds(f, pad);
  }
  if (timer >= 1) {
    timer += frame_units();
    FrameObject& body = gadget_steps::movement_box(f);
    body.set_y(body.exact_y + kProbeStep);
    bounce_frames(f, pad);
    body.set_y(body.exact_y - kProbeStep);
  }
}

}  // namespace

void spring_pad_group(GameFrame& f) {
  // In the ground pound's dive, which switches pads itself, the pads neither put their boxes back
  // nor clear value 11.
  const bool diving = value(gadget_steps::movement_box(f), alt::Mother::move1) == special_state::ground_pound;
  gadget_steps::each_gadget_where(f, [](FrameObject& p) { return value(p, alt::Gadget::setup_stage) == 2; },
           [&](FrameObject& p) { spring_pad_setup(f, p); });
  if (!diving) gadget_steps::each_gadget_where(f, [](FrameObject&) { return true; }, [&](FrameObject& p) { spring_pad_place_wall(f, p); });
  FrameObject& body = gadget_steps::movement_box(f);
  gadget_steps::each_gadget_where(
      f,
      [&](FrameObject& p) {
        return value(p, P::launched) == 0 &&
               std::hypot(p.exact_x - body.exact_x, p.exact_y - body.exact_y) <= kProbeRadius;
      },
      [&](FrameObject& p) { spring_pad_trigger(f, p); });
  gadget_steps::each_gadget_where(f, [](FrameObject& p) { return value(p, P::launched) == 1; },
           [&](FrameObject& p) { spring_pad_clear_wall(f, p); });
  gadget_steps::each_gadget_where(f, [](FrameObject& p) { return value(p, P::bounce_timer) >= 1; },
           [&](FrameObject& p) { spring_pad_animate(f, p); });
  gadget_steps::each_gadget_where(f, [](FrameObject& p) { return value(p, P::bounce_timer) == 0; },
           [](FrameObject& p) { sprite_of(p).force_frame(kRestFrame); });
  if (!diving) {
    gadget_steps::each_gadget_where(f, [](FrameObject&) { return true; }, [](FrameObject& p) { value(p, P::dive_switched) = 0; });
  }
}
