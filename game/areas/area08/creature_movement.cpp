// The creature on the move, the animation states that carry its body about: the idle sway and the
// walk, the jumps and their landing, and the ball form that a jump starts and that unrolls into a
// jump.

#include <cmath>
#include <string>

#include "game/areas/area08/area08.h"
#include "game/areas/area08/creature.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/factories.h"
#include "game/objects/kinds.h"
#include "game/objects/level_layers.h"
#include "game/objects/sounds.h"
#include "game/world/world_call_wrappers.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

using namespace creature_fight;

// The creature's two open-ended states: the idle sway (the torso breathes, the head bobs) and the
// walk (the feet trace ellipses in a step cycle that follows the distance walked, the body bobs,
// each footfall thuds, the arena limits turn the walk inwards), and the glide a walk leaves.
namespace {

namespace B = alt::BossPart::CityCreature;

// The body covers 0.8 of the walking speed, so the top speed of 450 moves it 360 pixels a second.
// From rest, 800 a second reaches the top in about 0.56 seconds, and the glide's 1100 takes it
// back to 0 in about 0.41.
constexpr double kWalkAcceleration = 800, kWalkTopSpeed = 450, kWalkStride = 0.8, kGlideDecay = 1100;
constexpr double kFeetEase = 12, kSwayEase = 10, kTailEase = 15;

// The part of a kind, or of an index, in the driver's selection.
template <class Fn>
void each_of_kind(GameFrame& f, int32_t kind, Fn fn) {
  for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& p) {
    if (value(p, B::kind) == kind) fn(p);
  });
}
template <class Fn>
void each_of_index(GameFrame& f, int32_t index, Fn fn) {
  for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& p) {
    // The bound on the kind keeps out parts of higher kinds that carry the same index.
    if (value(p, B::part_index) == index && value(p, B::kind) <= creature_part::leg_front) fn(p);
  });
}

// A foot's step: its ellipse offsets and, where given, its tilt.
struct FootStep {
  int32_t index;
  // Used as x = reach_x * cos(phase + phase_x) + shift_x and y = rise * sin(phase + phase_y), in
  // degrees.
  double reach_x, shift_x, phase_x, rise, phase_y;
  // When false, the walk leaves the foot's angle untouched and tilt_phase has no effect.
  bool tilts;
  double tilt_phase;
};
// The four feet run a quarter cycle apart, at 0, 90, -180 and -90 degrees, so they do not step
// together. At walk phase 0 part 15 is at x 60, y 0, while part 7 is at x 20, y 80.
constexpr FootStep kFeet[] = {
    {15, 60, 0, 0, 70, 0, true, -90},
    {7, 40, 20, 90, 80, 90, false, 0},
    {4, 60, 0, -180, 80, -180, true, -270},
    {0, 40, 20, -90, 80, -90, false, 0},
};

// A contact value of 1 is a fresh footfall; setting it to 2 keeps the same contact from thudding
// again next pass. Several feet landing in one pass share a single shake and sound, placed at the
// first foot found.
void footfall(GameFrame& f) {
  FrameObject* first = nullptr;
  for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& p) {
    if (value(p, B::kind) > creature_part::leg_front || value(p, B::foot_contact) != 1) return;
    if (first == nullptr) first = &p;
    value(p, B::foot_contact) = 2;
  });
  if (first == nullptr) return;
  shake_view(f, 4);
  // Varies the pitch between about 1.1 and 1.3, so the steps do not sound identical.
  const float frequency = static_cast<float>(1100 + random_int(200)) / 1000.0f;
  play_sound_call(f, sound_id::crash, frequency, first->exact_x, -4, {type_id::BossPart});
}

}  // namespace

// Treats "animvar1" as a phase in degrees and hangs the torso and head on sines of it. The chest's
// and head's bob lag by 10 and 30 degrees, so the movement travels up the body: at phase 90 the
// body is at 20, the chest at about 7.9 and the head at about 6.9.
void animate_idle_sway(GameFrame& f) {
  // Subtracts one full turn and keeps the remainder, so the sway does not jump at the wrap.
  if (get(f, Key::animvar1) >= 360) add(f, Key::animvar1, -360);
  const double phi = get(f, Key::animvar1);
  each_of_kind(f, creature_part::tail, [](FrameObject& p) { value(p, B::ease_rate) = kTailEase; });
  each_of_kind(f, creature_part::main_body, [&](FrameObject& p) {
    value(p, B::ease_rate) = kSwayEase;
    value(p, B::offset_y) = 20 * sin_deg(phi);
    value(p, B::angle_offset) = 3 * sin_deg(phi - 10);
  });
  each_of_kind(f, creature_part::chest, [&](FrameObject& p) {
    value(p, B::ease_rate) = kSwayEase;
    value(p, B::offset_y) = 8 * sin_deg(phi - 10);
    value(p, B::angle_offset) = 3 * sin_deg(phi - 20);
  });
  each_of_kind(f, creature_part::head, [&](FrameObject& p) {
    value(p, B::ease_rate) = kSwayEase;
    value(p, B::offset_y) = 8 * sin_deg(phi - 30);
    value(p, B::angle_offset) = 4 * sin_deg(phi + 40);
  });
}

// Integrates speed and position, then poses the body from the step phase. The signed speed in
// "animvar2" is in room terms, positive to the right, while the push in "animvar3" is relative to
// the facing. "slowdown" takes the speed from before this pass's push, as the start value for the
// glide.
void animate_walk(GameFrame& f) {
  if (get(f, Key::animvar1) >= 360) add(f, Key::animvar1, -360);
  // The phase can also run below zero, so it is wrapped at both ends.
  if (get(f, Key::animvar1) < 0) add(f, Key::animvar1, 360);
  set(f, Key::slowdown, get(f, Key::animvar2));
  // The push accelerates along the facing (1) or against it (-1).
  const double facing = get(f, Key::maind), push = get(f, Key::animvar3);
  if (facing == 1 || facing == -1) {
    // A push equal to the facing speeds the creature up to the right, even when it faces left:
    // facing -1 with push -1 still adds 800 a second. Any other facing than 1 or -1 leaves the
    // speed alone.
    if (push == facing) add(f, Key::animvar2, kWalkAcceleration * dt());
    if (push == -facing) add(f, Key::animvar2, -(kWalkAcceleration * dt()));
  }
  if (get(f, Key::animvar2) > kWalkTopSpeed) set(f, Key::animvar2, kWalkTopSpeed);
  if (get(f, Key::animvar2) < -kWalkTopSpeed) set(f, Key::animvar2, -kWalkTopSpeed);
  const double phi = get(f, Key::animvar1);
  set(f, Key::mainy, get(f, Key::ground) + 7 * sin_deg(2 * phi) - 190);
  // At top speed this is 450 * 0.8 / 60 = 6 pixels a pass at 60 passes a second.
  add(f, Key::mainx, get(f, Key::animvar2) * kWalkStride * dt());
  // The chest follows the main body's tilt 45 degrees later and the head 90 degrees later. The
  // double phase in the height above makes the body bob twice per step cycle, once for each half.
  each_of_kind(f, creature_part::main_body, [&](FrameObject& p) { value(p, B::angle_offset) = 2 * sin_deg(phi); });
  each_of_kind(f, creature_part::chest, [&](FrameObject& p) { value(p, B::angle_offset) = 4 * sin_deg(phi - 45); });
  each_of_kind(f, creature_part::head, [&](FrameObject& p) { value(p, B::angle_offset) = 4 * sin_deg(phi - 90); });
  for (const FootStep& foot : kFeet) {
    each_of_index(f, foot.index, [&](FrameObject& p) {
      value(p, B::ease_rate) = kFeetEase;
      // The cosine for x and the sine for y trace the ellipse, and shift_x moves its centre
      // forward or back.
      value(p, B::offset_x) = foot.reach_x * cos_deg(phi + foot.phase_x) + foot.shift_x;
      value(p, B::offset_y) = foot.rise * sin_deg(phi + foot.phase_y);
      if (foot.tilts) value(p, B::angle_offset) = 22 * sin_deg(phi + foot.tilt_phase);
    });
  }
  footfall(f);
  // Beyond a limit the walk always pushes back into the arena, whichever way the creature faces.
  const double x = get(f, Key::mainx);
  if (facing != 1 && facing != -1) return;
  // Left of the arena the push becomes the facing, which accelerates to the right; on the far side
  // its negative accelerates to the left. The push was read at the top, so this works from the
  // next pass on, and the creature runs a little further while it brakes.
  if (x < get(f, Key::limitl)) set(f, Key::animvar3, facing);
  if (x > get(f, Key::limitr)) set(f, Key::animvar3, -facing);
}

// Brings the leftover speed to 0 from either side. A step that crosses zero is cut off there, so
// the glide cannot swing back and forth: at 60 passes a second a step is about 18, and a rest of
// 10 becomes 0, not -8.
void decay_glide(GameFrame& f) {
  if (get(f, Key::slowdown) > 0) {
    add(f, Key::slowdown, -(kGlideDecay * dt()));
    if (get(f, Key::slowdown) < 0) set(f, Key::slowdown, 0);
  }
  if (get(f, Key::slowdown) < 0) {
    add(f, Key::slowdown, kGlideDecay * dt());
    if (get(f, Key::slowdown) > 0) set(f, Key::slowdown, 0);
  }
}

// The creature's jumps: animation state 1 flies the main point along a quadratic Bezier arc from
// where it stands to its target, bends the body and legs by the jump's progress and lands with a
// shake, dust and two sounds. Keys turn the same jump into a turning jump, a ground pound (its
// landing sends dirt, two fire waves and two ground bombs out to both sides) or the start of the
// ball form. State 2 is the short recovery after every landing.
namespace {

namespace R = alt::Randoms;
namespace E = alt::Effects;

// A jump asked with no speed would never land: it flies at the common jump's speed instead.
constexpr double kDefaultJumpSpeed = 1;
// Marks on the jump's progress. A jump begun by ball_unroll starts at 0.3, already beyond the
// turning mark.
constexpr double kTurnProgress = 0.25, kBallProgress = 0.4;
constexpr double kCrouchAboveGround = 100, kStandAboveGround = 190;
constexpr double kStandTicks = 10, kLandingTicks = 30;
constexpr int kPoundDirtCount = 9;
constexpr double kPoundShake = 45, kLandingShake = 20, kLandingShakeSpeed = 15;
constexpr double kPoundWaveSpeed = 500, kBombDirection = 700;

// Each selected body part of a kind (and, for the legs, of a segment; -1 any).
template <class Fn>
void each_part(GameFrame& f, int32_t kind, int32_t segment, Fn fn) {
  for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& p) {
    if (value(p, B::kind) == kind && (segment < 0 || value(p, B::segment) == segment)) fn(p);
  });
}

// Sets the pose from the progress that the caller's curve point used, then advances the clock.
// Head, chest and legs each go linearly between two extremes: the head's height offset runs from
// -80 to 80, and the front legs' first segment from x -90 to 120.
void pose_jump_flight(GameFrame& f, double t) {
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
  // The other half of a pass's progress, after the one in animate_jump. A speed of 0.75 therefore
  // gains 0.025 a pass at 60 passes a second.
  add(f, Key::jump2, get(f, Key::jump1) * dt());
  add(f, Key::mainy, get(f, Key::jump2) * dt());
}

// Undoes what the flight pose left in the offsets and angles. The tail is not touched and keeps
// the flight's rate of 12 until the recovery ends.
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

// Raises the shake, throws the dirt, and sends a wave and a bomb to each side, all from the main
// point's x at ground level. It runs before land(), which builds its own shake on this one.
void ground_pound_impact(GameFrame& f) {
  shake_view(f, kPoundShake);
  const double x = get(f, Key::mainx), ground = get(f, Key::ground);
  for (int i = 0; i < kPoundDirtCount; ++i) spawn_pound_dirt(f, x, ground);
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
    // The sign of side sends one bomb right and one left with equal strength.
    value(*bomb, E::movedir) = side * kBombDirection;
  }
}

// Puts the main point at the crouch height, enters the landing state and clears speed and
// progress, which also shuts the progress checks still to come in this pass.
void land(GameFrame& f) {
  set(f, Key::jump1, 0);
  set(f, Key::jump2, 0);
  set(f, Key::mainy, get(f, Key::ground) - kCrouchAboveGround);
  set_state(f, Key::animation, CreatureAnimation::landing);
  // The landing adds its shake to the one already running.
  if (const FrameObject* scroll = first_of(f, type_id::Scroll)) {
    shake_view(f, value(*scroll, alt::Scroll::shake) + kLandingShake, kLandingShakeSpeed);
  }
  const double x = get(f, Key::mainx), ground = get(f, Key::ground);
  spawn_random_call(f, "Front", x - 120, ground - 8, "#Value2,3", {type_id::BossPart});
  spawn_random_call(f, "Front", x + 120, ground - 8, "#Value2,3", {type_id::BossPart});
  play_sound_call(f, sound_id::crash, 0.6, x, 0, {type_id::BossPart});
  play_sound_call(f, sound_id::boom, 0.8, x, -4, {type_id::BossPart});
  pose_jump_landing(f);
}

// Called as the creature turns in the air, so that the head is drawn behind the protagonist from
// then on.
void head_behind_protagonist(GameFrame& f) {
  FrameObject* tavik = first_of(f, type_id::Tavik);
  if (tavik == nullptr) return;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (value(p, B::kind) == creature_part::head) p.move_behind(*tavik);
  });
}

void reset_all_parts(GameFrame& f) {
  SelectionGuard all(f, type_id::BossPart, SelectionStart::select_all);
  f.params.count = 0;
  reset_creature_pose(f);
}

}  // namespace

double creature_bezier_middle(double a, double b) { return static_cast<double>(static_cast<float>(a + b)) * 0.5; }

// The order within a pass matters: the start is recorded before the progress moves, the curve is
// computed from the first half of the progress, and pound, landing, turn and ball are tested
// against the full progress afterwards.
void animate_jump(GameFrame& f) {
  // Runs on the first pass of a jump and records where it began. The target height is set here as
  // well, while the target x must come from whoever asked for the jump.
  if (get(f, Key::animvar3) == 0) {
    set(f, Key::animvar3, 1);
    set(f, Key::jumpwasx, get(f, Key::mainx));
    set(f, Key::jumpgoy, get(f, Key::ground) - kCrouchAboveGround);
    play_sound_call(f, sound_id::swing, 0.5, get(f, Key::mainx), 4, {type_id::BossPart});
    // Keeps a start height that was already given, as ball_unroll does; 0 stands for none.
    if (get(f, Key::jumpwasy) == 0) set(f, Key::jumpwasy, get(f, Key::mainy));
  }
  if (get(f, Key::jump1) == 0) set(f, Key::jump1, kDefaultJumpSpeed);
  add(f, Key::jump2, get(f, Key::jump1) * dt());
  const double wasx = get(f, Key::jumpwasx), wasy = get(f, Key::jumpwasy);
  const double gox = get(f, Key::jumpgox), goy = get(f, Key::jumpgoy);
  // The middle point pulls the curve up but is not reached: with level ends and a jump height of
  // 500, the top is 250 pixels up.
  compute_bezier_point_call(f, get(f, Key::jump2), wasx, wasy, creature_bezier_middle(gox, wasx),
                            creature_bezier_middle(goy, wasy) - get(f, Key::jumpheight), gox, goy, {type_id::BossPart});
  set(f, Key::mainx, get(f, Key::bezierx));
  set(f, Key::mainy, get(f, Key::beziery));
  pose_jump_flight(f, get(f, Key::jump2));
  // The pound and the landing share a pass, pound first, because land() sets the progress back to
  // 0.
  if (get(f, Key::jump2) >= 1 && has(f, Key::groundpound)) {
    remove(f, Key::groundpound);
    ground_pound_impact(f);
  }
  if (get(f, Key::jump2) >= 1) land(f);
  // At a very high speed the landing could come in the same pass that reaches this mark; the
  // progress is 0 by then, and the turn does not happen.
  if (get(f, Key::jump2) >= kTurnProgress && get(f, Key::turn) == 1) {
    set(f, Key::turn, 2);
    set(f, Key::maind, -get(f, Key::maind));
    head_behind_protagonist(f);
  }
  // Moving on to 2 stops the hiding and the reset from repeating in later passes of the jump.
  if (get(f, Key::jump2) >= kBallProgress && get(f, Key::ball) == 1) {
    set(f, Key::ball, 2);
    for_each_selected(f.instances(type_id::BossPart), [](FrameObject& p) { p.set_visible(false); });
    reset_all_parts(f);
  }
}

// Runs after each landing: it lifts the main point 90 pixels from crouch to stand, then gives the
// creature free for its next behaviour.
void animate_landing_recovery(GameFrame& f) {
  if (get(f, Key::animvar1) >= kStandTicks) {
    set(f, Key::mainy, get(f, Key::ground) - kStandAboveGround);
  }
  if (get(f, Key::animvar1) >= kLandingTicks) {
    reset_all_parts(f);
    set(f, Key::behave_busy, 0);
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
      if (value(p, B::kind) == creature_part::tail) value(p, B::ease_rate) = 15;
    });
  }
}

// The creature's ball attack: the ring of ball parts curls (swelling and shrinking), drops to the
// ground facing the protagonist, rolls at him at up to 600 pixels a second, is knocked back by his
// attacks, explosives and shots, and once far beyond the arena hops up, curls again and unrolls
// into a jump that gives the body back. The phase clock is "mo_ball2".
namespace {

// The phases, by the phase clock's value.
enum class BallPhase : int { start = 0, curl = 1, drop = 200, roll = 500, leave = 800, leap = 900, gone = 1000 };

constexpr double kCurlRate = 300, kHeldCurlSlowdown = 200, kCurlSpin = 800, kCurlDone = 190;
// The drop starts with an upward speed, as y grows downwards: the ball hops up about 70 pixels
// before gravity brings it down.
constexpr double kDropStart = -800, kDropGravity = 4500, kAirSpin = 900, kRestAbove = 200;
constexpr double kRollAcceleration = 1000, kRollTop = 600, kRollTurn = 0.35, kBackwardsStart = -300;
// 1040 pixels past either limit ends the roll. The leap back rises from -1200 until the speed is
// -100, about 150 pixels.
constexpr double kBeyondArena = 400 + 640, kLeapStart = -1200, kReformAt = -100;
constexpr double kContactReach = 240, kAttackReach = 220, kThingReach = 200;
// Added to the rolling speed. At 600 a light knock stops the ball dead; a heavy one would give
// -1400, and the floor makes that -500.
constexpr double kLightKnock = -600, kHeavyKnock = -2000, kKnockFloor = -500, kKnockCooldown = 15;
constexpr double kRumblePeriod = 0.25;
constexpr int32_t kSetOffExplosive = 2;  // ExplosiveBody value 5 of a set-off explosive

double rider_x(GameFrame& f) { return first_of(f, type_id::N_Mother)->exact_x; }
double distance(double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by); }

// Takes a plain function pointer, so a lambda that captures something does not fit here.
void each_ball_part(GameFrame& f, void (*fn)(FrameObject&)) { for_each_selected(f.instances(type_id::BossPart), fn); }

// Three puffs of smoke at the ball's centre.
void ball_burst(GameFrame& f) {
  for (int i = 0; i < 3; ++i) {
    const int a = random_int(400) - 200;
    const int sp = random_int(600) - 300;
    const int d = random_int(360);
    spawn_effect_call(f, "Sprites", get(f, Key::ballx), get(f, Key::bally),
                      property_text({"Animation,Default2,AnimFrame,107,#Opacity,100,#SubOpacity,300,#MoveDir,",
                                     number_to_string(d), ",#Resize,-150,#MoveSpeed,", number_to_string(sp), ",#Angle,",
                                     number_to_string(a)}),
                      {type_id::BossPart});
  }
}

// Hands over from ball to body: hides the ball's parts, moves the main point to the ball, resets
// the whole pose and enters the jump at progress 0.3. With the target x at the ball's own x and a
// speed of 0.75, the rest of the jump takes about 28 passes at 60 a second.
void ball_unroll(GameFrame& f) {
  set(f, Key::ball3, 0);
  set(f, Key::ball2, 0);
  set(f, Key::ball, 0);
  each_ball_part(f, [](FrameObject& p) { p.set_visible(false); });
  set(f, Key::mainx, get(f, Key::ballx));
  set(f, Key::mainy, get(f, Key::bally));
  {
    // The reset has to reach every body part, not just the selection that the ball code works on.
    SelectionGuard all(f, type_id::BossPart, SelectionStart::select_all);
    f.params.count = 0;
    reset_creature_pose(f);
  }
  set_state(f, Key::animation, CreatureAnimation::jump);
  set(f, Key::jump1, 0.75);
  set(f, Key::jump2, 0.3);
  set(f, Key::jumpheight, 500);
  set(f, Key::jumpwasy, get(f, Key::ground) - 100);
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  spawn_effect_call(f, "Top", anchor.exact_x, anchor.exact_y, "#Type,16,AnimFrame,23,Width,1280,Height,720,#SubOpacity,500",
                    {type_id::BossPart});
  set(f, Key::jumpgox, get(f, Key::mainx));
  ball_burst(f);
}

// Ends both curls. "animvar2" tells them apart: 0 is the first one, which goes on to the drop, and
// 1 is the one after the leap, which unrolls into the jump.
void ball_formed(GameFrame& f) {
  each_ball_part(f, [](FrameObject& p) { value(p, B::angle_offset) = 0; });
  shake_view(f, 10);
  set(f, Key::ballsizex, 0);
  set(f, Key::ballsizey, 0);
  play_sound_call(f, sound_id::discovery, 0.85, rider_x(f), -10, {type_id::BossPart});
  play_sound_call(f, sound_id::roar, 0.75, rider_x(f), 0, {type_id::BossPart});
  if (get(f, Key::animvar2) == 0) {
    set(f, Key::ball3, trunc_i32(kDropStart));
    set(f, Key::ball2, as_number(BallPhase::drop));
  }
  if (get(f, Key::animvar2) == 1) ball_unroll(f);
}

// Here "ball3" is an angle in degrees, not a speed as in the later phases. It drives the size,
// while the parts spin at a fixed rate.
void ball_curl(GameFrame& f) {
  add(f, Key::ball3, kCurlRate * dt());
  for_each_selected(f.instances(type_id::BossPart), [](FrameObject& p) { value(p, B::angle_offset) += kCurlSpin * dt(); });
  if (value(protagonist(f), alt::Mother::cutscene) == 1) {
    add(f, Key::ball3, -(kHeldCurlSlowdown * dt()));
  }
  // The size swells and shrinks along a sine: about 0.35 at 10 degrees, 2 at 90 and 0 at 180. It
  // is slightly negative by 190, where ball_formed sets it to 0.
  const double spread = 2 * sin_deg(get(f, Key::ball3));
  set(f, Key::ballsizex, spread);
  set(f, Key::ballsizey, spread);
  if (get(f, Key::ball3) >= kCurlDone) ball_formed(f);
}

// "ball3" now holds the vertical speed. Once the centre is 200 above the ground, the ball is set
// exactly there, turns to the protagonist and passes to the roll, whose first step follows in the
// same pass because the driver reads the phase again.
void ball_drop(GameFrame& f) {
  add(f, Key::ball3, kDropGravity * dt());
  add(f, Key::bally, get(f, Key::ball3) * dt());
  add(f, Key::ballangle, get(f, Key::maind) * kAirSpin * dt());
  if (get(f, Key::bally) < get(f, Key::ground) - kRestAbove) return;
  set(f, Key::bally, get(f, Key::ground) - kRestAbove);
  set(f, Key::ball2, as_number(BallPhase::roll));
  set(f, Key::ball3, 0);
  set(f, Key::maind, sign(protagonist(f).exact_x - get(f, Key::ballx)));
  shake_view(f, 15, 15);
  play_sound_call(f, sound_id::crash, 0.75, rider_x(f), -5, {type_id::BossPart});
  // Right on top of him: it faces right and starts rolling backwards.
  if (get(f, Key::maind) == 0) {
    set(f, Key::maind, 1);
    set(f, Key::ball3, get(f, Key::maind) * kBackwardsStart);
  }
}

// The knock-back of this pass from the protagonist's attack boxes, explosives and shots near the
// ball (0 when none), the later test overriding the earlier.
double ball_knock(GameFrame& f, double bx, double by) {
  double knock = 0;
  bool light = false, heavy = false;
  for_each_instance(f, type_id::Randoms, [&](FrameObject& r) {
    namespace R = alt::Randoms;
    // Leaves out hit boxes whose value2 is used up or whose value3 is above 1.
    if (value(r, R::type) != random_type::hitbox || value(r, R::value2) <= 0 || value(r, R::value3) > 1) return;
    if (distance(r.exact_x, r.exact_y, bx, by) > kAttackReach) return;
    const double type = value(r, R::damagetype);
    light = light || type == damage_type::standard || type == damage_type::usurper;
    heavy = heavy || type == damage_type::charged || (type >= damage_type::shotgun_blast && type <= damage_type::rocket_bomb);
  });
  if (light) knock = kLightKnock;
  if (heavy) knock = kHeavyKnock;
  bool exploded = false;
  for_each_instance(f, type_id::ExplosiveBody, [&](FrameObject& e) {
    namespace X = alt::ExplosiveBody;
    if (value(e, X::body_class) != kSetOffExplosive || value(e, X::value25) <= 0) return;
    if (distance(e.exact_x, e.exact_y, bx, by) > kThingReach) return;
    exploded = true;
    // Clearing this value makes the explosion count once, since the test above asks for more than
    // 0.
    value(e, X::value25) = 0;
  });
  if (exploded) knock = kHeavyKnock;
  bool shot = false;
  for_each_instance(f, type_id::PlayerShot, [&](FrameObject& p) {
    shot = shot || (distance(p.exact_x, p.exact_y, bx, by) <= kThingReach && value(p, alt::PlayerShot::life) > 0);
  });
  // Without a live shot near the ball the shot loops and their sound are skipped, and the result
  // from boxes and explosives stands.
  if (!shot) return knock;
  play_sound_call(f, sound_id::clink, 1.2, first_of(f, type_id::NPC)->exact_x, -2, {type_id::BossPart, type_id::PlayerShot});
  auto near_live_shot = [&](FrameObject& p) {
    return distance(p.exact_x, p.exact_y, bx, by) <= kThingReach && value(p, alt::PlayerShot::life) > 0;
  };
  for_each_instance(f, type_id::PlayerShot, [&](FrameObject& p) {
    namespace P = alt::PlayerShot;
    if (!near_live_shot(p)) return;
    // Needs no mark on the shot, because the cooldown in ball_roll spaces the knocks.
    if (value(p, P::kind) >= player_shot_kind::standard_shot) knock = kLightKnock;
  });
  // A missile is used up by the ball: it cannot push it twice.
  for_each_instance(f, type_id::PlayerShot, [&](FrameObject& p) {
    namespace P = alt::PlayerShot;
    if (!near_live_shot(p) || value(p, P::kind) != player_shot_kind::missile || value(p, P::kind_state_b) <= 0) return;
    knock = kHeavyKnock;
    value(p, P::life) = 0;
  });
  for_each_instance(f, type_id::PlayerShot, [&](FrameObject& p) {
    namespace P = alt::PlayerShot;
    if (!near_live_shot(p) || value(p, P::kind) != player_shot_kind::missile || value(p, P::kind_state_b) != 0) return;
    knock = kHeavyKnock;
    // A missile in state 0 keeps its life but goes to -1, which neither missile loop accepts, so
    // it pushes once. Those ended by the loop above are already filtered out through their life.
    value(p, P::kind_state_b) = -1;
  });
  return knock;
}

// Moves and turns the ball by one signed speed, so after a knock it rolls backwards and spins
// backwards while still facing the same way. The driver adds acceleration before each call.
void ball_roll(GameFrame& f) {
  if (f.state<Area08State>().ball_rumble.due(f.total_time, kRumblePeriod)) {
    play_channel_sound_call(f, sound_id::fireball_landing, 0.75, get(f, Key::ballx), -2, sound_channel::from_number(2),
                            {type_id::BossPart});
  }
  // Capped before the move, so a pass covers at most 10 pixels at 60 passes a second.
  if (get(f, Key::ball3) >= kRollTop) set(f, Key::ball3, trunc_i32(kRollTop));
  const double facing = get(f, Key::maind);
  add(f, Key::ballx, facing * get(f, Key::ball3) * dt());
  add(f, Key::ballangle, facing * get(f, Key::ball3) * dt() * kRollTurn);
  // While the key exists no knock is looked for, and shots and explosives near the ball are not
  // used up by it either.
  if (!has(f, Key::multihits)) {
    const double knock = ball_knock(f, get(f, Key::ballx), get(f, Key::bally));
    if (knock != 0) {
      insert(f, Key::multihits, trunc_i32(kKnockCooldown));
      add(f, Key::ball3, knock);
      shake_view(f, 3);
      // Bounds the throw-back. From -500, the 1000 a second of acceleration needs half a second to
      // bring the ball to a stop before it comes on again.
      if (get(f, Key::ball3) < kKnockFloor) set(f, Key::ball3, trunc_i32(kKnockFloor));
    }
  }
  // The driver tests for the leaving phase after this call, so the leap starts in the same pass.
  if (get(f, Key::ballx) > get(f, Key::limitr) + kBeyondArena || get(f, Key::ballx) < get(f, Key::limitl) - kBeyondArena) {
    set(f, Key::ball2, as_number(BallPhase::leave));
  }
}

// On entry it jumps the clock to 900 and gives the upward speed, then flies until the rise has
// nearly ended. Going back to the curl phase at 1, not 0, skips the driver's start step, so the
// ball keeps its place, and "animvar2" at 1 makes this curl end in the unroll.
void ball_leap_back(GameFrame& f) {
  if (get(f, Key::ball2) < as_number(BallPhase::leap)) {
    set(f, Key::ball2, as_number(BallPhase::leap));
    set(f, Key::ball3, trunc_i32(kLeapStart));
  }
  // The phase is read again, since the block above may just have changed it. From 1000 on nothing
  // moves.
  if (get(f, Key::ball2) < as_number(BallPhase::leap) || get(f, Key::ball2) >= as_number(BallPhase::gone)) return;
  add(f, Key::ball3, kDropGravity * dt());
  add(f, Key::ballangle, get(f, Key::maind) * kAirSpin * dt());
  add(f, Key::bally, get(f, Key::ball3) * dt());
  if (get(f, Key::ball3) < kReformAt) return;
  set(f, Key::ball2, as_number(BallPhase::curl));
  set(f, Key::ball3, 10);
  set(f, Key::animvar2, 1);
  play_sound_call(f, sound_id::boom, 0.75, rider_x(f), -5, {type_id::BossPart});
  shake_view(f, 10);
}

}  // namespace

// Measures from a point half the protagonist's height above his position. Within reach it does not
// hurt him directly but puts an 8 by 8 hit box with damage 10 on that point. It returns true only
// if the box was made.
bool creature_contact_within(GameFrame& f, double x, double y, double reach) {
  const FrameObject& m = protagonist(f);
  const double cx = m.exact_x;
  const double cy = static_cast<float>(m.exact_y - static_cast<float>(m.height * 0.5f));
  if (distance(cx, cy, x, y) > reach) return false;
  Sprite* hit = make_random(f, trunc_i32(cx), trunc_i32(cy), level_layer::sprites);
  if (hit == nullptr) return false;
  hit->set_width(8);
  hit->set_height(8);
  value(*hit, alt::Randoms::HitBox::damage) = 10;
  value(*hit, alt::Randoms::HitBox::target) = hit_target::protagonist;
  return true;
}

// Reads the phase anew before each step, so one step can hand over to the next within a pass. The
// order is start, curl, clock, contact, drop, roll, leap.
void run_creature_ball_attack(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  auto phase = [&] { return get(f, Key::ball2); };
  if (phase() == as_number(BallPhase::start)) {
    set(f, Key::ball3, 10);
    set(f, Key::ballx, get(f, Key::mainx));
    set(f, Key::bally, get(f, Key::mainy));
    set(f, Key::ballangle, random_int(360));
    shake_view(f, 10);
    play_sound_call(f, sound_id::boom, 0.75, rider_x(f), -5, {type_id::BossPart});
    ball_burst(f);
  }
  if (phase() < as_number(BallPhase::drop)) ball_curl(f);
  // The clock also limits the phases: it moves 60 a second, so the roll from 500 to 800 ends after
  // 5 seconds even if the ball has not left the arena.
  add(f, Key::ball2, 60 * dt());
  // In every phase, from the ball's centre; the test runs over the room's effects, so it hurts
  // only while at least one is listed (one destroyed earlier in the pass still is).
  if (!f.instances(type_id::Effects).empty()) {
    creature_contact_within(f, get(f, Key::ballx), get(f, Key::bally),
                            kContactReach);
  }
  if (phase() >= as_number(BallPhase::drop) && phase() < as_number(BallPhase::roll)) ball_drop(f);
  if (phase() >= as_number(BallPhase::roll) && phase() < as_number(BallPhase::leave)) {
    // Added before the roll caps the speed. The main point's x follows the ball, so the creature's
    // position stays current while it rolls.
    add(f, Key::ball3, kRollAcceleration * dt());
    set(f, Key::mainx, get(f, Key::ballx));
    ball_roll(f);
  }
  if (phase() >= as_number(BallPhase::leave) && phase() < 2000) ball_leap_back(f);
}
