// The creature's jumps: animation state 1 flies the main point along a quadratic Bezier arc from
// where it stands to its target, bends the body and legs by the jump's progress and lands with a
// shake, dust and two sounds. Keys turn the same jump into a turning jump, a ground pound (its
// landing sends dirt, two fire waves and two ground bombs out to both sides) or the start of the
// ball form. State 2 is the short recovery after every landing.

#include <string>

#include "game/areas/area08/area08.h"
#include "game/areas/area08/creature.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/factories.h"
#include "game/objects/kinds.h"
#include "game/objects/level_layers.h"
#include "game/world/world_call_wrappers.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace B = alt::BossPart::CityCreature;
namespace R = alt::Randoms;
namespace E = alt::Effects;

// A jump asked with no speed would never land: it flies at the common jump's speed instead.
constexpr double kDefaultJumpSpeed = 1;
// Both are compared with "mo_jump2", the jump's progress, which runs from 0 at take-off to 1 at
// landing.
constexpr double kTurnProgress = 0.25, kBallProgress = 0.4;
// Heights of the main point above the ground. A jump aims at and lands on the crouch height, and
// the recovery later lifts the point to the standing one.
constexpr double kCrouchAboveGround = 100, kStandAboveGround = 190;
constexpr double kStandTicks = 10, kLandingTicks = 30;
constexpr int kPoundDirtCount = 9;
// After a ground pound the two shakes add up: the impact sets 45 and the landing in the same pass
// raises it to 65.
constexpr double kPoundShake = 45, kLandingShake = 20, kLandingShakeSpeed = 15;
constexpr double kPoundWaveSpeed = 500, kBombDirection = 700;


// Each selected body part of a kind (and, for the legs, of a segment; -1 any).
template <class Fn>
void each_part(GameFrame& f, int32_t kind, int32_t segment, Fn fn) {
  // Walks the current selection only, so the poses below reach just the parts the caller has
  // selected.
  for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& p) {
    if (value(p, B::kind) == kind && (segment < 0 || value(p, B::segment) == segment)) fn(p);
  });
}

// Bends the body linearly with progress t, so most angles swing through zero near the middle: the
// main body goes from -30 at t = 0 over 0 at 0.5 to 30 at 1. It also moves the jump's clock on, so
// it must run once per pass.
void pose_jump_flight(GameFrame& f, Hashtable& s, double t) {
  each_part(f, creature_part::tail, -1, [](FrameObject& p) { value(p, B::ease_rate) = 12; });
  each_part(f, creature_part::rear_body, -1, [](FrameObject& p) { value(p, B::ease_rate) = 12; });
  each_part(f, creature_part::main_body, -1, [&](FrameObject& p) { value(p, B::angle_offset) = 60 * t - 30; });
  each_part(f, creature_part::chest, -1, [&](FrameObject& p) {
    value(p, B::ease_rate) = 8;
    value(p, B::angle_offset) = 30 * t - 15;
  });
  each_part(f, creature_part::head, -1, [&](FrameObject& p) {
    value(p, B::ease_rate) = 8;
    value(p, B::offset_y) = 160 * t - 80;
    value(p, B::angle_offset) = 30 * t - 15;
  });
  // The front legs' second segment gets its quicker easing from the top of the arc on; before that
  // its rate is left alone.
  if (t >= 0.5) each_part(f, creature_part::leg_front, 2, [](FrameObject& p) { value(p, B::ease_rate) = 15; });
  each_part(f, creature_part::leg_front, 1, [&](FrameObject& p) {
    value(p, B::ease_rate) = 15;
    value(p, B::offset_x) = 210 * t - 90;
    value(p, B::offset_y) = 40 - 80 * t;
    value(p, B::angle_offset) = 25 * t - 10;
  });
  each_part(f, creature_part::leg_back, 0, [&](FrameObject& p) {
    value(p, B::ease_rate) = 15;
    value(p, B::offset_x) = 60 * t;
    value(p, B::angle_offset) = 25 * t - 10;
  });
  // Second advance of the progress in a pass; animate_jump makes the first before it computes the
  // curve. Speed 1 therefore gains 2/60 a pass at 60 passes a second and lands after 30 passes,
  // not 60. The pose above used the value from before this step.
  s.add_double_cached(HT_SLOT(), "mo_jump2", s.get_number_cached(HT_SLOT(), "mo_jump1") * dt());
  // A nudge of under 0.02 pixels at 60 passes a second. The next curve point, or the landing,
  // overwrites the height.
  s.add_double_cached(HT_SLOT(), "mo_mainy", s.get_number_cached(HT_SLOT(), "mo_jump2") * dt());
}

// Zeroes the offsets and angles that the flight pose wrote, which would otherwise stay frozen at
// their last values on the ground.
void pose_jump_landing(GameFrame& f) {
  each_part(f, creature_part::rear_body, -1, [](FrameObject& p) { value(p, B::ease_rate) = 12; });
  each_part(f, creature_part::main_body, -1, [](FrameObject& p) {
    value(p, B::angle_offset) = 0;
    value(p, B::ease_rate) = 10;
    value(p, B::turn_rate) = 10;
  });
  each_part(f, creature_part::chest, -1, [](FrameObject& p) {
    value(p, B::ease_rate) = 10;
    value(p, B::angle_offset) = 0;
  });
  each_part(f, creature_part::head, -1, [](FrameObject& p) {
    value(p, B::angle_offset) = 0;
    value(p, B::ease_rate) = 10;
    value(p, B::offset_y) = 0;
  });
  each_part(f, creature_part::leg_front, 1, [](FrameObject& p) {
    value(p, B::ease_rate) = 15;
    value(p, B::offset_y) = 0;
    value(p, B::offset_x) = 0;
    value(p, B::angle_offset) = 0;
  });
  each_part(f, creature_part::leg_back, 0, [](FrameObject& p) {
    value(p, B::ease_rate) = 15;
    value(p, B::offset_x) = 0;
    value(p, B::angle_offset) = 0;
  });
}

// Throws up one clod from a random spot in a strip around x, with random spin, drift and gravity,
// so that the nine from one impact spread out.
void spawn_pound_dirt(GameFrame& f, double x, double ground) {
  const int32_t spin = random_int(400) - 200;
  const int32_t gravity = -500 - random_int(800);
  const int32_t direction = random_int(1000) - 500;
  const int32_t offset = random_int(100);
  const std::string& list =
      property_text({"Animation,Default2,AnimFrame,112,#Opacity,800,#SubOpacity,600,#MoveDir,", std::to_string(direction),
                     ",#Gravity,", std::to_string(gravity), ",#MoveSpeed,-3000,#Angle,", std::to_string(spin)});
  spawn_effect_call(f, "Sprites", x - 50 + offset, ground, list, {type_id::BossPart});
}

void ground_pound_impact(GameFrame& f, Hashtable& s) {
  // Has to be set before land() runs, because that reads the current shake and adds its own to it.
  if (FrameObject* scroll = first_of(f, type_id::Scroll)) value(*scroll, alt::Scroll::shake) = kPoundShake;
  const double x = s.get_number_cached(HT_SLOT(), "mo_mainx"), ground = s.get_number_cached(HT_SLOT(), "mo_ground");
  for (int i = 0; i < kPoundDirtCount; ++i) spawn_pound_dirt(f, x, ground);
  // One wave to the right and one to the left: the sign of side goes into the speed, giving 500
  // and -500. The bombs below use it for their direction in the same way.
  for (double side : {1.0, -1.0}) {
    Sprite* wave = create_object_as<Sprite>(type_id::Randoms, trunc_i32(x), trunc_i32(ground));
    f.create_object(wave, level_layer::sprites);
    value(*wave, R::type) = random_type::generator;
    value(*wave, R::Generator::kind) = generator_kind::fire_wave;
    value(*wave, R::value3) = side * kPoundWaveSpeed;
    value(*wave, R::value6) = 125;
    value(*wave, R::value7) = 10;
    text(*wave, R::string) = "0,0,0,0,67";
  }
  for (double side : {1.0, -1.0}) {
    Sprite* bomb = create_object_as<Sprite>(type_id::Effects, trunc_i32(x), trunc_i32(ground));
    f.create_object(bomb, level_layer::collisions);
    value(*bomb, E::type) = effect_kind::falling_bomb;
    value(*bomb, E::variable) = -1000;
    value(*bomb, E::variable4) = 10;
    value(*bomb, E::movedir) = side * kBombDirection;
  }
}

// Ends the flight: sets the height exactly to the crouch, whatever the last curve point was,
// switches to the landing state, and adds shake, dust and sounds. The horizontal position stays at
// the last curve point.
void land(GameFrame& f, Hashtable& s) {
  // With speed and progress back at 0, the progress tests that follow the landing in animate_jump
  // fail for this pass, and a next jump that brings no speed gets the default.
  s.set_int_cached(HT_SLOT(), "mo_jump1", 0);
  s.set_int_cached(HT_SLOT(), "mo_jump2", 0);
  s.set_double_cached(HT_SLOT(), "mo_mainy", s.get_number_cached(HT_SLOT(), "mo_ground") - kCrouchAboveGround);
  s.set_double_cached(HT_SLOT(), "mo_animation", as_number(CreatureAnimation::landing));
  // The landing adds its shake to the one already running.
  if (const FrameObject* scroll = first_of(f, type_id::Scroll)) {
    shake_view(f, value(*scroll, alt::Scroll::shake) + kLandingShake, kLandingShakeSpeed);
  }
  const double x = s.get_number_cached(HT_SLOT(), "mo_mainx"), ground = s.get_number_cached(HT_SLOT(), "mo_ground");
  spawn_random_call(f, "Front", x - 120, ground - 8, "#Value2,3", {type_id::BossPart});
  spawn_random_call(f, "Front", x + 120, ground - 8, "#Value2,3", {type_id::BossPart});
  play_sound_call(f, sound_id::crash, 0.6, x, 0, {type_id::BossPart});
  play_sound_call(f, sound_id::boom, 0.8, x, -4, {type_id::BossPart});
  pose_jump_landing(f);
}

// Puts the head behind the protagonist in the drawing order. Without a protagonist there is
// nothing to order against, and the order stays as it is.
void head_behind_protagonist(GameFrame& f) {
  FrameObject* tavik = first_of(f, type_id::Tavik);
  if (tavik == nullptr) return;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (value(p, B::kind) == creature_part::head) p.move_behind(*tavik);
  });
}

// Widens the selection to every body part for the reset, because the caller may be working on
// fewer.
void reset_all_parts(GameFrame& f) {
  SelectionGuard all(f, type_id::BossPart, SelectionStart::select_all);
  f.params.count = 0;
  reset_creature_pose(f);
}

}  // namespace

// Rounds the sum to single precision before halving it in double. For 0.1 and 0.2 that is the
// float nearest 0.3, halved, which differs slightly from an all-double result.
double creature_bezier_middle(double a, double b) { return static_cast<double>(static_cast<float>(a + b)) * 0.5; }

// Runs one pass of the flight: set-up on the first pass, half of the progress, the curve point,
// the pose with the other half, then the events that the new progress has reached. The events read
// progress again from the table, so they see the value after both advances.
void animate_jump(GameFrame& f) {
  Hashtable& s = *f.scene_variables();
  if (s.get_number_cached(HT_SLOT(), "mo_animvar3") == 0) {
    s.set_int_cached(HT_SLOT(), "mo_animvar3", 1);
    s.set_double_cached(HT_SLOT(), "mo_jumpwasx", s.get_number_cached(HT_SLOT(), "mo_mainx"));
    s.set_double_cached(HT_SLOT(), "mo_jumpgoy", s.get_number_cached(HT_SLOT(), "mo_ground") - kCrouchAboveGround);
    play_sound_call(f, sound_id::swing, 0.5, s.get_number_cached(HT_SLOT(), "mo_mainx"), 4, {type_id::BossPart});
    // A start height of 0 means none was given. Whoever asks for the jump can preset another one,
    // and it is kept.
    if (s.get_number_cached(HT_SLOT(), "mo_jumpwasy") == 0) s.set_double_cached(HT_SLOT(), "mo_jumpwasy", s.get_number_cached(HT_SLOT(), "mo_mainy"));
  }
  if (s.get_number_cached(HT_SLOT(), "mo_jump1") == 0) s.set_double_cached(HT_SLOT(), "mo_jump1", kDefaultJumpSpeed);
  s.add_double_cached(HT_SLOT(), "mo_jump2", s.get_number_cached(HT_SLOT(), "mo_jump1") * dt());
  const double wasx = s.get_number_cached(HT_SLOT(), "mo_jumpwasx"), wasy = s.get_number_cached(HT_SLOT(), "mo_jumpwasy");
  const double gox = s.get_number_cached(HT_SLOT(), "mo_jumpgox"), goy = s.get_number_cached(HT_SLOT(), "mo_jumpgoy");
  // The control point lies "mo_jumpheight" above the middle of start and target, but the curve
  // reaches half of that: between level ends, a height of 300 peaks 150 pixels up.
  compute_bezier_point_call(f, s.get_number_cached(HT_SLOT(), "mo_jump2"), wasx, wasy, creature_bezier_middle(gox, wasx),
                            creature_bezier_middle(goy, wasy) - s.get_number_cached(HT_SLOT(), "mo_jumpheight"), gox, goy, {type_id::BossPart});
  // The curve call leaves its result in these two keys, so they are copied before anything else
  // can compute another curve.
  s.set_double_cached(HT_SLOT(), "mo_mainx", s.get_number_cached(HT_SLOT(), "bezierx"));
  s.set_double_cached(HT_SLOT(), "mo_mainy", s.get_number_cached(HT_SLOT(), "beziery"));
  pose_jump_flight(f, s, s.get_number_cached(HT_SLOT(), "mo_jump2"));
  // The key's presence counts, not its value, and it is removed so the impact happens once. This
  // must come before land(), which resets the progress tested here.
  if (s.get_number_cached(HT_SLOT(), "mo_jump2") >= 1 && s.has_cached(HT_SLOT(), "mo_groundpound")) {
    s.remove("mo_groundpound");
    ground_pound_impact(f, s);
  }
  if (s.get_number_cached(HT_SLOT(), "mo_jump2") >= 1) land(f, s);
  // Going from 1 to 2 makes the turn happen once. At speed 1 the seventh pass stands at 14/60 and
  // the eighth at 16/60, so the facing flips in the eighth.
  if (s.get_number_cached(HT_SLOT(), "mo_jump2") >= kTurnProgress && s.get_number_cached(HT_SLOT(), "mo_turn") == 1) {
    s.set_int_cached(HT_SLOT(), "mo_turn", 2);
    s.set_double_cached(HT_SLOT(), "mo_maind", -s.get_number_cached(HT_SLOT(), "mo_maind"));
    head_behind_protagonist(f);
  }
  // The ball mark works the same way: the selected body parts are hidden first, then the whole
  // pose is reset.
  if (s.get_number_cached(HT_SLOT(), "mo_jump2") >= kBallProgress && s.get_number_cached(HT_SLOT(), "mo_ball") == 1) {
    s.set_int_cached(HT_SLOT(), "mo_ball", 2);
    for_each_selected(f.instances(type_id::BossPart), [](FrameObject& p) { p.set_visible(false); });
    reset_all_parts(f);
  }
}

// Crouches for the first 10 ticks, stands from then on, and at 30 resets the pose and clears the
// busy flag so that the next behaviour can be chosen.
void animate_landing_recovery(GameFrame& f) {
  Hashtable& s = *f.scene_variables();
  if (s.get_number_cached(HT_SLOT(), "mo_animvar1") >= kStandTicks) {
    s.set_double_cached(HT_SLOT(), "mo_mainy", s.get_number_cached(HT_SLOT(), "mo_ground") - kStandAboveGround);
  }
  if (s.get_number_cached(HT_SLOT(), "mo_animvar1") >= kLandingTicks) {
    reset_all_parts(f);
    s.set_int_cached(HT_SLOT(), "mo_behave_busy", 0);
    // Comes after the reset, so the tail's rate holds whatever the reset wrote.
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
      if (value(p, B::kind) == creature_part::tail) value(p, B::ease_rate) = 15;
    });
  }
}
