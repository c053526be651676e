// Move 6, Wall kick: the fire boss flips onto the wall on his own side, clings, kicks off in a
// burst of fire and dashes across at 1600 px/s, bounces off the far wall with a second burst and
// leaps down onto the side marker that started on that far side. With the protagonist low (y 480
// or more) he clings lower, so the dash sweeps the floor.

#include <cmath>

#include "game/areas/area09/fire_boss_internal.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"

namespace fire_boss {

namespace {

namespace N = alt::NPC;

// "me-move2": from `landed` on it counts ticks until `end`.
enum class WallKickStep : int { take_off = 0, to_wall = 1, cling_and_dash = 2, turn = 3, landing_leap = 4, landed = 5, end = 10 };

constexpr double kWallReach = 560, kFarWall = 576, kClingY = 416, kLowClingY = 560, kLowProtagonist = 480;
constexpr double kWallPeakY = 320;
constexpr double kToWallRate = 2, kLandingRate = 1.2;
constexpr double kKickAfter = 35, kDashing = 150;
constexpr double kDashSpeed = 1600, kStepBack = 1200, kBurstReach = 40;
constexpr int kKickPose = 4, kKickFrame = 5;

bool step_is(GameFrame& f, WallKickStep s) { return get(f, Key::move2) == static_cast<int>(s); }
void set_step(GameFrame& f, WallKickStep s) { set(f, Key::move2, static_cast<int>(s)); }
void face_centre(GameFrame& f) {
  const double center = get(f, Key::center);
  each_box(f, [&](FrameObject& n) { value(n, N::direction) = sign(center - value(n, N::x)); });
}

// The burst at the point 40 px from the boss's middle at the angle "me-move5", and its puff
// thrown the way he faces.
void burst_at_side(GameFrame& f) {
  FrameObject& n = boss_box(f);
  const double a = get(f, Key::move5);
  const double x = n.exact_x + kBurstReach * cos_deg(a);
  const double y = n.exact_y + kBurstReach * sin_deg(a) - boss_height(f) * 0.5;
  const double angle = value(n, N::direction) * kQuarterTurn + kQuarterTurn;
  boss_random(f, "Back", x, y, property_text({"#Value2,20,Angle,", number_to_string(angle)}));
  boss_effect(f, "Sprites", x, y, "AnimFrame,12,Width*,0.5,Height*,0.5,#Opacity,200,#SubOpacity,800");
}

void take_off(GameFrame& f) {
  set_step(f, WallKickStep::to_wall);
  FrameObject& n = boss_box(f);
  set(f, Key::wasx, n.exact_x);
  set(f, Key::wasy, n.exact_y);
  face_centre(f);
  const double own_side = sign(n.exact_x - get(f, Key::center));
  set(f, Key::gox, get(f, Key::center) + kWallReach * own_side);
  set(f, Key::goy, kClingY);
  set(f, Key::peakx, (get(f, Key::gox) + get(f, Key::wasx)) * 0.5);
  set(f, Key::peaky, kWallPeakY);
  set(f, Key::trail, 1);
  boss_random(f, "Sprites", n.exact_x, n.exact_y, "#Value2,3");
  boss_sound(f, sound_id::gong, 0.7, -3);
  each_body(f, [](Sprite& b) {
    b.set_animation("Flips");
    b.restart_animation();
  });
  FrameObject* mother = first_of(f, type_id::Mother);
  if (mother != nullptr && mother->exact_y >= kLowProtagonist) set(f, Key::goy, kLowClingY);
}

void fire_boss_wall_kick_burst(GameFrame& f) {
  set(f, Key::move3, kDashing);
  shake_view(f, 15);
  burst_at_side(f);
  boss_sound(f, sound_id::pillar_start, 1.5, -4);
  boss_sound(f, sound_id::big_explosion, 0.7, -7);
  each_body(f, [](Sprite& b) { b.force_frame(kKickFrame); });
}

void fire_boss_far_wall_check(GameFrame& f) {
  const double center = get(f, Key::center);
  with_kept(f, type_id::NPC, SelectionStart::keep, [&](FrameObject& n) { return std::abs(n.exact_x - center) >= kFarWall; },
            [&](InstanceList& kept) {
              set_step(f, WallKickStep::turn);
              set(f, Key::move3, 0);
              for_each_selected(kept, [](FrameObject& n) { value(n, N::direction) = -value(n, N::direction); });
              burst_at_side(f);
              boss_sound(f, sound_id::pillar_start, 1.8, -4);
              boss_sound(f, sound_id::heavy_stomp, 2.0, 1);
              for_each_selected(kept, [](FrameObject& n) { value(n, N::x) += kStepBack * value(n, N::direction) * dt(); });
            });
}

void fire_boss_wall_cling(GameFrame& f) {
  if (get(f, Key::move3) < kDashing) add(f, Key::move3, dt() * 60);
  if (get(f, Key::move3) < kDashing) {
    SelectionGuard guard(f, type_id::N_Bluvanek, SelectionStart::keep);
    keep_selected(f.instances(type_id::N_Bluvanek), [](FrameObject& o) { return sprite_of(o).get_frame() > kKickPose; });
    each_body(f, [](Sprite& b) { b.force_frame(kKickPose); });
  }
  if (get(f, Key::move3) >= kKickAfter && get(f, Key::move3) < kDashing) fire_boss_wall_kick_burst(f);
  if (get(f, Key::move3) == kDashing) {
    each_box(f, [](FrameObject& n) {
      value(n, N::x) += kDashSpeed * value(n, N::direction) * dt();
      n.set_x(round_half_up(value(n, N::x)));
    });
    fire_boss_far_wall_check(f);
  }
}

void turn_to_land(GameFrame& f) {
  set_step(f, WallKickStep::landing_leap);
  turn_for_landing_leap(f);
  aim_at_side_marker(f);
}

}  // namespace

void fire_boss_wall_kick(GameFrame& f) {
  if (step_is(f, WallKickStep::take_off)) take_off(f);
  if (step_is(f, WallKickStep::to_wall)) {
    add(f, Key::lerp, dt() * kToWallRate);
    fire_boss_wall_leap_step(f);
  }
  if (step_is(f, WallKickStep::cling_and_dash)) fire_boss_wall_cling(f);
  if (step_is(f, WallKickStep::turn)) turn_to_land(f);
  if (step_is(f, WallKickStep::landing_leap)) {
    add(f, Key::lerp, dt() * kLandingRate);
    fire_boss_landing_leap(f);
  }
  if (get(f, Key::move2) >= static_cast<int>(WallKickStep::landed)) add(f, Key::move2, dt() * 60);
  if (get(f, Key::move2) >= static_cast<int>(WallKickStep::end)) reset_boss_moves(f);
}

}  // namespace fire_boss
