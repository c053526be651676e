// Rockets (kind 32): a tall rocket that, once armed, smokes and glows red, creeps forward when the
// view comes near and then fires off along its nose with a blast, hurting the protagonist on
// contact, until it has flown long enough to vanish. Room code gives each rocket a blocking box
// (ObstacleBox wall id 668) that follows it and carries a protagonist standing on it.

#include <cmath>

#include "game/gadgets/gadget_steps.h"
#include "game/world/world_call_wrappers.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

using gadget_steps::for_each_box_of;

namespace {

namespace R = alt::Gadget::Rocket;

// The glow pulses faster as the launch nears: 256 degrees a second, and 20 more per clock unit.
constexpr double kGlowDegreesPerSecond = 256;
constexpr double kGlowSpeedUpPerClock = 20;
// A puff of smoke every 5/60 s while armed.
constexpr double kSmokeInterval = 5;
constexpr int kSmokeSpeedBase = 50;
constexpr int kSmokeSpeedSpread = 50;
constexpr int kSmokeSpread = 25;   // the puff's offset, from the corner 12 pixels up-left
constexpr double kSmokeCorner = 12;
// How close the view must come before the launch clock runs, and how fast it then runs.
constexpr double kVerticalReach = 180;
constexpr double kHorizontalReach = 640;
constexpr double kVerticalClockRate = 110;
constexpr double kHorizontalClockRate = 73.2;
constexpr double kCreepSpeed = 8;
constexpr double kFlightSpeed = 1200;
// The launch clock: creeping above 0, flying from 200 (the blast once, at 210), gone at 300.
constexpr double kFlightStart = 200;
constexpr double kBlastMark = 210;
constexpr double kGone = 300;
// The rocket's box: 32 pixels wide, its hot spot at the rocket's middle.
constexpr double kRocketBoxWallId = 668;
constexpr double kBoxHalfWidth = 16;
constexpr double kCarryReach = 32;

// The glow's green and blue: 128 + 128 sin, taken modulo 256 (at exactly 90 degrees the sum is
// 256, and the rocket shows full red for that pass).
uint8_t glow_channel(double degrees) { return static_cast<uint8_t>(trunc_i32(128 + 128 * sin_deg(degrees)) % 256); }

void rocket_glow(InstanceList& rockets) {
  for_each_selected(rockets, [](FrameObject& r) {
    if (value(r, R::glow_angle) >= 360) value(r, R::glow_angle) -= 360;
  });
  for_each_selected(rockets, [](FrameObject& r) {
    const uint8_t g = glow_channel(value(r, R::glow_angle));
    gadget_steps::tint(r, Color{255, g, g, 255});
  });
}

void rocket_blast(GameFrame& f, FrameObject& rocket) {
  if (value(rocket, R::launch_clock) >= kBlastMark) return;
  value(rocket, R::launch_clock) = kBlastMark;
  const double cx = (rocket.get_box_edge(BoxEdge::left) + rocket.get_box_edge(BoxEdge::right)) / 2.0;
  const double cy = (rocket.get_box_edge(BoxEdge::top) + rocket.get_box_edge(BoxEdge::bottom)) / 2.0;
  spawn_effect_call(f, "Front", cx, cy, "AnimFrame,122,Width*,0.5,Height*,0.5,#Resize,3000,#SubOpacity,500", {type_id::Gadget});
  spawn_effect_call(f, "Front", cx, cy, "AnimFrame,12,#Opacity,200,#SubOpacity,500", {type_id::Gadget});
  play_channel_sound_call(f, sound_id::rocket_blast, 0.5, rocket.exact_x, 0, sound_channel::rumble, {type_id::Gadget});
  play_channel_sound_call(f, sound_id::blast, 1.5, rocket.exact_x, -3, sound_channel::rumble, {type_id::Gadget});
}

void rocket_smoke(GameFrame& f, FrameObject& rocket) {
  value(rocket, R::smoke_clock) -= kSmokeInterval;
  const int speed = kSmokeSpeedBase + random_int(kSmokeSpeedSpread);
  const int dy = random_int(kSmokeSpread);
  const int dx = random_int(kSmokeSpread);
  std::string& list = f.state<GadgetState>().list;
  list = "Animation,Explosion 1,#MoveDir,-90,#MoveSpeed,";
  std::string number;
  list += number_to_string_into(speed, number);
  spawn_effect_call(f, "Sprites", rocket.exact_x - kSmokeCorner + dx, rocket.exact_y - kSmokeCorner + dy, list, {type_id::Gadget});
}

void rocket_step(GameFrame& f, FrameObject& rocket) {
  const double a = sprite_of(rocket).get_angle() - 90;
  if (value(rocket, R::smoke_clock) >= 0) rocket_smoke(f, rocket);
  const FrameObject& view = *first_of(f, type_id::Scroll);
  double& clock = value(rocket, R::launch_clock);
  if (value(rocket, R::vertical) == 1 && std::abs(view.exact_y - rocket.exact_y) <= kVerticalReach) {
    clock += kVerticalClockRate * dt();
  }
  if (value(rocket, R::vertical) == 0 && std::abs(view.exact_x - rocket.exact_x) <= kHorizontalReach) {
    clock += kHorizontalClockRate * dt();
  }
  if (clock > 0) {
    rocket.set_position(rocket.exact_x + kCreepSpeed * cos_deg(a) * dt(), rocket.exact_y + kCreepSpeed * sin_deg(a) * dt());
  }
  if (clock >= kFlightStart) {
    rocket.set_position(rocket.exact_x + kFlightSpeed * cos_deg(a) * dt(),
                        rocket.exact_y + (value(rocket, R::extra_vspeed) + kFlightSpeed) * sin_deg(a) * dt());
    std::string& list = f.state<GadgetState>().list;
    list = "AnimFrame,5,Width,32,Height,176,HitPlayer,Damage,10,Angle,";
    std::string number;
    list += number_to_string_into(sprite_of(rocket).get_angle() - 180, number);
    spawn_hitbox_call(f, "Collisions", rocket.exact_x, rocket.exact_y, list);
    rocket_blast(f, rocket);
  }
  if (clock >= kGone) rocket.destroy();
}

void rocket_box_step(GameFrame& f, FrameObject& rocket) {
  FrameObject& body = *first_of(f, type_id::Mother);
  bool carried = false;
  for_each_box_of(f, value(rocket, alt::Gadget::id), [&](FrameObject& box) {
    if (value(box, alt::ObstacleBox::wall_id) != kRocketBoxWallId) return;
    box.set_position(rocket.exact_x - kBoxHalfWidth, rocket.exact_y);
    if (std::abs(box.exact_x + kBoxHalfWidth - body.exact_x) <= kCarryReach && box.overlaps(body)) carried = true;
  });
  if (!carried) return;
  value(body, alt::Mother::y) = rocket.exact_y;
  body.set_y(round_half_up(value(body, alt::Mother::y)));
}

}  // namespace

void explosive_gadget_group(GameFrame& f) {
  with_kept(
      f, type_id::Gadget, SelectionStart::keep, [](FrameObject& r) { return value(r, R::armed) == 1; },
      [&](InstanceList& armed) {
        for_each_selected(armed, [](FrameObject& r) {
          value(r, R::glow_angle) += (kGlowSpeedUpPerClock * value(r, R::launch_clock) + kGlowDegreesPerSecond) * dt();
        });
        rocket_glow(armed);
      });
  for_each_where(
      f, type_id::Gadget, SelectionStart::keep, [](FrameObject& r) { return value(r, R::armed) == 1; },
      [&](FrameObject& r) {
        value(r, R::smoke_clock) += frame_units();
        rocket_step(f, r);
      });
  for_each_selected(f.instances(type_id::Gadget), [&](FrameObject& r) { rocket_box_step(f, r); });
}
