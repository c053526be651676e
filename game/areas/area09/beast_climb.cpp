// The beast's climbing fight: the climbing body and its box, its animation, its collapse, and the
// lift's ride that carries the fight up the shaft.

#include <cmath>

#include "game/areas/area09/beast_boss.h"
#include "game/common/player_hold.h"
#include "game/kit/fight_tools.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/player/protagonist_states.h"
#include "runtime/scene/backdrop.h"
#include "runtime/scene/numbers.h"

// The climbing body: fifteen parts of "Seltrine Beast 2" in phase group 2, made at (0, 0) for the
// transition and the climbing skeleton to place, and the box that takes its damage. The breach
// asks for it once; each request builds one.

using namespace beast;

namespace {

namespace N = alt::NPC;

// The attach values of the climbing parts by id: radius and attach angle (the segments 11 .. 15
// share one row).
struct ClimberPlace {
  int id;
  double radius, angle;
};
constexpr ClimberPlace kClimberPlaces[] = {
    {1, 60, -150}, {3, 35, -135}, {4, 48, -85}, {5, 5, 90}, {7, 100, -15}, {9, 56, -32}, {10, 0, 0},
};
constexpr int kClimberParts = 15;

void place_climber_part(Sprite& p, int n) {
  if (n == beast_part::body) {
    value(p, P::target_x) = p.exact_x;
    value(p, P::target_y) = p.exact_y;
    return;
  }
  if (n >= beast_part::first_segment && n <= beast_part::last_segment) {
    value(p, P::attach_radius) = 82;
    value(p, P::attach_angle) = 87;
    p.force_frame(beast_part::first_segment);
    value(p, P::chain_index) = 5 - (n - beast_part::first_segment);
    p.move_to_back();
    return;
  }
  for (const ClimberPlace& row : kClimberPlaces) {
    if (row.id != n) continue;
    value(p, P::attach_radius) = row.radius;
    value(p, P::attach_angle) = row.angle;
  }
}

}  // namespace

void create_beast_climber(GameFrame& f) {
  show_boss_health_bar_call(f, 1, 0);
  double& counter = global_number(f, global_value::scratch_counter);
  Sprite& box = new_sprite(f, type_id::NPC, 0, 0, level_layer::collisions);
  value(box, N::type) = beast_box::climber;
  value(box, N::enabled) = 0;
  value(box, N::deathstyle) = 2;
  value(box, N::deathpause) = 0;
  value(box, N::health) = 800;
  value(box, N::maxhealth) = 800;
  value(box, N::drop) = 0;
  value(box, N::quads) = 30;
  value(box, N::variable) = counter;
  value(box, N::seeme) = 1;
  value(box, N::width) = 80;
  value(box, N::height) = 80;
  value(box, N::usurper) = 0;
  text(box, N::weaknesses) = "1,1,1,1,1,1,0,1,1,1,1";
  text(box, N::weakmulti) = "0,0,0,0,0,0,0,0,0,0,-0.4";
  counter = 0;
  for (int i = 0; i < kClimberParts; ++i) {
    counter += 1;
    const int n = trunc_i32(counter);
    Sprite& part = new_sprite(f, type_id::BossPart, 0, 0, level_layer::front);
    part.set_animation("Seltrine Beast 2");
    part.force_frame(n);
    value(part, P::part_id) = n;
    value(part, P::parent_id) = beast_part::body;
    value(part, P::phase_group) = beast_phase_group::climbing;
    place_climber_part(part, n);
  }
}

// The climbing body's animation, on the selected parts of phase group 2: the goop part throbs
// faster the healthier the body is, the body sways as it climbs, its climb speed keeps it in view,
// and its two arms swing in turn, each slamming once per down-swing with a shake and goop. The
// chain placement later in the pass turns the values written here into positions.

using namespace beast;

namespace {

namespace E = alt::Effects;

// An arm's slam latch ("me-handsound1"/"me-handsound2").
enum class ArmSlam : int { armed = 0, sounded = 1 };

// The arm radius of the swings, kept in `scratch_state` during the pass.
constexpr double kArmRadius = 128;

// The two arms: the swinging part, its phase key, the down-swing's angle, the push per pass, the
// latch and the slam's pitch.
struct Arm {
  int part;
  Key sine;
  double down_angle, push;
  Key latch;
  double frequency;
};
constexpr Arm kArmOne{7, Key::anim_sine, -80, 20, Key::hand_sound1, 1.2};
constexpr Arm kArmTwo{1, Key::anim_sine2, 80, -20, Key::hand_sound2, 1.3};

void update_goop_throb(GameFrame& f) {
  FrameObject* body = nullptr;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (body == nullptr && value(n, alt::NPC::type) == beast_box::climber) body = &n;
  });
  if (body != nullptr) {
    // A body without a maximum gives no rate: the throb keeps the last one rather than a NaN.
    const double share = divide_f32_or_nan(value(*body, alt::NPC::health), value(*body, alt::NPC::maxhealth));
    if (std::isfinite(share)) set(f, Key::throb, 380 + 300 * share);
  }
  add(f, Key::anim_goop, get(f, Key::throb) * dt());
  if (get(f, Key::anim_goop) >= kFullTurn) add(f, Key::anim_goop, -kFullTurn);
  const double goop = get(f, Key::anim_goop);
  const int tint = trunc_i32(128 + 128 * sin_deg(goop)) & 0xFF;
  each_part(f, beast_part::goop, [&](FrameObject& p) {
    Sprite& s = sprite_of(p);
    s.set_width(static_cast<float>(2.0 * s.image_width() + 9 * sin_deg(2 * goop)));
  });
  each_part(f, beast_part::goop, [&](FrameObject& p) {
    Sprite& s = sprite_of(p);
    s.set_height(static_cast<float>(2.0 * s.image_height() + 9 * sin_deg(2 * goop)));
  });
  each_part(f, beast_part::goop, [&](FrameObject& p) {
    player::set_colour_keeping_alpha(p, 255, static_cast<uint8_t>(tint), static_cast<uint8_t>(tint));
  });
}

void regulate_climb_speed(GameFrame& f) {
  const FrameObject& view = *first_of(f, type_id::ViewAnchor);
  const double height = global_number(f, global_value::view_height);
  bool high = false, low = false;
  each_part(f, beast_part::body, [&](FrameObject& p) {
    high = high || p.exact_y <= view.exact_y + 0.33 * height;
    low = low || p.exact_y >= view.exact_y + 0.7 * height;
  });
  if (high && get(f, Key::climb_speed) > 80) add(f, Key::climb_speed, -(50 * dt()));
  if (low && get(f, Key::climb_speed) < 300) add(f, Key::climb_speed, 100 * dt());
  climb_drool(f, beast_part::body, -32, 113);
}

void spawn_impact_goop(GameFrame& f, FrameObject& part) {
  for (int i = 0; i < 3; ++i) {
    Sprite& g = *make_effect(f, trunc_i32(part.exact_x), trunc_i32(part.exact_y - 20), level_layer::sprites);
    g.set_animation("Goop " + std::to_string(1 + random_int(4)));
    value(g, E::movedir) = random_int(400) - 200;
    value(g, E::movespeed) = -2000;
    value(g, E::opacity) = 400;
    value(g, E::subopacity) = 500;
    value(g, E::angle) = random_int(4000) - 2000;
    value(g, E::gravity) = -100 - random_int(150);
    player::set_colour_keeping_alpha(g, 204, 87, 255);
    g.move_behind(part);
  }
}

void arm_impact(GameFrame& f, const Arm& arm) {
  if (!state_is(f, arm.latch, ArmSlam::armed)) return;
  set_state(f, arm.latch, ArmSlam::sounded);
  shake_view(f, 6, 20);
  FrameObject* part = first_part(f, arm.part);
  if (part == nullptr) return;
  sound(f, sound_id::rocket_bounce, arm.frequency, part->exact_x, -5);
  spawn_impact_goop(f, *part);
}

// r: the arms' swing radius.
void swing_arm(GameFrame& f, const Arm& arm, double r) {
  const double sine = get(f, arm.sine);
  if (sine >= 90 && sine < 270) {
    const double share = divide_f32_or_nan(sine - 90, 180);
    each_part(f, arm.part, [&](FrameObject& p) {
      value(p, P::offset_x) = 0;
      value(p, P::offset_y) = 2 * r * share - r;
      value(p, P::angle_offset) = arm.down_angle;
      value(p, P::angle_ease) = 0;
    });
    arm_impact(f, arm);
  }
  if (sine >= 270) set_state(f, arm.latch, ArmSlam::armed);
  each_part(f, arm.part, [&](FrameObject& p) { value(p, P::offset_x) += arm.push; });
}

void animate_climbing_body(GameFrame& f, double r) {
  if (get(f, Key::anim_sine) >= kFullTurn) add(f, Key::anim_sine, -kFullTurn);
  const double s = get(f, Key::anim_sine);
  const double s2 = get(f, Key::anim_sine2);
  bool root = false;
  each_part(f, beast_part::body, [&](FrameObject& p) {
    root = true;
    value(p, P::target_y) = 8 * sin_deg(2 * (s - 90)) + get(f, Key::body2_y);
    value(p, P::target_angle) = 6 * sin_deg(s);
    value(p, P::pos_y) = value(p, P::target_y);
  });
  if (root) regulate_climb_speed(f);
  add(f, Key::body2_y, -(get(f, Key::climb_speed) * dt()));
  if (get(f, Key::elevatin) > 0) {
    add(f, Key::body2_y, get(f, Key::elevatin) * dt());
  }
  each_part(f, beast_part::goop, [&](FrameObject& p) {
    value(p, P::offset_y) = 6 * sin_deg(2 * (s - 180));
    value(p, P::angle_offset) = 10 * sin_deg(s - 90);
  });
  each_part(f, 5, [&](FrameObject& p) {
    value(p, P::offset_y) = 4 * sin_deg(2 * (s - 135));
    value(p, P::angle_offset) = 5 * sin_deg(s - 110);
  });
  each_part(f, kArmOne.part, [&](FrameObject& p) {
    value(p, P::offset_x) = r * cos_deg(s) * 0.5;
    value(p, P::offset_y) = -r * sin_deg(s);
    value(p, P::angle_offset) = kFullTurn - s;
    value(p, P::angle_ease) = 5;
  });
  if (first_part(f, kArmOne.part) != nullptr) swing_arm(f, kArmOne, r);
  each_part(f, 9, [&](FrameObject& p) { value(p, P::angle_offset) = 45 * sin_deg(s - 180) + 10; });
  each_part(f, kArmTwo.part, [&](FrameObject& p) {
    value(p, P::offset_x) = -0.5 * r * cos_deg(s2);
    value(p, P::offset_y) = -r * sin_deg(s2);
    value(p, P::angle_offset) = s2;
    value(p, P::angle_ease) = 5;
  });
  if (first_part(f, kArmTwo.part) != nullptr) swing_arm(f, kArmTwo, r);
  each_part(f, 3, [&](FrameObject& p) { value(p, P::angle_offset) = -10 - 45 * sin_deg(s2 - 180); });
  each_selected_part(f, [&](FrameObject& p) {
    if (part_id(p) < beast_part::first_segment) return;
    value(p, P::angle_offset2) = 30 * sin_deg(s - (200 - 40 * (value(p, P::chain_index) + 1)));
  });
}

}  // namespace

void beast::climb_drool(GameFrame& f, double id, double top, int spread) {
  FrameObject* part = first_part(f, id);
  if (part == nullptr || !f.state<Area09State>().climb_spray.due(f.total_time, 0.25)) return;
  const int speed = 300 + random_int(300);
  const int dy = random_int(spread);
  const int dx = random_int(97);
  spawn_effect_call(f, "Front", part->exact_x - 48 + dx, part->exact_y + top + dy,
                    property_text({"AnimFrame,118,#Opacity,200,#MoveDir,90,#SubOpacity,350,#MoveSpeed,", int_to_string(speed)}),
                    {type_id::BossPart});
}

namespace {

// The climb: the sway from the climb speed, and the arms about the shoulder.
void beast_climbing_step(GameFrame& f) {
  add(f, Key::anim_sine, get(f, Key::climb_speed) * 1.3 * dt());
  set(f, Key::anim_sine2, trunc_i32(std::fmod(std::floor(get(f, Key::anim_sine) + 180 + 0.5), kFullTurn)));
  animate_climbing_body(f, kArmRadius);
}

using ClimbStep = void (*)(GameFrame&);
constexpr StateStep<BeastAnim, ClimbStep> kClimbSteps[] = {
    {BeastAnim::climbing, beast_climbing_step},
    {BeastAnim::climbing_defeat, run_beast_climb_collapse},
};

}  // namespace

void run_beast_climb_anim(GameFrame& f) {
  const double anim = get(f, Key::anim);
  // The throb belongs to the goop part: without one the rate and the phase stand still.
  if (anim != as_number(BeastAnim::climbing_defeat) && first_part(f, beast_part::goop) != nullptr) {
    update_goop_throb(f);
  }
  // The state read once: the climb, or the collapse ("anim" is always stored whole).
  run_state_step(kClimbSteps, state_in<BeastAnim>(anim), f);
}

// The climbing body's collapse once its box has no health left ("anim" 21), on the selected parts
// of phase group 2: it trembles, slumps sideways, roars, its goop part swells and bursts into goop
// and flecks with a flash, then leaves drift across the view while the goop drools. The timeline
// is "anim_add" in ticks; a window that completes jumps it on, so each stage (the burst above all)
// runs once.

using namespace beast;

namespace {

namespace E = alt::Effects;

constexpr double kSlumpFrom = 550, kRoarFrom = 600, kRoarEnd = 700, kRoarSound = 610, kSwellFrom = 710, kBurstAt = 900,
                 kLeavesFrom = 1100, kLeavesEnd = 2600;

double lerp(GameFrame& f) { return get(f, Key::anim_lerp); }

// A part's frame-sized size with its width set and its proportions kept.
void size_keeping_shape(Sprite& s, double width) {
  s.set_width(static_cast<float>(width));
  s.set_height(static_cast<float>(s.image_height() * divide_f32_or_nan(s.get_width(), s.image_width())));
}

void collapse_tremble(GameFrame& f) {
  each_part(f, beast_part::body, [](FrameObject& p) { value(p, P::target_angle) = random_int(5) - 2; });
  each_part(f, beast_part::goop, [](FrameObject& p) {
    value(p, P::offset_y) = 0;
    value(p, P::angle_offset) = random_int(20) - 10;
    Sprite& s = sprite_of(p);
    s.set_width(static_cast<float>(2.0 * s.image_width()));
    s.set_height(static_cast<float>(2.0 * s.image_height()));
    player::set_colour_keeping_alpha(p, 255, 255, 255);
  });
  each_part(f, 5, [](FrameObject& p) {
    value(p, P::offset_y) = 0;
    value(p, P::angle_offset) = random_int(20) - 10;
  });
  each_part(f, 7, [](FrameObject& p) {
    value(p, P::offset_x) = 30;
    value(p, P::offset_y) = -30;
    value(p, P::angle_offset) = random_int(20) - 100;
  });
  each_part(f, 9, [](FrameObject& p) { value(p, P::angle_offset) = random_int(20) + 35; });
  each_part(f, 1, [](FrameObject& p) {
    value(p, P::offset_x) = -30;
    value(p, P::offset_y) = -30;
    value(p, P::angle_offset) = random_int(20) + 80;
  });
  each_part(f, 3, [](FrameObject& p) { value(p, P::angle_offset) = random_int(20) - 55; });
  each_selected_part(f, [](FrameObject& p) {
    if (part_id(p) >= beast_part::first_segment) value(p, P::angle_offset2) = random_int(20) - 10;
  });
}

void collapse_slump(GameFrame& f) {
  if (lerp(f) > 1) set(f, Key::anim_lerp, 1);
  const double l = lerp(f);
  const double home = get(f, Key::body2_x);
  each_part(f, beast_part::body, [&](FrameObject& p) {
    value(p, P::target_angle) = -5 * l;
    value(p, P::target_x) = home + ((home - 64) - home) * l;
  });
  for (int arm : {7, 1}) {
    each_part(f, arm, [&](FrameObject& p) {
      value(p, P::offset_x) = 64 * l;
      value(p, P::angle_offset) = 0;
    });
  }
  each_part(f, 5, [&](FrameObject& p) {
    value(p, P::angle_offset) = 0;
    value(p, P::offset_x) = 32 * l;
  });
  each_part(f, beast_part::goop, [&](FrameObject& p) {
    value(p, P::offset_x) = -64 * l;
    value(p, P::offset_y) = 50 * l;
    value(p, P::angle_offset) = 0;
    p.move_to_front();
    if (l > 0.5) sprite_of(p).force_frame(12);
  });
  if (lerp(f) == 1) {
    set(f, Key::anim_add, 600);
    set(f, Key::anim_lerp, 0);
  }
}

void collapse_roar(GameFrame& f) {
  Area09State& a = f.state<Area09State>();
  if (anim_add(f) < kRoarSound && a.collapse_roar.starts_run(f.frame_counter)) {
    const FrameObject& view = *first_of(f, type_id::ViewAnchor);
    sound(f, sound_id::shake, 1.0, view.exact_x + 0.55 * global_number(f, global_value::view_width), -2);
  }
  each_part(f, beast_part::goop, [](FrameObject& p) { value(p, P::angle_offset) = random_int(5) - 2; });
}

void spawn_burst_goop(GameFrame& f, const FrameObject& goop) {
  double& side = global_number(f, global_value::scratch_counter);
  side = -side;
  Sprite& g = *make_effect(f, trunc_i32(goop.exact_x), trunc_i32(goop.exact_y), level_layer::front);
  g.set_animation("Goop " + std::to_string(1 + random_int(4)));
  value(g, E::movedir) = (100 + random_int(100)) * side;
  value(g, E::movespeed) = -1200;
  value(g, E::opacity) = 800;
  value(g, E::subopacity) = 500;
  value(g, E::angle) = random_int(4000) - 2000;
  value(g, E::gravity) = -300 - random_int(750);
}

void spawn_burst_flecks(GameFrame& f, const FrameObject& goop) {
  double& side = global_number(f, global_value::scratch_counter);
  side = -side;
  Sprite& g = *make_effect(f, trunc_i32(goop.exact_x), trunc_i32(goop.exact_y), level_layer::front);
  value(g, E::type) = beast_effect::fleck;
  g.set_animation("Default3");
  g.force_frame(9);
  value(g, E::movedir) = 90 - random_int(180) * side;
  value(g, E::movespeed) = 300 + random_int(300);
  value(g, E::slowdown) = 400;
  value(g, alt::Effects::BeastFleck::sway) = random_int(360);
}

void collapse_burst(GameFrame& f, const FrameObject& goop) {
  each_part(f, beast_part::goop, [](FrameObject& p) {
    Sprite& s = sprite_of(p);
    s.force_frame(13);
    size_keeping_shape(s, 2.0 * s.image_width());
  });
  for (int i = 0; i < 15; ++i) spawn_burst_goop(f, goop);
  for (int i = 0; i < 15; ++i) spawn_burst_flecks(f, goop);
}

void collapse_swell(GameFrame& f) {
  if (lerp(f) > 1) set(f, Key::anim_lerp, 1);
  const double l = lerp(f);
  each_part(f, beast_part::goop, [&](FrameObject& p) {
    value(p, P::angle_offset) = 0;
    Sprite& s = sprite_of(p);
    size_keeping_shape(s, 2.0 * s.image_width() + 120 * l);
  });
  FrameObject* goop = first_part(f, beast_part::goop);
  if (lerp(f) != 1 || goop == nullptr) return;
  set(f, Key::anim_add, 900);
  set(f, Key::anim_lerp, 0);
  global_number(f, global_value::slow_motion_timer) = 50;
  sound(f, sound_id::goop, 0.6, goop->exact_x, -1);
  sound(f, sound_id::goop, 0.9, goop->exact_x, -1);
  sound(f, sound_id::big_explosion, 0.8, 0, -6);
  sound(f, sound_id::big_explosion, 0.25, 0, -7);
  static const std::string kFlash = "#Type,16,Back,AnimFrame,23,Width,1280,Height,720,#Death,2";
  static const std::string kGlow = "#Type,16,Back,AnimFrame,23,Width,1280,Height,720,#Opacity,50,#SubOpacity,50,Opacity,50";
  spawn_effect_call(f, "HUD", 0, 0, kFlash, {type_id::BossPart});
  spawn_effect_call(f, "HUD", 0, 0, kGlow, {type_id::BossPart});
  global_number(f, global_value::scratch_counter) = 1;
  shake_view(f, 40, 15);
  collapse_burst(f, *goop);
}

const std::string& leaf_text(int speed, int anim_speed) {
  return property_text({"Animation,Pallisund,#MoveDir,135,AnimSpeed,", int_to_string(10 + anim_speed), ",#MoveSpeed,",
                        int_to_string(175 + speed)});
}

void spawn_falling_leaves(GameFrame& f) {
  Area09State& a = f.state<Area09State>();
  const FrameObject& view = *first_of(f, type_id::ViewAnchor);
  const double vw = global_number(f, global_value::view_width), vh = global_number(f, global_value::view_height);
  if (a.leaf_top.due(f.total_time, 1.0)) {
    const int speed = random_int(150);
    const int anim_speed = random_int(5);
    const int x = random_int(trunc_i32(vw));
    spawn_effect_call(f, "Collisions", view.exact_x + x, view.exact_y - 16, leaf_text(speed, anim_speed), {type_id::BossPart});
  }
  if (a.leaf_side.due(f.total_time, 1.11)) {
    const int speed = random_int(150);
    const int anim_speed = random_int(5);
    const int y = random_int(trunc_i32(vh));
    spawn_effect_call(f, "Collisions", view.exact_x + vw + 16, view.exact_y + y, leaf_text(speed, anim_speed),
                      {type_id::BossPart});
  }
  climb_drool(f, beast_part::goop, -56, 80);
}

}  // namespace

void run_beast_climb_collapse(GameFrame& f) {
  add(f, Key::anim_add, frame_units());
  if (anim_add(f) < kSlumpFrom) collapse_tremble(f);
  if (anim_add(f) >= kSlumpFrom && anim_add(f) < kRoarFrom) {
    add(f, Key::anim_lerp, 8 * dt());
    collapse_slump(f);
  }
  if (anim_add(f) >= kRoarFrom && anim_add(f) < kRoarEnd) {
    FrameObject& scroll = *first_of(f, type_id::Scroll);
    shake_view(scroll, 2);
    collapse_roar(f);
  }
  if (anim_add(f) >= kSwellFrom && anim_add(f) < kBurstAt) {
    add(f, Key::anim_lerp, 7 * dt());
    collapse_swell(f);
  }
  if (anim_add(f) >= kLeavesFrom && anim_add(f) < kLeavesEnd) spawn_falling_leaves(f);
}

// The lift's ride in the climbing fight. The platform and the view stand still: the scenery moves
// down at the lift's speed ("elevatin", px/s, from -70 up 60 a second to 150), the shaft's tiled
// walls scroll their texture and whatever has passed below the view is removed. A protagonist who
// falls below the view is hurt once and stood back on the platform 20 ticks later.

using namespace beast;

namespace {

namespace R = alt::Randoms;

// The lift's states by its speed; the ride stops when the group no longer runs.
enum class LiftState { waiting, accelerating, cruising };
constexpr double kTopSpeed = 150, kRamp = 60;
// The shaft's texture repeats every 256 pixels.
constexpr double kTextureRepeat = 256;
// Where a fallen protagonist stands again, and after how many ticks.
constexpr double kRecoverX = 1728, kRecoverBelowTop = 360, kRecoverTicks = 20;
constexpr double kFallDamage = 10;

LiftState ride_state(double speed) {
  if (speed < 0) return LiftState::waiting;
  return speed < kTopSpeed ? LiftState::accelerating : LiftState::cruising;
}

double lift_speed(GameFrame& f) { return get(f, Key::elevatin); }

constexpr int kShaftWalls[] = {type_id::ElevatorBackdropA, type_id::ElevatorBackdropB, type_id::ElevatorBackdropC};

void recover_fallen_player(GameFrame& f) {
  if (get(f, Key::ouchiez) < kRecoverTicks) return;
  remove(f, Key::ouchiez);
  FrameObject& mother = *first_of(f, type_id::Mother);
  mother.set_position(kRecoverX, first_of(f, type_id::ViewAnchor)->exact_y + kRecoverBelowTop);
  value(mother, alt::Mother::x) = mother.exact_x;
  value(mother, alt::Mother::y) = mother.exact_y;
  value(mother, alt::Mother::direction) = 1;
  value(mother, alt::Mother::speed2) = 1;
  zero_player_state(f);
}

void fall_check(GameFrame& f) {
  FrameObject& mother = *first_of(f, type_id::Mother);
  const double bottom = first_of(f, type_id::ViewAnchor)->exact_y + global_number(f, global_value::view_height);
  if (mother.exact_y >= bottom + 24 && !has(f, Key::ouchiez)) {
    insert(f, Key::ouchiez, 0);
    value(mother, alt::Mother::invincible) = 0;
    Sprite& hit = *make_random(f, trunc_i32(mother.exact_x), trunc_i32(mother.exact_y - 0.5 * sprite_of(mother).get_height()),
                               level_layer::sprites);
    hit.set_width(8);
    hit.set_height(8);
    value(hit, R::value2) = kFallDamage;
    value(hit, R::value3) = hit_target::protagonist;
  }
  if (has(f, Key::ouchiez)) {
    add(f, Key::ouchiez, frame_units());
    recover_fallen_player(f);
  }
}

// Moves the objects of a type down at `rate` of the lift's speed, the test deciding which move.
template <class Pick>
void ride_down(GameFrame& f, int type, double rate, Pick pick) {
  for_each_instance(f, type, [&](FrameObject& o) {
    if (pick(o)) o.set_y(o.exact_y + lift_speed(f) * dt() * rate);
  });
}
void cull_below(GameFrame& f, int type, double line) {
  for_each_instance(f, type, [&](FrameObject& o) {
    if (o.exact_y >= line) o.destroy();
  });
}

void scroll_elevator_scene(GameFrame& f) {
  for (int type : kShaftWalls) {
    for_each_instance(f, type, [](FrameObject& w) {
      double& scroll = value(w, alt::ElevatorBackdropA::texture_y);
      if (scroll <= -kTextureRepeat) scroll += kTextureRepeat;
      // The shaft's texture offset follows its scroll position on the same pass.
      auto& tiles = static_cast<TiledBackdrop&>(w);
      tiles.set_offset(tiles.offset_x, static_cast<float>(scroll));
    });
  }
  const FrameObject& view = *first_of(f, type_id::ViewAnchor);
  const double vx = view.exact_x, vy = view.exact_y, vw = global_number(f, global_value::view_width);
  auto in_view_band = [&](const FrameObject& o) { return o.exact_x >= vx - 128 && o.exact_x < vx + vw + 128 && o.exact_y >= vy; };
  for_each_instance(f, type_id::RoomProp, [&](FrameObject& o) {
    if (!in_view_band(o)) return;
    o.set_y(o.exact_y + lift_speed(f) * dt());
    if (o.exact_y >= vy + 880) o.destroy();
  });
  ride_down(f, type_id::SolidWall, 1, [](const FrameObject& o) { return o.exact_y > 360 && o.exact_y < 802; });
  for_each_instance(f, type_id::Effects, [&](FrameObject& o) {
    if (value(o, alt::Effects::type) != beast_effect::growth) return;
    o.set_y(o.exact_y + lift_speed(f) * dt());
    if (o.exact_y >= vy + 1100) o.destroy();
  });
  for_each_instance(f, type_id::MapBackdrop, [&](FrameObject& o) {
    if (o.exact_x != 1472) return;
    o.set_y(o.exact_y + lift_speed(f) * dt());
    if (o.exact_y >= vy + 800) o.destroy();
  });
  ride_down(f, type_id::StraitBackdropA, 0.1, [](const FrameObject&) { return true; });
  cull_below(f, type_id::StraitBackdropA, vy + 800);
}

}  // namespace

void run_beast_elevator(GameFrame& f) {
  fall_check(f);
  if (ride_state(lift_speed(f)) != LiftState::cruising) add(f, Key::elevatin, dt() * kRamp);
  if (ride_state(lift_speed(f)) == LiftState::waiting) return;
  for (int type : kShaftWalls) {
    for_each_instance(f, type, [&](FrameObject& w) {
      value(w, alt::ElevatorBackdropA::texture_y) -= lift_speed(f) * dt();
    });
  }
  scroll_elevator_scene(f);
}
