// The final boss's rise out of its hole in station room "7+": six BossParts ("Plenmaw", one frame
// each) and the hole, set up once, placed every pass from the "me-" keys, with an idle wave under
// every stage. The stages ("anim"): 0 lifts the worm into view and lets it settle; 1 strains it
// upward and bursts the hole (slow) or ends the rise (fast, "anim_faster" above 4); 2 lunges and
// cracks the moon, which starts the station's decompression.

#include <cmath>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/final_boss.h"
#include "game/areas/area10/station.h"
#include "game/kit/fight_tools.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/world/world.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

using final_boss_kit::Key;
using namespace fight_keys::verbs;

namespace {

using namespace alt::BossPart::FinalBoss;
namespace E = alt::Effects;

// These numbers serve twice, as a part's kind and as the frame of "Plenmaw" forced on it at setup,
// so they must stay 1 to 6 in frame order.
constexpr int kBody = 1, kHangA = 2, kHangB = 3, kHangC = 4, kHand = 5, kArm = 6, kParts = 6;
constexpr double kSpawnX = 3000, kSpawnY = 360;
constexpr double kWaveRate = 140, kSparkEvery = 0.18, kArmExtra = 80, kArmStretch = 1.1;
// Marks on the strain's clock, anim_add. The slow strain jumps from 400 to kHeld, bursts and moves
// to kBurst, then shakes until kBurstEnd; the fast one ends at kFastEnd.
constexpr double kHeld = 1000, kBurst = 1020, kBurstEnd = 1120, kStrainCap = 3000, kFastEnd = 800;
// At 4 and above the strain is the fast one that ends the rise (exactly 4 would otherwise take
// neither branch and hold for ever).
constexpr double kSlowJump = 400, kFast = 4, kLungeFrom = 15, kLungeEnd = 500;

// Read again at each guarded call, since stage 1 can clear the flag before place_rise_parts runs
// in the same pass.
bool rise_runs(GameFrame& f) { return section_group_runs(f, finale_section_on(f), level_flag::final_boss_rise); }

void update_part_points_if_rising(GameFrame& f) {
  if (rise_runs(f)) update_part_points(f);
}

void point_start_move_if_rising(GameFrame& f) {
  if (rise_runs(f)) point_start_move(f);
}

// The rise's copy of the point-start call: every BossPart selected, `index` placed on `parent`.
void rising_point_start_move_call(GameFrame& f, double index, double parent) {
  guarded_point_start_move_call(f, index, parent, point_start_move_if_rising);
}

bool is_hole(FrameObject& p) { return sprite_of(p).animation_is("Plenmaw Hole"); }

template <class Fn>
void each_index(GameFrame& f, int index, Fn fn) {
  final_boss_kit::each_part(f, [&](FrameObject& p) {
    // The hole is a BossPart too, so it has to be kept out by its animation.
    if (value(p, kind) == index && !is_hole(p)) fn(p);
  });
}
FrameObject* first_index(GameFrame& f, int index) {
  FrameObject* found = nullptr;
  each_index(f, index, [&found](FrameObject& p) {
    if (found == nullptr) found = &p;
  });
  return found;
}
template <class Fn>
void each_hole(GameFrame& f, Fn fn) {
  final_boss_kit::each_part(f, [&](FrameObject& p) {
    if (is_hole(p)) fn(p);
  });
}

void init_rise_animation_keys(GameFrame& f) {
  for (Key k : {Key::anim, Key::anim_add, Key::anim_lerp, Key::anim_sine2, Key::anim_idle, Key::anim_new, Key::anim_sine,
                Key::anim_val}) {
    insert(f, k, 0);
  }
  // Stage 1 multiplies its drift by this key, so 1 is normal speed and 0 would leave the body and
  // hand points where they are.
  insert(f, Key::anim_faster, 1);
}

// Body and hand stand at points given by the me- keys; the others hang at a distance and direction
// from a parent part.
void setup_rise_part(GameFrame& f, FrameObject& p, int index) {
  switch (index) {
    case kBody:
    case kHand: {
      const double x = get(f, index == kBody ? Key::me_bodx : Key::me_handx);
      const double y = get(f, index == kBody ? Key::me_body : Key::me_handy);
      p.set_position(x, y);
      value(p, target_x) = p.exact_x;
      value(p, target_y) = p.exact_y;
      break;
    }
    case kHangA:
      value(p, distance) = 512;
      value(p, direction) = 170;
      break;
    case kHangB:
      value(p, distance) = 512;
      value(p, direction) = 175;
      break;
    case kHangC:
      value(p, distance) = 360;
      value(p, direction) = 130;
      value(p, angle_term_a) = 135;
      break;
    case kArm:
      value(p, parent_kind) = kHangC;
      value(p, distance) = 480;
      value(p, direction) = 0;
      break;
    default:
      break;
  }
}

// The keys come first because setup_rise_part reads the body and hand points from them. The
// presence of me_start, not its value, is what run_final_boss_rise_group tests.
void start_final_boss_rise(GameFrame& f) {
  insert(f, Key::me_start, 0);
  insert(f, Key::me_center, 1856);
  insert(f, Key::me_bodx, 3060);
  insert(f, Key::me_body, 560);
  insert(f, Key::me_body2, 560);
  insert(f, Key::me_bodx2, 2246);
  insert(f, Key::me_handx, 3500);
  insert(f, Key::me_handy, 420);
  for (Key k : {Key::from_x, Key::from_y, Key::from_a}) insert(f, k, 0);
  init_rise_animation_keys(f);
  double counter = 0;
  for (int i = 0; i < kParts; ++i) {
    counter += 1;
    Sprite& p = new_sprite(f, type_id::BossPart, kSpawnX, kSpawnY, level_layer::front);
    p.set_animation("Plenmaw");
    p.force_frame(trunc_i32(counter));
    p.stop_animation();
    value(p, kind) = counter;
    // The body is the default parent; setup_rise_part runs after this so that the arm can replace
    // it with kHangC.
    value(p, parent_kind) = 1;
    setup_rise_part(f, p, trunc_i32(counter));
  }
  Sprite& hole = new_sprite(f, type_id::BossPart, kSpawnX, kSpawnY, level_layer::front);
  hole.set_animation("Plenmaw Hole");
  hole.set_visible(false);
}

void emit_rise_spark(GameFrame& f, FrameObject& part) {
  if (!f.state<StationState>().rise_spark.due(f.total_time, kSparkEvery)) return;
  Sprite& sp = sprite_of(part);
  const int w = sp.image_width(), h = sp.image_height();
  // Sparks spread over a box round the part: with an image 200 by 200, y runs from 100 above to
  // 199 below and x from 380 left to 19 right.
  const double y = part.exact_y - h + 100 + random_int(trunc_i32(1.5 * h));
  const double x = part.exact_x - w - 180 + random_int(2 * w);
  spawn_effect_call(f, "Front", x, y, "AnimFrame,8,Width*,0.25,Height*,0.25,#Resize,-280");
}

void run_rise_idle_motion(GameFrame& f) {
  // run_rise_animation has already added one step, so a speed above 1 doubles the wave from 140 to
  // 280 degrees a second, whatever its size.
  if (get(f, Key::anim_faster) > 1) add(f, Key::anim_sine2, kWaveRate * dt());
  // Taking off a full turn keeps the remainder, 365 becoming 5. The angles below use whole
  // multiples of a, so the wrap makes no jump.
  if (get(f, Key::anim_sine2) >= kFullTurn) add(f, Key::anim_sine2, -kFullTurn);
  const double a = get(f, Key::anim_sine2);
  // The bob goes into me_body2, which place_rise_parts adds to me_body, so the wave leaves the
  // height set by the stages untouched. It spans 6 either side, starting 6 up at angle 0.
  each_index(f, kBody, [&](FrameObject& p) {
    set(f, Key::me_body2, 6 * sin_deg(a + 270));
    value(p, base_angle) = -12;
  });
  each_index(f, kHangA, [&](FrameObject& p) {
    Sprite& sp = sprite_of(p);
    sp.set_width(static_cast<float>(2.0 * sp.image_width() + 5 * sin_deg(a)));
    sp.set_height(static_cast<float>(2.0 * sp.image_height() + 5 * sin_deg(a - 90)));
    value(p, offset_x) = cos_deg(2 * (a + 90));
    value(p, offset_y) = 2 * sin_deg(2 * (a + 180));
    emit_rise_spark(f, p);
  });
  each_index(f, kHangB, [&](FrameObject& p) {
    value(p, offset_x) = 2 * cos_deg(2 * a);
    value(p, offset_y) = 4 * sin_deg(2 * (a + 90));
    value(p, turn_rate) = 2;
    value(p, angle_term_b) = 2 * cos_deg(a);
  });
  each_index(f, kHangC, [&](FrameObject& p) { value(p, angle_term_b) = 2 * cos_deg(3 * a); });
}

void run_rise_animation(GameFrame& f) {
  if (get(f, Key::anim_idle) == 0) {
    add(f, Key::anim_sine2, kWaveRate * dt());
    run_rise_idle_motion(f);
  }
  // These are separate tests in rising order: stage 1 hands back to stage 0 after that test has
  // passed, so stage 0 restarts on the next pass.
  if (get(f, Key::anim) == as_number(RiseStage::settle)) run_rise_stage_zero(f);
  if (get(f, Key::anim) == as_number(RiseStage::strain)) run_rise_stage_one(f);
  if (get(f, Key::anim) == as_number(RiseStage::lunge)) run_rise_stage_two(f);
}

void request_move(FrameObject& p) { value(p, move_request) = 1; }

// Places parts from parent to child: body, hand, the three hanging parts, then the arm, with
// update_part_points run between so that later steps read points already moved.
void place_rise_parts(GameFrame& f) {
  f.params.count = 0;
  each_index(f, kBody, [&](FrameObject& p) {
    value(p, target_x) = get(f, Key::me_bodx);
    value(p, target_y) = get(f, Key::me_body) + get(f, Key::me_body2);
    request_move(p);
  });
  update_part_points_if_rising(f);
  each_index(f, kHand, [&](FrameObject& p) {
    value(p, target_x) = get(f, Key::me_handx);
    value(p, target_y) = get(f, Key::me_handy);
    request_move(p);
  });
  update_part_points_if_rising(f);
  for (int k = 1; k <= kParts; ++k) {
    // Leaves 2, 3 and 4, which are placed from their parent's point; body and hand were placed
    // from keys, and the arm needs kHangC in place first.
    if (k == kBody || k == kHand || k == kArm) continue;
    FrameObject* p = first_index(f, k);
    if (p == nullptr) continue;
    rising_point_start_move_call(f, k, value(*p, parent_kind));
    each_index(f, k, request_move);
  }
  update_part_points_if_rising(f);
  const double hx = get(f, Key::me_handx), hy = get(f, Key::me_handy);
  if (first_index(f, kArm) != nullptr) {
    rising_point_start_move_call(f, kArm, kHangC);
    each_index(f, kArm, [&](FrameObject& p) {
      // The arm turns and stretches to reach the hand's point: 300 away gives a width of 1.1 * 300
      // + 80 = 410.
      const double dx = std::trunc(hx) - std::trunc(p.exact_x), dy = std::trunc(hy) - std::trunc(p.exact_y);
      value(p, base_angle) = std::atan2(dy, dx) * kDegreesPerRadian;
      sprite_of(p).set_width(static_cast<float>(kArmStretch * std::hypot(hx - p.exact_x, hy - p.exact_y) + kArmExtra));
      value(p, move_rate) = 0;
      value(p, turn_rate) = 0;
      request_move(p);
    });
    update_part_points_if_rising(f);
  }
  // Done last, so that the hole takes the place and angle kHangB ended the pass with. It follows
  // even while hidden and so is in position when it is shown.
  if (FrameObject* anchor = first_index(f, kHangB)) {
    const double x = anchor->exact_x, y = anchor->exact_y;
    const double angle = sprite_of(*anchor).get_angle();
    each_hole(f, [&](FrameObject& hole) {
      hole.set_position(x, y);
      hole.set_angle(static_cast<float>(angle));
    });
  }
}

// --- stage 0 ---

void lerp_rise_emerge(GameFrame& f) {
  if (f.state<StationState>().emerge.starts_run(f.frame_counter)) play_sound_call(f, sound_id::gong, 0.5, 0, -4);
  each_index(f, kHangB, [](FrameObject& p) { value(p, angle_term_a) = -10; });
  // Clamping makes the test for exactly 1 below dependable, and lands the parts on their end
  // points rather than past them.
  if (get(f, Key::anim_lerp) > 1) set(f, Key::anim_lerp, 1);
  // From 0 to 1 the body goes from 2860, -150 to 1910, 70 and the hand from 2280, 360 to 940, 680.
  // A restart after the burst begins at 0.4, with the body near 2480, -62.
  const double l = get(f, Key::anim_lerp);
  set(f, Key::me_bodx, 2860 - 950 * l);
  set(f, Key::me_body, 220 * l - 150);
  set(f, Key::me_handx, 2280 - 1340 * l);
  set(f, Key::me_handy, 320 * l + 360);
  each_index(f, kHangC, [l](FrameObject& p) { value(p, angle_term_a) = 50 * l + 70; });
  each_index(f, kHand, [l](FrameObject& p) { value(p, base_angle) = 22 * l - 22; });
  if (l != 1) return;
  set(f, Key::anim_lerp, 0);
  // anim_add goes from 0 to 1, which selects the settling step; since its test comes after, that
  // step begins in the same pass.
  add(f, Key::anim_add, 1);
  shake_view(f, 60, 25);
  play_sound_call(f, sound_id::explosion, 0.6, 0, -10);
  play_sound_call(f, sound_id::explosion, 0.9, 0, -6);
  play_sound_call(f, sound_id::boom, 0.8, 0, -4);
}

void lerp_rise_settle(GameFrame& f) {
  if (get(f, Key::anim_lerp) > 1) set(f, Key::anim_lerp, 1);
  const double l = get(f, Key::anim_lerp);
  each_index(f, kHangB, [](FrameObject& p) { value(p, angle_term_a) = 0; });
  each_index(f, kHangC, [](FrameObject& p) {
    value(p, turn_rate) = 2;
    value(p, angle_term_a) = 130;
  });
  set(f, Key::me_bodx, 2010 - 150 * l);
  set(f, Key::me_body, 30 * l + 70);
  if (l != 1) return;
  set(f, Key::anim_lerp, 0);
  // Now 2, which is above 1, so run_rise_stage_zero starts counting it as a clock.
  add(f, Key::anim_add, 1);
}

// --- stage 1 ---

void move_rise_stage_one(GameFrame& f) {
  const double fast = get(f, Key::anim_faster), step = dt();
  each_index(f, kBody, [&](FrameObject& p) {
    value(p, move_rate) = 2;
    add(f, Key::me_body, -10 * fast * step);
    add(f, Key::me_bodx, 75 * fast * step);
    value(p, base_angle) -= 2 * step;
  });
  // The fast strain rises more steeply: at 4 this adds 60 a second to the 40 above, against 10 in
  // total at speed 1.
  if (first_index(f, kBody) != nullptr && fast >= kFast) add(f, Key::me_body, -15 * fast * step);
  const double clock = get(f, Key::anim_add);
  each_index(f, kHand, [&](FrameObject& p) {
    // The hand joins in late, after 120 units at slow speed or 20 at fast.
    if ((fast < kFast && clock > 120) || (fast >= kFast && clock > 20)) {
      value(p, move_rate) = 2;
      add(f, Key::me_handx, 80 * fast * step);
    }
  });
  each_index(f, kHangA, [&](FrameObject& p) { value(p, angle_term_a) -= 1.5 * fast * step; });
  each_index(f, kHangB, [&](FrameObject& p) { value(p, angle_term_a) -= 3 * fast * step; });
  each_index(f, kHangC, [&](FrameObject& p) { value(p, angle_term_a) += 5 * fast * step; });
  // Has to follow the hand's block above, whose move_rate of 2 it overrides when fast.
  if (fast >= kFast) each_index(f, kHand, [](FrameObject& p) { value(p, move_rate) = 0; });
  // run_rise_stage_one tests kHeld after this call, so the burst starts in the same pass as the
  // jump.
  if (clock >= kSlowJump && fast < kFast) set(f, Key::anim_add, kHeld);
}

void spawn_rise_debris(GameFrame& f, Sprite& anchor) {
  const double ax = anchor.action_point_x(0), ay = anchor.action_point_y(0);
  for (int i = 0; i < 15; ++i) {
    const double y = ay + random_int(65) - 32;
    const double x = ax + random_int(65) - 32;
    Sprite& e = new_sprite(f, type_id::Effects, x, y, level_layer::front);
    e.set_animation("Default2");
    e.force_frame(63);
    const int magnitude = random_int(800) + 200;
    value(e, E::movedir) = magnitude * (random_int(2) == 0 ? -1 : 1);
    value(e, E::movespeed) = -1000;
    value(e, E::gravity) = -300 - random_int(500);
    value(e, E::resize) = -15 - random_int(5);
  }
}

void open_rise_hole(GameFrame& f) {
  if (FrameObject* anchor = first_index(f, kHangB)) {
    Sprite& sp = sprite_of(*anchor);
    const double ax = sp.action_point_x(0), ay = sp.action_point_y(0);
    spawn_effect_call(f, "Front", ax, ay, "AnimFrame,12,#Death,3,#Resize,-50");
    spawn_random_call(f, "Front", ax, ay, "#Value2,15,!String,Explosion 2,#Value8,800,#Value9,3000,#Value1,8");
    spawn_random_call(f, "Front", ax, ay, "#Value2,21,#Value4,2,#Value5,1");
    spawn_rise_debris(f, sp);
  }
  // y grows downwards, so this drops the body point by 200 just as the hole appears; it happens
  // even if kHangB is missing.
  if (first_index(f, kBody) != nullptr) add(f, Key::me_body, 200);
  each_hole(f, [](FrameObject& hole) { hole.set_visible(true); });
}

void burst_rise_hole(GameFrame& f) {
  // Setting the clock to kBurst at once makes this block run a single time per burst; the next 100
  // units just jitter the parts by -1, 0 or 1 degrees.
  if (get(f, Key::anim_add) < kBurst) {
    set(f, Key::anim_add, kBurst);
    global_number(f, global_value::slow_motion_timer) = 50;
    shake_view(f, 40);
    spawn_effect_call(f, "HUD", 0, 0, "#Type,16,AnimFrame,23,Width,2560,Height,720,#Death,2,Back");
    spawn_effect_call(f, "HUD", 0, 0, "#Type,16,AnimFrame,23,Width,2560,Height,720,#SubOpacity,50,#Opacity,50,Opacity,50,Back");
    play_sound_call(f, sound_id::discovery, 0.7, 0, -8);
    play_sound_call(f, sound_id::explosion, 0.6, 0, -8);
    play_sound_call(f, sound_id::big_explosion, 1.0, 0, -4);
    open_rise_hole(f);
  }
  for (int k : {kBody, kHangA, kHangB}) {
    each_index(f, k, [](FrameObject& p) { value(p, base_angle) = random_int(3) - 1; });
  }
  // Hands back to stage 0, already 0.4 of the way out of the hole. The speed of 2 doubles the idle
  // wave but stays below kFast.
  if (get(f, Key::anim_add) >= kBurstEnd) {
    set(f, Key::anim, as_number(RiseStage::settle));
    set(f, Key::anim_add, 0);
    set(f, Key::anim_sine, 0);
    set(f, Key::anim_lerp, 0.4);
    set(f, Key::anim_faster, 2);
    for (int k : {kBody, kHand}) each_index(f, k, [](FrameObject& p) { value(p, move_rate) = 0; });
  }
}

// --- stage 2 ---

void spawn_moon_debris(GameFrame& f) {
  const double y = 590 - random_int(200);
  const double x = 960 + random_int(129);
  Sprite& e = new_sprite(f, type_id::Effects, x, y, level_layer::front);
  e.set_animation("Default2");
  e.force_frame(105);
  value(e, E::angle) = random_int(2000) - 1000;
  value(e, E::movedir) = -500 - random_int(1000);
  value(e, E::gravity) = -random_int(400);
  value(e, E::movespeed) = -1000;
  value(e, E::opacity) = 240 + random_int(90);
  value(e, E::subopacity) = 300;
}

void crack_the_moon(GameFrame& f) {
  settle_prop10_frames(f);
  for (int i = 0; i < 20; ++i) spawn_moon_debris(f);
  // The lunge left me_bodx at 1730; the recoil sends it to 1950 at rate 4.
  each_index(f, kBody, [&f](FrameObject& p) {
    value(p, move_rate) = 4;
    set(f, Key::me_bodx, 1950);
  });
  for (int k : {kHangB, kHangA}) {
    each_index(f, k, [](FrameObject& p) {
      value(p, angle_term_a) = 0;
      value(p, turn_rate) = 12;
    });
  }
}

void lerp_rise_stage_two(GameFrame& f) {
  if (get(f, Key::anim_lerp) > 1) set(f, Key::anim_lerp, 1);
  const double l = get(f, Key::anim_lerp);
  each_index(f, kBody, [&](FrameObject& p) {
    value(p, move_rate) = 0;
    set(f, Key::me_bodx, 2100 - 370 * l);
  });
  // What follows happens once: it sets anim_add to kLungeEnd, which closes the window tested in
  // run_rise_stage_two.
  if (l != 1) return;
  set(f, Key::anim_lerp, 0);
  set(f, Key::anim_add, kLungeEnd);
  shake_view(f, 30, 20);
  play_sound_call(f, sound_id::rocket_bounce, 0.5, 0, -7);
  play_sound_call(f, sound_id::shine, 0.7, 0, -6);
  play_sound_call(f, sound_id::shine, 0.45, 0, -6);
  play_sound_call(f, sound_id::egg_crack, 0.5, 0, -5);
  spawn_effect_call(f, "HUD", 0, 0, "#Type,16,AnimFrame,23,Width,1280,Height,720,#Death,2,Back");
  insert(f, Key::decompression, 0);
  // The story flags may be missing, and values already there are kept.
  if (Hashtable* story = f.story_flags()) {
    story->set_int_if_absent("-mooncrack", 1);
    story->set_int_if_absent("mooncrack", 1);
  }
  crack_the_moon(f);
}

}  // namespace

void run_rise_stage_zero(GameFrame& f) {
  const double clock = get(f, Key::anim_add);
  // Values 0 and 1 name the two steps and must not drift, so counting begins above 1.
  if (clock > 1 && clock < kHeld) add(f, Key::anim_add, frame_units());
  if (get(f, Key::anim_add) == 0) {
    add(f, Key::anim_lerp, 2.8 * dt());
    lerp_rise_emerge(f);
  }
  if (get(f, Key::anim_add) == 1) {
    add(f, Key::anim_lerp, 2 * dt());
    lerp_rise_settle(f);
  }
}

void run_rise_stage_one(GameFrame& f) {
  if (get(f, Key::anim_add) < kStrainCap) add(f, Key::anim_add, frame_units());
  if (get(f, Key::anim_add) < kHeld) move_rise_stage_one(f);
  const double fast = get(f, Key::anim_faster);
  if (get(f, Key::anim_add) >= kHeld && fast < kFast) burst_rise_hole(f);
  if (get(f, Key::anim_add) >= kFastEnd && fast >= kFast) {
    final_boss_kit::each_part(f, [](FrameObject& p) { p.destroy(); });
    set_level_flag(f, level_flag::final_boss_rise, false);
  }
}

void run_rise_stage_two(GameFrame& f) {
  // The wind-up: the body point goes 300 to the right and two hanging parts tilt, 15 units before
  // the lunge starts. It needs anim_add at 0 when the stage is entered.
  if (get(f, Key::anim_add) == 0) {
    set(f, Key::anim_lerp, 0);
    play_sound_call(f, sound_id::gong, 0.5, 0, -4);
    each_index(f, kBody, [&f](FrameObject& p) {
      value(p, move_rate) = 4;
      add(f, Key::me_bodx, 300);
    });
    each_index(f, kHangB, [](FrameObject& p) {
      value(p, angle_term_a) = -60;
      value(p, turn_rate) = 8;
    });
    each_index(f, kHangA, [](FrameObject& p) {
      value(p, angle_term_a) = -30;
      value(p, turn_rate) = 8;
    });
  }
  if (get(f, Key::anim_add) >= kLungeFrom && get(f, Key::anim_add) < kLungeEnd) {
    add(f, Key::anim_lerp, 5 * dt());
    lerp_rise_stage_two(f);
  }
  // Counted at the end, outside both tests, so that the wind-up sees 0 first and is not repeated.
  add(f, Key::anim_add, frame_units());
}

void run_final_boss_rise_group(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  // Keys and parts are made on the first pass. Stage and speed are then cut to whole numbers, so a
  // fractional stage such as 1.9 runs as stage 1.
  if (!has(f, Key::me_start)) start_final_boss_rise(f);
  set(f, Key::anim, std::trunc(get(f, Key::anim)));
  set(f, Key::anim_faster, std::trunc(get(f, Key::anim_faster)));
  // Animation goes before placement because the stages write the keys that place_rise_parts reads;
  // the other way round the parts would trail a pass behind.
  run_rise_animation(f);
  place_rise_parts(f);
}
