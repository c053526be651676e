// Lights that show and control passage: green lights (kind 42) light while a generator with their
// link number is on and show a third look once marked done; tri-light gates (kind 44) are solid
// gates that rise while the ally Pimbrel stands near their trigger point and fall back when she
// leaves (the open state is the scene key "trilight" + link); tri-light lamps (kind 45) show red
// while that key is absent and green while it is present.

#include <cmath>

#include "game/gadgets/gadget_steps.h"
#include "game/objects/factories.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/kit/fight_tools.h"


namespace {

namespace GL = alt::Gadget::GreenLight;
namespace TG = alt::Gadget::TrilightGate;
namespace TL = alt::Gadget::TrilightLamp;

constexpr Color kSparkGreen{134, 254, 14, 255};
// Four sparks fly in from the corners: 64 pixels out at 135, 225, 315 and 405 degrees.
constexpr double kFirstSparkAngle = 45;
constexpr double kSparkAngleStep = 90;
constexpr int kSparkCount = 4;
constexpr double kSparkDistance = 64;
constexpr double kSparkSpeed = 1600;
constexpr double kSparkLife = 10;

// The gate's trigger point lies 32 pixels in from its left side, plus its own offset; the ally
// opens it from within 160 pixels along x.
constexpr double kTriggerInset = 32;
constexpr double kTriggerReach = 160;
constexpr double kGateRise = 176;
constexpr double kGateSpeed = 800;
constexpr int kClosedFrame = 65;
constexpr int kOpenFrame = 66;
constexpr int kParkedBoxX = -400;
constexpr double kLandingShake = 4;

void set_look(Sprite& s, const std::string& animation) {
  s.set_animation(animation);
  s.restart_animation();
}

// The sparks go out on spokes after `angle`.
void green_light_sparks(GameFrame& f, const FrameObject& light, double angle) {
  for (int i = 0; i < kSparkCount; ++i) {
    angle += kSparkAngleStep;
    const double a = angle;
    Sprite* spark = create_object_as<Sprite>(type_id::Effects, trunc_i32(light.exact_x + kSparkDistance * cos_deg(a)),
                                     trunc_i32(light.exact_y + kSparkDistance * sin_deg(a)));
    f.create_object(spark, level_layer::front);
    spark->set_angle(static_cast<float>(a - 180));
    value(*spark, alt::Effects::movespeed) = kSparkSpeed;
    value(*spark, alt::Effects::movedir) = a;
    value(*spark, alt::Effects::death) = kSparkLife;
    gadget_steps::tint(*spark, kSparkGreen);
  }
}

// The scene key of a gate's link number: "trilight3".
const std::string& gate_key(GameFrame& f, double link) { return gadget_steps::numbered_key(f, "trilight", link); }

// How far, along x, the ally stands from the gate's trigger point; a room without her is as if
// she were far away.
double ally_distance(GameFrame& f, const FrameObject& gate) {
  if (f.instances(type_id::N_Pimbrel).size() == 0) return INFINITY;
  const FrameObject& ally = *first_of(f, type_id::N_Pimbrel);
  return std::abs(gate.exact_x + kTriggerInset + value(gate, TG::trigger_offset) - ally.exact_x);
}

void trilight_gate_close(GameFrame& f, FrameObject& gate) {
  const double sound_x = gate.exact_x + kTriggerInset;
  if (ally_distance(f, gate) <= kTriggerReach) {
    f.scene_variables()->set_int_if_absent(gate_key(f, value(gate, TG::link)), 0);
    play_sound_call(f, sound_id::light_open, 2, sound_x, -2, {type_id::Gadget});
  }
  const double rest = value(gate, TG::rest_y);
  if (gate.exact_y < rest) {
    gate.set_y(gate.exact_y + kGateSpeed * dt());
    if (gate.exact_y >= rest) {
      gate.set_y(rest);
      shake_view(f, kLandingShake);
      play_sound_call(f, sound_id::crash, 2, sound_x, 0, {type_id::Gadget});
    }
  }
}

void trilight_gate_open(GameFrame& f, FrameObject& gate) {
  if (ally_distance(f, gate) > kTriggerReach) {
    f.scene_variables()->remove(gate_key(f, value(gate, TG::link)));
    play_sound_call(f, sound_id::light_close, 2, gate.exact_x + kTriggerInset, -2, {type_id::Gadget});
  }
  const double top = value(gate, TG::rest_y) - kGateRise;
  if (gate.exact_y > top) {
    gate.set_y(gate.exact_y - kGateSpeed * dt());
    if (gate.exact_y <= top) gate.set_y(top);
  }
}

void set_up_gate(GameFrame& f, FrameObject& gate) {
  value(gate, TG::stage) = 3;
  double& next_id = global_number(f, global_value::next_object_id);
  next_id += 1;
  value(gate, alt::Gadget::id) = next_id;
  value(gate, TG::x) = gate.exact_x;
  value(gate, TG::rest_y) = gate.exact_y;
  gate.move_to_back();
  Sprite* box = create_object_as<Sprite>(type_id::ObstacleBox, kParkedBoxX, 0);
  f.create_object(box, level_layer::collisions);
  box->set_width(static_cast<float>(sprite_of(gate).get_width()));
  box->set_height(static_cast<float>(sprite_of(gate).get_height()));
  value(*box, alt::ObstacleBox::link_id) = next_id;
}

}  // namespace

void green_light_events(GameFrame& f, FrameObject& light) {
  static const std::string kOff = "Greenlight Off";
  static const std::string kOn = "Greenlight On";
  static const std::string kDone = "Greenlight Done";
  Sprite& look = sprite_of(light);
  const double powered = value(light, GL::powered), done = value(light, GL::done);
  if (powered == 0 && done == 0 && !look.animation_is(kOff)) set_look(look, kOff);
  if (powered == 1 && done == 0 && !look.animation_is(kOn)) {
    set_look(look, kOn);
    spawn_effect_call(f, "Front", light.exact_x, light.exact_y, "AnimFrame,12,#Opacity,200,#SubOpacity,1000,Filter,982662", {type_id::Gadget});
    green_light_sparks(f, light, kFirstSparkAngle);
  }
  if (powered == 1 && done == 1 && !look.animation_is(kDone)) set_look(look, kDone);
  value(light, GL::powered) = 0;
}

void trilight_gate_events(GameFrame& f, FrameObject& gate) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  if (value(gate, TG::stage) == 2) set_up_gate(f, gate);
  if (global_number(f, global_value::level_started) == 0) scene->remove(gate_key(f, value(gate, TG::link)));
  if (!scene->has(gate_key(f, value(gate, TG::link)))) {
    sprite_of(gate).force_frame(kClosedFrame);
    trilight_gate_close(f, gate);
  }
  if (scene->has(gate_key(f, value(gate, TG::link)))) {
    sprite_of(gate).force_frame(kOpenFrame);
    trilight_gate_open(f, gate);
  }
  gadget_steps::for_each_box_of(f, value(gate, alt::Gadget::id),
                                [&](FrameObject& box) { box.set_position(gate.exact_x, gate.exact_y); });
}

void trilight_lamp_events(GameFrame& f, FrameObject& lamp) {
  static const std::string kRed = "Trilight Red";
  static const std::string kRedMove = "Trilight Red Move";
  static const std::string kGreen = "Trilight Green";
  static const std::string kGreenMove = "Trilight Green Move";
  Sprite& look = sprite_of(lamp);
  const bool moving = value(lamp, alt::Gadget::value16) == 1;  // the moving variants of its looks
  if (look.animation_is(kRed) && moving) set_look(look, kRedMove);
  const bool open = f.scene_variables()->has(gate_key(f, value(lamp, TL::link)));
  if (!open && !look.animation_is(kRed) && !look.animation_is(kRedMove)) {
    look.set_animation(kRed);
    if (moving) look.set_animation(kRedMove);
  }
  if (open && !look.animation_is(kGreen) && !look.animation_is(kGreenMove)) {
    look.set_animation(kGreen);
    if (moving) look.set_animation(kGreenMove);
  }
}
