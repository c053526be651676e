// Moving the box and resolving collisions on land: the box moves by its speeds, is pushed out of
// the Solids it ran into, lands on Solids and on one-way Platforms, decides whether it stands,
// rises or falls, walks down small steps, slows on rising ground, and keeps under the view-top
// ceilings. Probes move or resize the box for a test and put it back.

#include <algorithm>
#include <cmath>

#include "game/player/movement_box.h"
#include "game/player/player.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;

// A box standing on the ground presses down at this speed, which keeps it on slopes.
constexpr double kGroundPress = 750;
// The platform probe is the lowest 90 pixels of the box at the fall speed cap, shorter when
// slower, at least 1 and no more than 54 on the ground.
constexpr double kPlatformProbeAtMaxFall = 90;
constexpr double kPlatformProbeOnGround = 54;
constexpr double kMinProbe = 1;
// Push-out loop lengths.
constexpr int kVerticalPushOutSteps = 120;
constexpr int kCornerSlideSteps = 8;
constexpr int kHorizontalPushOutSteps = 50;
constexpr int kSnapSteps = 65;
// A rising box hits a ceiling no faster than this (pixels per second, upwards).
constexpr double kCeilingSpeed = -200;
// Walking off an edge, the ground is looked for this far below.
constexpr double kSnapReach = 24;
constexpr double kSnapPress = 1;  // the slight downward speed of a box snapped onto the ground
// The lowest 12 pixels leave a grounded box for the horizontal move, so small steps do not stop it.
constexpr double kStepClearance = 12;
// A horizontal collision holds the animations' standing rule this long (1/60 s).
constexpr double kCorrectTime = 5;
// The slope probe: the box raised by a share of the move and made 0.7 times as high.
constexpr float kSlopeProbeDivisor = 1.85f;
constexpr double kSlopeFactor = 0.7;
// The grace timer of a grounded box (1/60 s); the drop-through height is forgotten 10 px above it.
constexpr double kGroundGrace = 5;
constexpr double kHopdownRise = 10;
// The view-top ceiling keeps the head this far below the top of the view.
constexpr double kViewTopMargin = 16;
constexpr double kHeadAboveFeet = 48;
// Platforms are marked stood on with an 8-pixel probe at the feet.
constexpr double kFeetProbe = 8;
// The movement box's image frames: the standing shape and the one it collides with while rising.
constexpr int kStandingFrame = 1;
constexpr int kRisingFrame = 3;

// The platform probe height of steps 2.3 and 3.5. A fall speed cap of 0 gives no height to
// scale; the probe is then 1 pixel high.
double platform_probe_height(Sprite& box) {
  const double maxfall = value(box, M::maxfall);
  double h = kMinProbe;
  if (maxfall != 0) h = static_cast<float>(kPlatformProbeAtMaxFall * value(box, M::speed2) / maxfall);
  h = std::max(h, kMinProbe);
  if (value(box, M::air) == air_state::grounded) h = std::min(h, kPlatformProbeOnGround);
  return h;
}

// stop_run_animation
void stop_run_animation(GameFrame& f) {
  Sprite& t = tavik(f);
  if (t.animation_is("Running")) {
    t.set_animation("Idle");
    t.restart_animation();
    Sprite& body = player_body(f);
    body.set_animation("Idle");
    body.restart_animation();
  }
  for_each_where(
      f, type_id::N_Yeska, SelectionStart::keep,
      [](FrameObject& o) { return value(o, alt::N_Yeska::active_form) == 1 && sprite_of(o).animation_is("Shotgun Run"); },
      [](FrameObject& o) {
        sprite_of(o).set_animation("Shotgun Idle");
        sprite_of(o).restart_animation();
      });
}

// show_fall_animation
void show_fall_animation(GameFrame& f) {
  Sprite& box = movement_box(f);
  if (value(box, M::anilock) != 0) return;
  const double character = value(box, M::character);
  if (character == player_character::protagonist) {
    Sprite& t = tavik(f);
    if (!t.animation_is("Run Jump") && !t.animation_is("Jumping") && !t.animation_is("Falling") &&
        !t.animation_is("Flip")) {
      constexpr int kFallingFromFrame = 3;
      t.set_animation("Falling");
      t.force_frame(kFallingFromFrame);
      t.resume_animation();
    }
  } else if (character == player_character::shotgun_companion) {
    for_each_where(
        f, type_id::N_Yeska, SelectionStart::keep,
        [](FrameObject& o) {
          const Sprite& s = sprite_of(o);
          return value(o, alt::N_Yeska::active_form) == 1 && !s.animation_is("Shotgun Jump") &&
                 !s.animation_is("Shotgun Fall");
        },
        [](FrameObject& o) {
          sprite_of(o).set_animation("Shotgun Fall");
          sprite_of(o).restart_animation();
        });
  }
}

}  // namespace

void run_move_integration(GameFrame& f) {
  Sprite& box = movement_box(f);
  auto v = [&box](auto slot) -> double& { return value(box, slot); };
  value(tavik(f), alt::Tavik::inground) = 0;
  if (v(M::correctx) > 0) v(M::correctx) -= frame_units();

  if (v(M::multiy) != 0) {
    v(M::y) += v(M::speed2) * dt();
    set_frame_y(box, v(M::y));
    collide_vertical(f);
  }
  if (v(M::multiy) != 0) {
    shift_frame_y(box, 1);
    check_ground(f);
  }

  // The grace timer survives only at full running speed.
  double& grace = value(player_arm(f), alt::PlayerArm::jump_grace);
  const double speed = v(M::speed), maxspeed = v(M::maxspeed);
  if (grace > 0) grace -= frame_units();
  if ((speed >= 0 && speed < maxspeed) || (speed < 0 && speed > -maxspeed)) grace = 0;

  const bool step_over = v(M::speed2) > 0 && v(M::air) == air_state::grounded;
  if (step_over) {
    set_sprite_height(box, sprite_height(box) - kStepClearance);
    shift_frame_y(box, -kStepClearance);
  }
  // The slope probe rises by a share of this update's move: none without a move.
  double rise = 0;
  if (v(M::speed) != 0) {
    const double move = v(M::speed) * dt() * v(M::terrain) * v(M::slope);
    v(M::x) += move;
    set_frame_x(box, v(M::x));
    rise = static_cast<float>(move) / kSlopeProbeDivisor;
    collide_horizontal(f);
  }
  if (!overlaps_solid(f, box)) v(M::slope) = 1;
  if (v(M::speed2) > 0 && v(M::air) == air_state::grounded) {
    set_sprite_height(box, sprite_height(box) + kStepClearance);
    shift_frame_y(box, kStepClearance);
  }
  if (v(M::slope) == 1) measure_slope(f, rise);
}

void collide_vertical(GameFrame& f) {
  Sprite& box = movement_box(f);
  auto v = [&box](auto slot) -> double& { return value(box, slot); };
  const bool rising = v(M::speed2) < 0;
  if (rising) box.force_frame(kRisingFrame);
  // A floor rising faster than the box (a mound bursting up under the protagonist as a hit knocks
  // her up) overtakes its feet with its head still free: pushed against the rise, down, she would
  // be pushed through the floor's body, so she comes out on top of it.
  const bool overtaken = rising && overlaps_solid(f, box) && lift_out_of_overtaking_floor(f, kVerticalPushOutSteps);
  if (overtaken) v(M::autoy) = sign(v(M::speed2));
  if (!overtaken && overlaps_solid(f, box)) {  // push_out_vertical
    v(M::speed2) = std::max(v(M::speed2), kCeilingSpeed);
    v(M::autoy) = sign(v(M::speed2));
    push_out_of_solids(f, kVerticalPushOutSteps);
  }
  if (rising) box.force_frame(kStandingFrame);

  // Landing on a platform: only its top counts, through a probe at the feet.
  const double kept_height = sprite_height(box);
  set_sprite_height(box, platform_probe_height(box));
  if (v(M::speed2) > 0 && v(M::air) != air_state::rising &&
      overlaps_platform_below(f, box, value(tavik(f), alt::Tavik::hopdown))) {  // test_platform_landing
    v(M::autoy) = sign(v(M::speed2));
    push_up_out_of_platforms(f, kVerticalPushOutSteps);
  }
  set_sprite_height(box, kept_height);
}

void check_ground(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  auto v = [&box](auto slot) -> double& { return value(box, slot); };
  double& hopdown = value(t, alt::Tavik::hopdown);
  if (v(M::air) == air_state::falling) value(t, alt::Tavik::land) = 1;
  if (v(M::y) < hopdown - kHopdownRise) hopdown = 0;
  if (v(M::air) == air_state::grounded) {
    hopdown = 0;
    value(player_arm(f), alt::PlayerArm::jump_grace) = kGroundGrace;
  }
  if (v(M::speed2) < 0) hopdown = 0;
  if (v(M::air) != air_state::falling) {
    v(M::air) = air_state::rising;
    value(t, alt::Tavik::land) = 0;
  }
  if (overlaps_solid(f, box)) {
    v(M::air) = air_state::grounded;
    v(M::lockjump) = 0;
  }
  if (v(M::speed2) >= 0) {  // stand_on_platform
    const double kept = sprite_height(box);
    set_sprite_height(box, platform_probe_height(box));
    if (overlaps_platform_below(f, box, hopdown)) {
      v(M::air) = air_state::grounded;
      v(M::lockjump) = 0;
    }
    set_sprite_height(box, kept);
  }
  if (v(M::air) == air_state::rising && v(M::speed2) >= 0 && !overlaps_solid(f, box)) {  // the apex, or just off an edge
    v(M::air) = air_state::falling;
    v(M::y) -= v(M::speed2) * dt();
    v(M::speed2) = 0;
  }
  if (v(M::air) == air_state::rising) value(player_arm(f), alt::PlayerArm::jump_grace) = 0;
  if (v(M::air) == air_state::falling && v(M::jumped) == 0 && v(M::speed2) < 10) snap_down_slope(f);
  if (v(M::air) == air_state::falling && v(M::speed2) >= 0) show_fall_animation(f);
  set_frame_y(box, v(M::y));
  if (v(M::air) == air_state::grounded) {
    v(M::speed2) = kGroundPress;
    v(M::jumped) = 0;
  }
}

void snap_down_slope(GameFrame& f) {
  Sprite& box = movement_box(f);
  shift_frame_y(box, kSnapReach);
  const bool ground_near = overlaps_solid(f, box);
  shift_frame_y(box, -kSnapReach);
  if (!ground_near) return;  // nothing within reach: the protagonist falls
  value(box, M::air) = air_state::grounded;
  value(box, M::speed2) = kSnapPress;
  for (int i = 0; i < kSnapSteps; ++i) {
    shift_frame_y(box, 1);
    if (overlaps_solid(f, box)) {
      shift_frame_y(box, -1);
      value(box, M::y) = box.exact_y + value(box, M::speed2) * dt();
      break;
    }
  }
}

void collide_horizontal(GameFrame& f) {
  Sprite& box = movement_box(f);
  auto v = [&box](auto slot) -> double& { return value(box, slot); };
  if (v(M::air) != air_state::grounded && overlaps_solid(f, box)) {  // corner_slide_air: slip under a corner
    for (int i = 0; i < kCornerSlideSteps; ++i) {
      shift_frame_y(box, 1);
      if (!overlaps_solid(f, box)) {
        v(M::y) = box.exact_y;
        v(M::speed) = std::clamp(v(M::speed), -kCrouchWalkSpeed, kCrouchWalkSpeed);
        break;
      }
    }
    set_frame_y(box, v(M::y));
  }
  if (overlaps_solid(f, box)) {  // push_out_horizontal
    const double side = sign(v(M::speed));
    v(M::autocrouch) = side;
    v(M::correctx) = kCorrectTime;
    for (int i = 0; i < kHorizontalPushOutSteps; ++i) {
      box.set_x(box.exact_x - side);
      if (!overlaps_solid(f, box)) {
        v(M::speed) = 0;
        v(M::x) = box.exact_x;
        break;
      }
    }
    stop_run_animation(f);
  }
}

void measure_slope(GameFrame& f, double rise) {
  Sprite& box = movement_box(f);
  const double height = sprite_height(box);
  const double y = value(box, M::y);
  set_frame_y(box, y - std::fabs(rise));
  set_sprite_height(box, height * kSlopeFactor);
  if (overlaps_solid(f, box)) value(box, M::slope) = kSlopeFactor;
  set_frame_y(box, y);
  set_sprite_height(box, height);
}

void keep_below_view_top(GameFrame& f) {
  Sprite& box = movement_box(f);
  for_each_where(
      f, type_id::Gadget, SelectionStart::keep,
      [&](FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::view_top_ceiling && box.overlaps(g); },
      [&](FrameObject&) {
        const double top = first_of(f, type_id::Scroll)->exact_y -
                           global_number(f, global_value::view_height) * 0.5 + kViewTopMargin;
        if (top > box.exact_y - kHeadAboveFeet) {
          set_frame_y(box, top + kHeadAboveFeet);
          value(box, M::y) = box.exact_y;
        }
      });
}

void mark_platforms_stood_on(GameFrame& f) {
  Sprite& box = movement_box(f);
  InstanceList& platforms = f.instances(type_id::Platform);
  const double kept = sprite_height(box);
  for_each_selected(platforms, [](FrameObject* p) { p->set_y(p->exact_y - kFeetProbe); });
  set_sprite_height(box, kFeetProbe);
  for_each_selected(platforms, [&](FrameObject* p) {
    if (box.overlaps(*p)) value(*p, alt::Platform::stood_on) = 1;
  });
  for_each_selected(platforms, [](FrameObject* p) { p->set_y(p->exact_y + kFeetProbe); });
  set_sprite_height(box, kept);
}
