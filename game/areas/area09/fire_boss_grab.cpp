// The fire boss's fire and grab moves: the burning state, Ignite (move 1), the Grab (4) and its
// burning walk with the retreat leap both end with, and the Knock-down (7).

#include <cmath>
#include <string>

#include "game/areas/area09/fire_boss.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/level_layers.h"
#include "game/objects/object_groups.h"
#include "game/player/protagonist_states.h"
#include "runtime/scene/shader_parameters.h"

// The fire boss's burning state ("me-ignited"): normal, burning after Ignite for 700 ticks, then
// cooling for 400. The clock stands still while he grabs. Burning, his body glows orange and
// flickers, flames stream off him, touching him hurts and his damage multipliers change; cooling,
// he trails smoke.

namespace fire_boss {

namespace {

namespace N = alt::NPC;

// "me-move2" of the grab (move 4): its steps; from `retreat` on the retreat leap, which the Ignite
// that hands over to the grab also starts.
enum class GrabStep : int { start = 0, dash = 1, caught = 5, holding = 6, retreat = 31 };

constexpr double kCoolingTime = 400;
constexpr double kSmokePeriod = 0.12, kFlamePeriod = 0.04;
constexpr double kFlickerRate = 6;
constexpr int32_t kGlowFactorKey = 191;  // the recolouring's "factor"
const char* const kNormalMultipliers = "0,0,1,0,0,1.5,0,0,0,0,0";
const char* const kBurningMultipliers = "0,0,1,0,0,-0.4,0,0,0,0,0";

bool burning_is(GameFrame& f, Burning b) { return get(f, Key::ignited) == as_number(b); }
void set_burning(GameFrame& f, Burning b) { set_state(f, Key::ignited, b); }

void update_fire_boss_ignite_time(GameFrame& f) {
  if (get(f, Key::ignitetime) > 0 && get(f, Key::move1) != as_number(Move::grab)) {
    add(f, Key::ignitetime, -dt() * 60);
  }
  if (burning_is(f, Burning::cooling) && get(f, Key::ignitetime) <= 0) set_burning(f, Burning::normal);
  if (burning_is(f, Burning::burning) && get(f, Key::ignitetime) <= 0 &&
      get(f, Key::move1) != as_number(Move::wall_kick)) {
    set_burning(f, Burning::cooling);
    set(f, Key::ignitetime, kCoolingTime);
    FrameObject& n = boss_box(f);
    boss_effect(f, "Sprites", n.exact_x, n.exact_y - boss_height(f) / 2,
                "Back,AnimFrame,7,Filter,905471,Width*,0.2,Height*,0.2,#Resize,900,#Opacity,500,#SubOpacity,650");
    boss_sound(f, sound_id::pillar_start, 1.55, -4);
  }
}

void emit_fire_boss_smoke(GameFrame& f) {
  if (!f.state<FireBossState>().smoke.due(f.total_time, kSmokePeriod)) return;
  const int speed = 40 + random_int(40);
  const int magnitude = 10 + random_int(10);
  const int angle = magnitude * (2 * random_int(2) - 1);
  FrameObject& n = boss_box(f);
  const int h = trunc_i32(boss_height(f) / 2);
  const double y = n.exact_y - 40 - random_int(h);
  const double x = n.exact_x - 30 + random_int(61);
  boss_effect(f, "Back", x, y,
              property_text({"Animation,Default2,AnimFrame,107,Width*,0.25,Height*,0.25,Opacity,75,#Opacity,75,"
                             "#SubOpacity,50,Angle,",
                             number_to_string(angle), ",#Resize,-20,#MoveDir,-90,#MoveSpeed,", number_to_string(speed)}));
}

void emit_fire_boss_flames(GameFrame& f) {
  if (get(f, Key::ignited2) <= 0) add(f, Key::ignited2, 1);
  if (f.state<FireBossState>().flames.due(f.total_time, kFlamePeriod)) {
    const int speed = 150 + random_int(150);
    FrameObject& n = boss_box(f);
    const double y = n.exact_y - random_int(trunc_i32(boss_height(f)));
    const double x = n.exact_x - 24 + random_int(49);
    boss_effect(f, "Back", x, y,
                property_text({"Animation,Explosion 1,#AnimDestroy,1,AnimSpeed,20,#MoveDir,-90,#MoveSpeed,",
                               number_to_string(speed)}));
  }
  const double factor = (get(f, Key::ignited2) * 65 + 25) / 100;
  each_body(f, [&](Sprite& b) {
    if (b.shader_params == nullptr) b.shader_params = create_shader_parameters();
    b.shader_params->set(kGlowFactorKey, factor);
  });
  // Touching him hurts: a hit box on the protagonist for every burning box he overlaps.
  SelectionGuard mothers(f, type_id::Mother, SelectionStart::select_all);
  FrameObject* mother = first_of(f, type_id::Mother);
  if (mother == nullptr) return;
  each_box(f, [&](FrameObject& n) {
    if (n.overlaps(*mother)) hit_protagonist(f);
  });
}

}  // namespace

void update_fire_boss_burning(GameFrame& f) {
  update_fire_boss_ignite_time(f);
  if (get(f, Key::ignited) <= 0) {
    each_body(f, [](Sprite& b) { b.flags |= kFlagShaderOff; });
    set(f, Key::ignited2, 1);
    each_box(f, [](FrameObject& n) { text(n, N::weakmulti) = kNormalMultipliers; });
  }
  if (burning_is(f, Burning::cooling)) emit_fire_boss_smoke(f);
  if (burning_is(f, Burning::burning)) {
    each_body(f, [](Sprite& b) { b.flags &= ~kFlagShaderOff; });
    add(f, Key::ignited2, -dt() * kFlickerRate);
    each_box(f, [](FrameObject& n) { text(n, N::weakmulti) = kBurningMultipliers; });
    emit_fire_boss_flames(f);
  }
}

}  // namespace fire_boss

// Move 1, Ignite: the fire boss charges in a stream of flames, sets himself alight with a burst of
// sparks and blobs that shakes and flashes the screen and hurts a protagonist close by, roars,
// and ends, or hands over to the grab's retreat leap when the grab started it. "me-move2" is the
// move's clock in ticks.

namespace fire_boss {

namespace {

// "me-move2": the move's milestones.
enum class IgniteStep : int { start = 0, charge = 10, ignition = 80, roar = 200, closing = 245, hand_over = 250, end = 260 };
// The frames of "Ignite": the charge loop, the ignition frame, the roar loop and the close.
enum IgniteFrame : int { charge_loop = 7, ignition_frame = 9, roar_loop = 11, roar_last = 13, closing_first = 14, last = 16 };

constexpr double kChargePeriod = 0.05, kRoarPeriod = 0.03;
constexpr double kSparkRing = 64, kSparkStep = 60, kBlobStep = 90, kBurstReach = 160;
constexpr int kIgniteSparks = 6, kBlobs = 4;

bool before(GameFrame& f, IgniteStep s) { return get(f, Key::move2) < as_number(s); }
bool reached(GameFrame& f, IgniteStep s) { return !before(f, s); }

// Every body at frame `from` or later (or, with `up_to`, at `from` or earlier) shows `to`.
void force_bodies(GameFrame& f, bool later, int from, int to) {
  SelectionGuard guard(f, type_id::N_Bluvanek, SelectionStart::keep);
  keep_selected(f.instances(type_id::N_Bluvanek), [&](FrameObject& o) {
    const int frame = sprite_of(o).get_frame();
    return later ? frame >= from : frame <= from;
  });
  each_body(f, [&](Sprite& b) {
    b.force_frame(to);
    b.resume_animation();
  });
}

void flames(GameFrame& f, int base_speed, int speed_range, int half_width, const char* head) {
  const int speed = base_speed + random_int(speed_range);
  FrameObject& n = boss_box(f);
  const double y = n.exact_y - random_int(trunc_i32(boss_height(f)));
  const double x = n.exact_x - half_width + random_int(2 * half_width + 1);
  boss_effect(f, "Back", x, y, property_text({head, number_to_string(speed)}));
}

// The burst's sparks from 15 degrees on, its blobs from 45.
void fire_boss_ignite_burst(GameFrame& f) {
  FrameObject& n = boss_box(f);
  const double h = boss_height(f);
  double angle = 15, blob = 45;
  for (int i = 0; i < kIgniteSparks; ++i) {
    angle += kSparkStep;
    const double a = angle;
    boss_effect(f, "Back", n.exact_x - 24 + cos_deg(a) * kSparkRing, n.exact_y - h / 2 + sin_deg(a) * kSparkRing,
                property_text({"Animation,Explosion 2,#AnimDestroy,1,AnimSpeed,18,#MoveDir,", number_to_string(a),
                               ",#MoveSpeed,600"}));
  }
  for (int i = 0; i < kBlobs; ++i) {
    blob += kBlobStep;
    const BoxMiddle m = box_middle(f);
    boss_random(f, "Back", m.x, m.y,
                property_text({"#Value2,1,#Value3,", number_to_string(blob),
                               ",#Value4,900,#Value5,320,#Value8,0,#Value9,-90,#Value11,0.35"}));
  }
  if (FrameObject* mother = first_of(f, type_id::Mother)) {
    const double px = mother->exact_x, py = mother->exact_y - sprite_of(*mother).get_height() / 2;
    const int near = count_where(f, type_id::NPC, SelectionStart::keep, [&](const FrameObject& o) {
      return std::hypot(o.exact_x - px, o.exact_y - py) <= kBurstReach;
    });
    if (near > 0) hit_protagonist(f);
  }
  if (FrameObject* anchor = first_of(f, type_id::ViewAnchor)) {
    boss_effect(f, "Collisions", anchor->exact_x, anchor->exact_y,
                "#Type,16,AnimFrame,23,#Opacity,50,#SubOpacity,50,Width,1280,Height,720,Filter,255");
  }
}

void ignite(GameFrame& f) {
  set_state(f, Key::move2, IgniteStep::roar);
  set_state(f, Key::ignited, Burning::burning);
  set(f, Key::ignitetime, 700);
  boss_sound(f, sound_id::ignite_roar, 0.7, -3);
  boss_sound(f, sound_id::pillar_start, 0.65, -3);
  boss_sound(f, sound_id::ignition, 0.85, -3);
  shake_view(f, 40, 20);
  each_body(f, [](Sprite& b) {
    b.force_frame(ignition_frame);
    b.resume_animation();
    b.set_animation_speed(15);
  });
  fire_boss_ignite_burst(f);
}

}  // namespace

void fire_boss_ignite(GameFrame& f) {
  FireBossState& state = f.state<FireBossState>();
  if (before(f, IgniteStep::charge)) {
    set_state(f, Key::move2, IgniteStep::charge);
    boss_sound(f, sound_id::red_shot_launch, 1.25, 0);
    FrameObject& n = boss_box(f);
    boss_effect(f, "Sprites", n.exact_x, n.exact_y - boss_height(f) * 0.25,
                "Back,AnimFrame,7,Filter,905471,Width*,2,Height*,2,#Resize,-2000");
    each_body(f, [](Sprite& b) {
      b.set_animation("Ignite");
      b.restart_animation();
    });
  }
  if (before(f, IgniteStep::roar) && state.charge_flames.due(f.total_time, kChargePeriod)) {
    flames(f, 300, 250, 24, "Animation,Explosion 1,#AnimDestroy,1,AnimSpeed,18,#MoveDir,-90,#MoveSpeed,");
  }
  if (before(f, IgniteStep::roar)) force_bodies(f, true, ignition_frame, charge_loop);
  if (reached(f, IgniteStep::ignition) && before(f, IgniteStep::roar)) ignite(f);
  if (reached(f, IgniteStep::roar) && before(f, IgniteStep::hand_over) && state.roar_flames.due(f.total_time, kRoarPeriod)) {
    flames(f, 1500, 500, 48, "Animation,Explosion 2,#AnimDestroy,1,AnimSpeed,26,#MoveDir,-90,#MoveSpeed,");
  }
  if (before(f, IgniteStep::closing)) force_bodies(f, true, closing_first, roar_loop);
  if (reached(f, IgniteStep::closing)) force_bodies(f, false, roar_last, closing_first);
  {
    SelectionGuard guard(f, type_id::N_Bluvanek, SelectionStart::keep);
    keep_selected(f.instances(type_id::N_Bluvanek), [](FrameObject& o) { return sprite_of(o).get_frame() == last; });
    each_body(f, [](Sprite& b) {
      b.set_animation("Default");
      b.restart_animation();
    });
  }
  if (reached(f, IgniteStep::hand_over) && get(f, Key::move5) == 1) {
    reset_boss_moves(f);
    set_move(f, Move::grab);
    set_state(f, Key::move2, GrabStep::retreat);
  }
  if (reached(f, IgniteStep::end)) reset_boss_moves(f);
}

}  // namespace fire_boss

// Move 4, Grab, while the fire boss is not burning: he dashes along the floor at the protagonist
// at 1100 px/s, as long as a side marker lies one body width ahead of him and he touches no solid
// (else he breaks off into the retreat leap). Reaching the protagonist he catches him: a hit stop,
// the protagonist locked and held at his hand, the companion's "Grabbed" pose. Mashing the
// direction controls pushes the ignition back; nine presses or more free the protagonist, fewer
// and the boss ignites while holding him. Also the probe ahead that the burning walk shares.

namespace fire_boss {

namespace {

namespace N = alt::NPC;
namespace M = alt::Mother;

constexpr double kDashSpeed = 1100, kProbeDrop = 2, kHandReach = 32, kHiddenOffset = 720;
// The hold's clocks: he ignites at `kIgniteAt` on "me-move3"; the protagonist is thrown free at
// `kFreeAt` on "me-move4". Each press made while "me-move3" is above `kMashFloor` takes
// `kMashStep` off it, never below the floor.
constexpr double kIgniteAt = 80, kFreeAt = 120, kMashFloor = 30, kMashStep = 5, kMashShake = 8;
// The Ignite move's step at which it ignites on its next pass and then hands back to the retreat.
constexpr double kIgniteHandOver = 180;
constexpr int kDashFrame = 1, kCaughtFrame = 2, kIgnitionFrame = 9;
constexpr double kThrowSpeed = -300;
constexpr const char* kImmune = "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1";
constexpr const char* kWeaknesses = "1,1,1,1,1,1,0,1,1,1,1";

void set_step(GameFrame& f, GrabStep s) { set_state(f, Key::move2, s); }

void set_weaknesses(GameFrame& f, const char* list) {
  each_box(f, [&](FrameObject& n) { text(n, N::weaknesses) = list; });
}

void set_offset(GameFrame& f, double offy) {
  if (FrameObject* tavik = first_of(f, type_id::Tavik)) value(*tavik, alt::Tavik::offy) = offy;
}

bool overlaps_any(GameFrame& f, const FrameObject& o, int list_id) {
  return count_where(f, list_id, SelectionStart::select_all, [&](const FrameObject& other) { return o.overlaps(other); }) > 0;
}

void start_grab(GameFrame& f) {
  set_step(f, GrabStep::dash);
  FrameObject& n = boss_box(f);
  set(f, Key::to_x, n.exact_x);
  set(f, Key::to_y, n.exact_y);
  set(f, Key::trail, 1);
  boss_random(f, "Sprites", n.exact_x, n.exact_y, "#Value2,3");
  boss_sound(f, sound_id::pillar_start, 1.3, -4);
  boss_sound(f, sound_id::egg_crack, 1.2, -5);
  const FrameObject* mother = first_of(f, type_id::Mother);
  each_box(f, [&](FrameObject& b) { value(b, N::direction) = sign((mother != nullptr ? mother->exact_x : b.exact_x) - b.exact_x); });
}

void fire_boss_grab_probe_test(GameFrame& f) {
  if (!probe_marker_ahead(f)) return;
  const int touching = count_where(f, type_id::NPC, SelectionStart::keep,
                                   [&](const FrameObject& n) { return overlaps_any(f, n, type_id::Mother); });
  if (touching == 0) return;
  set_step(f, GrabStep::caught);
  shake_view(f, 8);
}

// The protagonist held inside a wall goes back to his last safe x; that x is his safe x afterwards.
void push_mover_out_of_solids(GameFrame& f, FrameObject& mother) {
  if (overlaps_any(f, mother, group_id::Solids)) mother.set_x(round_half_up(value(mother, M::x)));
  value(mother, M::x) = mother.exact_x;
}

void fire_boss_grab_catch(GameFrame& f) {
  each_body(f, [](Sprite& b) {
    b.force_frame(kCaughtFrame);
    b.resume_animation();
  });
  boss_sound(f, sound_id::target_crack, 0.65, -4);
  boss_sound(f, sound_id::crawl_step, 0.7, 4);
  global_number(f, global_value::hit_stop_timer) = 8;
  {
    f.params.count = 0;
    SelectionGuard all(f, kBossLists, SelectionStart::select_all);
    player::reset_and_lock_player(f);
  }
  FrameObject* mother = first_of(f, type_id::Mother);
  const FrameObject& n = boss_box(f);
  const double facing = value(n, N::direction);
  if (mother != nullptr) value(*mother, M::direction) = -facing;
  set(f, Key::trail, 0);
  set_offset(f, kHiddenOffset);
  if (mother != nullptr) {
    mother->set_x(n.exact_x + facing * kHandReach);
    value(*mother, M::y) = n.exact_y;
  }
  for_each_instance(f, type_id::N_Yeska, [](FrameObject& y) { sprite_of(y).set_animation("Grabbed"); });
  set_weaknesses(f, kImmune);
  if (mother != nullptr) push_mover_out_of_solids(f, *mother);
}

// Each direction pressed on this pass counts once; two on one pass count twice.
void fire_boss_grab_struggle(GameFrame& f) {
  const FrameObject* controls = first_of(f, type_id::ControlState);
  if (controls == nullptr) return;
  const double pressed = frame_units();
  const double h = value(*controls, alt::ControlState::hold_horizontal);
  const double v = value(*controls, alt::ControlState::hold_vertical);
  for (bool press : {h == pressed, h == -pressed, v == pressed, v == -pressed}) {
    if (!press) continue;
    add(f, Key::move3, -kMashStep);
    set(f, Key::move6, kMashShake);
  }
  if (get(f, Key::move3) < kMashFloor) set(f, Key::move3, kMashFloor);
}

void unlock_protagonist(GameFrame& f) {
  f.params.count = 0;
  SelectionGuard all(f, kBossLists, SelectionStart::select_all);
  player::unlock_player_now(f);
}

void ignite_holding(GameFrame& f) {
  unlock_protagonist(f);
  reset_boss_moves(f);
  set_move(f, Move::ignite);
  set(f, Key::move5, 1);
  set(f, Key::move2, kIgniteHandOver);
  set_weaknesses(f, kWeaknesses);
  shake_view(f, 40, 20);
  set_offset(f, 0);
  each_body(f, [](Sprite& b) {
    b.set_animation("Ignite");
    b.force_frame(kIgnitionFrame);
    b.resume_animation();
  });
}

void throw_free(GameFrame& f) {
  shake_view(f, 8);
  if (FrameObject* mother = first_of(f, type_id::Mother)) {
    value(*mother, M::speed2) = kThrowSpeed;
    value(*mother, M::lockjump) = 1;
  }
  set_offset(f, 0);
  boss_sound(f, sound_id::crumble, 1.25, -5);
  unlock_protagonist(f);
  set_step(f, GrabStep::retreat);
  set_weaknesses(f, kWeaknesses);
}

void fire_boss_grab_hold(GameFrame& f) {
  if (get(f, Key::move3) > kMashFloor) fire_boss_grab_struggle(f);
  if (get(f, Key::move3) >= kIgniteAt) ignite_holding(f);
  if (get(f, Key::move4) >= kFreeAt) throw_free(f);
}

}  // namespace

bool take_marker_x(GameFrame& f) {
  SelectionGuard guard(f, type_id::Gadget, SelectionStart::keep);
  InstanceList& gadgets = f.instances(type_id::Gadget);
  keep_selected(gadgets, is_side_marker);
  FrameObject* first = first_selected(gadgets);
  if (first == nullptr) return false;
  set(f, Key::to_x, first->exact_x);
  return true;
}

bool probe_marker_ahead(GameFrame& f) {
  bool clear = false;
  each_box(f, [](FrameObject& n) { n.set_x(round_half_up(value(n, N::x)) + value(n, N::direction) * value(n, N::width)); });
  each_box(f, [](FrameObject& n) { n.set_y(n.exact_y + kProbeDrop); });
  {
    SelectionGuard guard(f, type_id::Gadget, SelectionStart::keep);
    InstanceList& gadgets = f.instances(type_id::Gadget);
    each_box(f, [&](FrameObject& n) {
      gadgets.select_all();
      keep_selected(gadgets, [&](const FrameObject& g) { return n.overlaps(g); });
      if (first_selected(gadgets) != nullptr && take_marker_x(f)) clear = true;
    });
  }
  each_box(f, [](FrameObject& n) { n.set_x(round_half_up(value(n, N::x))); });
  each_box(f, [](FrameObject& n) { n.set_y(n.exact_y - kProbeDrop); });
  if (clear) {
    each_box(f, [&](FrameObject& n) {
      if (overlaps_any(f, n, group_id::Solids)) clear = false;
    });
  }
  if (!clear) set_state(f, Key::move2, GrabStep::retreat);
  return clear;
}

namespace {

void grab_dash(GameFrame& f) {
  each_box(f, [](FrameObject& n) { value(n, N::x) += value(n, N::direction) * kDashSpeed * dt(); });
  each_body(f, [](Sprite& b) {
    b.set_animation("Grab");
    b.force_frame(kDashFrame);
  });
  fire_boss_grab_probe_test(f);
}
void grab_caught(GameFrame& f) {
  set_step(f, GrabStep::holding);
  fire_boss_grab_catch(f);
}
void grab_hold(GameFrame& f) {
  add(f, Key::move3, frame_units());
  add(f, Key::move4, frame_units());
  fire_boss_grab_hold(f);
}

// The grab's steps in their order: a step that moves "me-move2" on lets the next run in the same
// pass (a catch holds at once).
using GrabStepFn = void (*)(GameFrame&);
constexpr StateStep<GrabStep, GrabStepFn> kGrabSteps[] = {
    {GrabStep::start, start_grab},
    {GrabStep::dash, grab_dash},
    {GrabStep::caught, grab_caught},
    {GrabStep::holding, grab_hold},
};

}  // namespace

void fire_boss_grab(GameFrame& f) {
  run_steps_in_order(kGrabSteps, [&f] { return exact_state<GrabStep>(f, Key::move2); }, f);
}

}  // namespace fire_boss

// Move 4 while the fire boss burns: he turns toward the protagonist for half a second, then walks
// at him at 250 px/s and stops where his side marker ends ahead of him or where he touches a solid.
// Both forms of move 4 end with the retreat leap: a short backflip (64 px high) to the x of the
// last side marker found ahead, then a pause of 7 ticks.

namespace fire_boss {

namespace {

namespace N = alt::NPC;

// "me-move2": a turning clock from `turning` to `walking`, then the retreat's steps.
enum class WalkStep : int { start = 0, turning = 1, walking = 30, retreat = 31, retreat_leap = 32, landed = 33, end = 40 };

constexpr double kWalkSpeed = 250, kRetreatRise = 64, kRetreatRate = 2;

bool step_is(GameFrame& f, WalkStep s) { return get(f, Key::move2) == as_number(s); }
void set_step(GameFrame& f, WalkStep s) { set_state(f, Key::move2, s); }
bool reached(GameFrame& f, WalkStep s) { return get(f, Key::move2) >= as_number(s); }

void fire_boss_walk_start(GameFrame& f) {
  if (!reached(f, WalkStep::walking)) return;
  set_step(f, WalkStep::walking);
  each_body(f, [](Sprite& b) {
    b.set_animation("Walk");
    b.restart_animation();
  });
}

void start_retreat(GameFrame& f) {
  set_step(f, WalkStep::retreat_leap);
  const FrameObject& n = boss_box(f);
  set(f, Key::from_x, n.exact_x);
  set(f, Key::from_y, n.exact_y);
  set(f, Key::peak_x, curve_jump::midway(get(f, Key::to_x), get(f, Key::from_x)));
  set(f, Key::peak_y, get(f, Key::from_y) - kRetreatRise);
  set(f, Key::trail, 1);
  const double facing = sign(get(f, Key::center) - get(f, Key::to_x));
  each_box(f, [&](FrameObject& b) { value(b, N::direction) = facing; });
  boss_sound(f, sound_id::gong, 0.8, 0);
  boss_sound(f, sound_id::jump, 1.6, -3);
}

}  // namespace

void fire_boss_burning_walk(GameFrame& f) {
  if (step_is(f, WalkStep::start)) {
    set_step(f, WalkStep::turning);
    const FrameObject& n = boss_box(f);
    set(f, Key::to_x, n.exact_x);
    set(f, Key::to_y, n.exact_y);
  }
  if (reached(f, WalkStep::turning) && !reached(f, WalkStep::walking)) {
    add(f, Key::move2, frame_units());
    const FrameObject* mother = first_of(f, type_id::Mother);
    each_box(f, [&](FrameObject& b) {
      value(b, N::direction) = sign((mother != nullptr ? mother->exact_x : b.exact_x) - b.exact_x);
    });
    fire_boss_walk_start(f);
  }
  if (step_is(f, WalkStep::walking)) {
    each_box(f, [](FrameObject& n) { value(n, N::x) += value(n, N::direction) * kWalkSpeed * dt(); });
    probe_marker_ahead(f);
  }
}

void fire_boss_retreat_leap(GameFrame& f) {
  if (step_is(f, WalkStep::retreat)) start_retreat(f);
  if (step_is(f, WalkStep::retreat_leap)) {
    add(f, Key::along, dt() * kRetreatRate);
    fire_boss_retreat_leap_step(f);
  }
  if (reached(f, WalkStep::landed)) add(f, Key::move2, frame_units());
  if (reached(f, WalkStep::end)) reset_boss_moves(f);
}

}  // namespace fire_boss

// Move 7, the Knock-down: a hit of damage type 6 on the calm fire boss throws him back, away from
// the protagonist; he flies, falls, lies on the ground for 77 ticks and leaps back onto the side
// marker of his side. He takes no damage from the hit to the end of the move. While he lies, a live
// hazard (a kind-18 gadget whose value 12 is 0) under any NPC shocks: a fifth of its maximum
// health for each hazard, a flash, sparks for 100 ticks (the lying clock stands meanwhile) and the
// fight told to make him burn next.

namespace fire_boss {

namespace {

namespace N = alt::NPC;

// "me-move2": the hit, the flight, the fall, a lying clock from `lying` to `stand_up` (which it
// jumps to at `lying_end`), the recovery leap, and a clock from `landed` to `end`.
enum class KnockDownStep : int {
  hit = 0,
  flight = 1,
  falling = 2,
  lying = 3,
  lying_end = 80,
  stand_up = 100,
  recovery_leap = 101,
  landed = 102,
  end = 132
};
// "me-move4": not shocked yet, a shock's clock from `shocked` to `over`, the shock done.
enum class Shock : int { spent = -1, none = 0, shocked = 1, over = 100 };

constexpr double kKnockBackSpeed = -1100, kFlightTicks = 30, kRecoveryPeakY = 320, kRecoveryRate = 1.3;
constexpr double kShockShare = 0.2;
constexpr int kLastFlightFrame = 6, kLyingFrame = 7;
// The shock's calls keep the hazards' list besides the boss's.
constexpr SavedLists kShockLists = {type_id::NPC, type_id::Gadget, type_id::N_Bluvanek};

bool step_is(GameFrame& f, KnockDownStep s) { return get(f, Key::move2) == as_number(s); }
void set_step(GameFrame& f, KnockDownStep s) { set_state(f, Key::move2, s); }
bool reached(GameFrame& f, KnockDownStep s) { return get(f, Key::move2) >= as_number(s); }
bool lying(GameFrame& f) { return reached(f, KnockDownStep::lying) && !reached(f, KnockDownStep::stand_up); }

void knocked_back(GameFrame& f) {
  set_step(f, KnockDownStep::flight);
  set_behaviour(f, Behaviour::move_running);
  set_state(f, Key::behave2, CycleStep::start);
  set(f, Key::behave3, 0);  // not a state: a count drawn
  set(f, Key::betweenattack, 0);
  set(f, Key::fellover, 1);
  const FrameObject* mother = first_of(f, type_id::Mother);
  each_box(f, [&](FrameObject& n) {
    value(n, N::enabled) = 1;
    value(n, N::direction) = sign((mother != nullptr ? mother->exact_x : n.exact_x) - n.exact_x);
    value(n, N::speed) = value(n, N::direction) * kKnockBackSpeed;
    value(n, N::speed2) = 0;
    value(n, N::air) = air_state::rising;
    text(n, N::weaknesses) = kImmune;
  });
  each_body(f, [](Sprite& b) {
    b.set_animation("Shot");
    b.restart_animation();
  });
}

void fire_boss_knockback_flight(GameFrame& f) {
  const int high = count_where(f, type_id::NPC, SelectionStart::keep,
                               [](const FrameObject& n) { return value(n, N::air) >= air_state::falling; });
  if (high > 0) {
    set_step(f, KnockDownStep::falling);
    set(f, Key::move3, 0);
  }
  each_body(f, [](Sprite& b) {
    if (b.get_frame() > kLastFlightFrame) b.force_frame(kLastFlightFrame);
  });
  if (get(f, Key::move3) >= kFlightTicks) {
    set_step(f, KnockDownStep::falling);
    set(f, Key::move3, 0);
  }
}

void land_lying(GameFrame& f) {
  with_kept(f, type_id::NPC, SelectionStart::keep,
            [](const FrameObject& n) { return value(n, N::air) == air_state::grounded; }, [&](InstanceList& npcs) {
              set_step(f, KnockDownStep::lying);
              const FrameObject& n = boss_box(f);
              boss_random(f, "Sprites", n.exact_x, n.exact_y, "#Value2,3");
              boss_sound(f, sound_id::thump, 0.7, 0);
              boss_sound(f, sound_id::crumble, 1.4, -6);
              shake_view(f, 8);
              for_each_selected(npcs, [](FrameObject& b) { value(b, N::enabled) = 0; });
              each_body(f, [](Sprite& b) {
                b.force_frame(kLyingFrame);
                b.resume_animation();
              });
            });
}

// The shock of the NPCs selected, which touch a live hazard.
void fire_boss_shock(GameFrame& f) {
  set_state(f, Key::move4, Shock::shocked);
  set(f, Key::makeignite, 1);
  const FrameObject& n = boss_box(f);
  play_sound_call(f, sound_id::buzz, 0.7, n.exact_x, -5, kShockLists);
  play_sound_call(f, sound_id::clank, 0.85, n.exact_x, -4, kShockLists);
  global_number(f, global_value::slow_motion_timer) = 60;
  each_box(f, [](FrameObject& b) { value(b, N::health) -= value(b, N::maxhealth) * kShockShare; });
  if (const FrameObject* anchor = first_of(f, type_id::ViewAnchor)) {
    spawn_effect_call(f, "Front", anchor->exact_x, anchor->exact_y, "#Type,16,AnimFrame,23,#Death,2,Width,1280,Height,720",
                      kShockLists);
    spawn_effect_call(f, "Back", anchor->exact_x, anchor->exact_y,
                      "#Type,16,AnimFrame,23,Width,1280,Height,720,#Opacity,40,#SubOpacity,50", kShockLists);
  }
  spawn_effect_call(f, "Front", n.exact_x, n.exact_y - boss_height(f) * 0.5,
                    "AnimFrame,7,Width*,0.5,Height*,0.5,#Resize,1200,#SubOpacity,1200,#Opacity,300,Filter,16701274",
                    kShockLists);
  each_body(f, [](Sprite& b) {
    b.set_animation("Shock");
    b.restart_animation();
  });
  each_body(f, [](Sprite& b) { b.set_layer(level_layer::front); });
  shake_view(f, 18);
}

bool live_hazard(const FrameObject& g) {
  return value(g, alt::Gadget::kind) == gadget_kind::electric_trap && value(g, alt::Gadget::value12) == 0;
}

// While he lies unshocked, every live hazard that some NPC touches shocks the NPCs on it: two
// hazards under him cost him two fifths, and another NPC on a hazard takes the shock itself (the
// boss's body still shows it and its clock runs for him).
void fire_boss_lying_down(GameFrame& f) {
  if (get(f, Key::move4) == as_number(Shock::none)) {
    for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
      if (!live_hazard(g)) return;
      with_kept(f, type_id::NPC, SelectionStart::select_all,
                [&](const FrameObject& n) { return n.overlaps(g); },
                [&](InstanceList&) { fire_boss_shock(f); });
    });
  }
  if (get(f, Key::move4) > as_number(Shock::none)) {
    add(f, Key::move4, frame_units());
    FireBossState& state = f.state<FireBossState>();
    const FrameObject& n = boss_box(f);
    burst_of_sparks(f, state.shock_debris, state.shock_pieces, n.exact_x, n.exact_y - boss_height(f) * 0.5, kBossLists);
  }
  if (get(f, Key::move4) >= as_number(Shock::over)) {
    set_step(f, KnockDownStep::stand_up);
    set_state(f, Key::move4, Shock::spent);
    each_body(f, [](Sprite& b) { b.set_layer(level_layer::sprites); });
    InstanceList& companions = f.instances(type_id::N_Yeska);
    if (companions.empty()) return;
    for_each_selected(f.instances(type_id::N_Bluvanek), [&](FrameObject& b, int i) { b.move_behind(*companions.paired(i)); });
  }
}

void fire_boss_recovery_setup(GameFrame& f) {
  const FrameObject& n = boss_box(f);
  set(f, Key::from_x, n.exact_x);
  set(f, Key::from_y, n.exact_y);
  set(f, Key::peak_y, kRecoveryPeakY);
  set(f, Key::trail, 1);
  const FrameObject* marker = first_side_marker(f, false);
  if (marker == nullptr) return;
  set(f, Key::to_x, marker->exact_x);
  set(f, Key::to_y, marker->exact_y);
  set(f, Key::peak_x, curve_jump::midway(get(f, Key::to_x), get(f, Key::from_x)));
  const double facing = sign(get(f, Key::center) - get(f, Key::to_x));
  each_box(f, [&](FrameObject& b) { value(b, N::direction) = facing; });
}

void stand_up(GameFrame& f) {
  set_step(f, KnockDownStep::recovery_leap);
  const FrameObject& n = boss_box(f);
  boss_random(f, "Sprites", n.exact_x, n.exact_y, "#Value2,3");
  boss_sound(f, sound_id::gong, 0.7, -4);
  shake_view(f, 8);
  fire_boss_recovery_setup(f);
}

}  // namespace

void fire_boss_knock_down(GameFrame& f) {
  if (step_is(f, KnockDownStep::hit)) knocked_back(f);
  if (step_is(f, KnockDownStep::flight)) {
    add(f, Key::move3, frame_units());
    fire_boss_knockback_flight(f);
  }
  if (lying(f)) fire_boss_lying_down(f);
  if (step_is(f, KnockDownStep::falling)) land_lying(f);
  if (get(f, Key::move4) <= as_number(Shock::none) && lying(f)) {
    add(f, Key::move2, frame_units());
    if (reached(f, KnockDownStep::lying_end)) set_step(f, KnockDownStep::stand_up);
  }
  if (step_is(f, KnockDownStep::stand_up)) stand_up(f);
  if (step_is(f, KnockDownStep::recovery_leap)) {
    add(f, Key::along, dt() * kRecoveryRate);
    fire_boss_recovery_leap_step(f);
  }
  if (reached(f, KnockDownStep::landed)) add(f, Key::move2, frame_units());
  if (reached(f, KnockDownStep::end)) {
    reset_boss_moves(f);
    each_box(f, [](FrameObject& n) { text(n, N::weaknesses) = kWeaknesses; });
  }
}

}  // namespace fire_boss
