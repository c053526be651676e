// The fire boss's leaping moves: the leap steps every move lands with, the Hops (move 2), the
// Flips (3), the Dive (5), the Wall kick (6) and the Leap (9), and the arena's floor move with the
// leap target that follows the side marker on his side.

#include <cmath>
#include <optional>

#include "game/areas/area09/fire_boss.h"
#include "game/kit/event_sounds.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/object_groups.h"
#include "game/player/movement_box.h"
#include "runtime/platform/channels.h"
#include "runtime/scene/hashtable.h"

// The fire boss's leaps: a curve from "me-wasx/wasy" over "me-peakx/peaky" to "me-gox/goy",
// walked by "me-lerp" that the move advances first. Each leap step places him on the curve, shows
// his flip frame and, on the pass the curve ends, writes the move's next step and lands; a landing
// raises "me-landing", which the landing animation turns into one of three landing poses. Also
// the aim at the side marker on his side, which the Hops, Flips and Wall kick land on.

namespace fire_boss {

namespace {

namespace N = alt::NPC;

constexpr int kLastFlipFrame = 12, kFirstFlipFrame = 2;
constexpr int kLandingPoses = 3;
constexpr int kLandingDraw = 10923;
constexpr double kLandingPeakY = 80;

enum class Landing : int { retreat, floor, recovery, leap_move, wall };

struct LeapStep {
  double end_step;
  bool flips;
};
constexpr LeapStep kSteps[] = {{33, true}, {5, true}, {102, true}, {2, true}, {2, false}};

void land(GameFrame& f, Landing kind) {
  set(f, Key::along, 0);
  FrameObject& n = boss_box(f);
  switch (kind) {
    case Landing::retreat:
    case Landing::recovery:
      set(f, Key::landing, 1);
      boss_sound(f, sound_id::thump, 1.1, 0);
      boss_random(f, "Back", n.exact_x, n.exact_y, "#Value2,3");
      break;
    case Landing::floor:
      set(f, Key::landing, 1);
      shake_view(f, 5);
      boss_sound(f, sound_id::thump, 0.9, 0);
      boss_random(f, "Back", n.exact_x, n.exact_y, "#Value2,3");
      break;
    case Landing::leap_move:
      // Turned to face the centre line first: nothing of the landing depends on the facing.
      each_box(f, [&](FrameObject& b) { value(b, N::direction) = sign(get(f, Key::center) - b.exact_x); });
      heavy_landing(f);
      break;
    case Landing::wall:
      boss_sound(f, sound_id::grab, 1.3, 3);
      each_body(f, [](Sprite& b) {
        b.set_animation("Wallkick");
        b.restart_animation();
      });
      break;
  }
}

void leap_step(GameFrame& f, Landing kind) {
  const LeapStep& step = kSteps[static_cast<int>(kind)];
  if (get(f, Key::along) >= 1) {
    set(f, Key::move2, step.end_step);
    set(f, Key::along, 1);
  }
  place_on_path(f);
  if (step.flips) {
    each_body(f, [](Sprite& b) { b.set_animation("Backflip"); });
    const int frame = trunc_i32(get(f, Key::along) * kLastFlipFrame + kFirstFlipFrame);
    each_body(f, [&](Sprite& b) {
      b.force_frame(frame);
      b.stop_animation();
    });
  }
  if (get(f, Key::move2) == step.end_step) land(f, kind);
}

}  // namespace

void heavy_landing(GameFrame& f) {
  set(f, Key::landing, 1);
  shake_view(f, 10);
  boss_sound(f, sound_id::pillar_start, 1.2, -4);
  boss_sound(f, sound_id::egg_crack, 0.9, -5);
  FrameObject& n = boss_box(f);
  boss_random(f, "Back", n.exact_x, n.exact_y, "#Value2,20");
}

void place_on_path(GameFrame& f) {
  const double x = curve_jump::point<Key>(f, kBossLists).x;
  each_box(f, [&](FrameObject& n) { value(n, N::x) = x; });
  const double y = get(f, Key::point_y);
  each_box(f, [&](FrameObject& n) { value(n, N::y) = y; });
}

double path_midpoint(GameFrame& f) {
  return curve_jump::midway_single_sum(get(f, Key::to_x), get(f, Key::from_x));
}

void fire_boss_retreat_leap_step(GameFrame& f) { leap_step(f, Landing::retreat); }
void fire_boss_landing_leap(GameFrame& f) { leap_step(f, Landing::floor); }
void fire_boss_recovery_leap_step(GameFrame& f) { leap_step(f, Landing::recovery); }
void fire_boss_leap_move_step(GameFrame& f) { leap_step(f, Landing::leap_move); }
void fire_boss_wall_leap_step(GameFrame& f) { leap_step(f, Landing::wall); }

void fire_boss_landing_animation(GameFrame& f) {
  if (get(f, Key::landing) == 1) {
    set(f, Key::landing, 0);
    set(f, Key::trail, 0);
    const int pose = 1 + random_int(32768) / kLandingDraw;
    global_number(f, global_value::scratch_counter) = pose;
    const char* names[kLandingPoses] = {"Land 1", "Land 2", "Land 3"};
    const char* name = names[std::clamp(pose, 1, kLandingPoses) - 1];
    each_body(f, [&](Sprite& b) { b.set_animation(name); });
    each_body(f, [](Sprite& b) { b.restart_animation(); });
  }
  SelectionGuard guard(f, type_id::N_Bluvanek, SelectionStart::keep);
  keep_selected(f.instances(type_id::N_Bluvanek), [](FrameObject& o) {
    const Sprite& b = sprite_of(o);
    return b.get_animation_name().starts_with("Land") && b.get_frame() == b.get_frame_count();
  });
  each_body(f, [](Sprite& b) {
    b.set_animation("Default");
    b.restart_animation();
  });
}

FrameObject* first_side_marker(GameFrame& f, bool opposite) {
  SelectionGuard guard(f, type_id::Gadget, SelectionStart::select_all);
  InstanceList& markers = f.instances(type_id::Gadget);
  keep_selected(markers, is_side_marker);
  const double center = get(f, Key::center);
  int k = 0;
  keep_selected(markers, [&](FrameObject& g) {
    const FrameObject& n = *f.instances(type_id::NPC).paired(k++);
    const double side = opposite ? sign(center - n.exact_x) : sign(n.exact_x - center);
    return value(g, alt::Gadget::value10) == side;
  });
  return first_selected(markers);
}

std::optional<double> first_side_marker_x(GameFrame& f, bool opposite) {
  const FrameObject* first = first_side_marker(f, opposite);
  if (first == nullptr) return std::nullopt;
  return first->exact_x;
}

void turn_for_landing_leap(GameFrame& f) {
  set(f, Key::to_y, get(f, Key::from_y));
  FrameObject& n = boss_box(f);
  set(f, Key::from_x, n.exact_x);
  set(f, Key::from_y, n.exact_y);
  set(f, Key::peak_y, kLandingPeakY);
  const double center = get(f, Key::center);
  each_box(f, [&](FrameObject& b) { value(b, N::direction) = sign(center - value(b, N::x)); });
}

void aim_at_side_marker(GameFrame& f) {
  const std::optional<double> x = first_side_marker_x(f, false);
  if (!x) return;
  set(f, Key::to_x, *x);
  set(f, Key::peak_x, path_midpoint(f));
}

}  // namespace fire_boss

// Move 2, Hops: the fire boss backflips up to y 246 near one side of the arena, hops across at
// that height in four bounces (each landing shakes the screen and drops a fireball and a fire
// blob), then backflips down onto the side marker on the far side.

namespace fire_boss {

namespace {

namespace N = alt::NPC;

// "me-move2": the legs of the move; from `landed` on it counts ticks until `end`.
enum class HopsStep : int { start = 0, leap_up = 1, across = 2, turn = 3, leap_down = 4, landed = 5, end = 10 };

constexpr double kHopsUpRate = 0.85, kAcrossRate = 0.35, kHopsDownRate = 1.2;
constexpr double kHopsPerLeg = 4, kCyclesPerLeg = 2;
constexpr double kHopsSideReach = 448, kHighLevel = 246, kHopsPeakY = 80, kHopHeight = 80;
constexpr int kLastHopFrame = 9;

bool step_is(GameFrame& f, HopsStep s) { return get(f, Key::move2) == as_number(s); }
void set_step(GameFrame& f, HopsStep s) { set_state(f, Key::move2, s); }

void flip_frame(GameFrame& f) {
  const int frame = trunc_i32(get(f, Key::along) * kLastFlipFrame + kFirstFlipFrame);
  each_body(f, [&](Sprite& b) {
    b.set_animation("Backflip");
    b.force_frame(frame);
  });
}

void start_hops(GameFrame& f) {
  set_step(f, HopsStep::leap_up);
  FrameObject& n = boss_box(f);
  set(f, Key::from_x, n.exact_x);
  set(f, Key::from_y, n.exact_y);
  FrameObject* scroll = first_of(f, type_id::Scroll);
  const double scroll_x = scroll != nullptr ? scroll->exact_x : 0;
  set(f, Key::to_x, get(f, Key::center) + kHopsSideReach * sign(n.exact_x - scroll_x));
  set(f, Key::to_y, kHighLevel);
  set(f, Key::peak_x, path_midpoint(f));
  set(f, Key::peak_y, kHopsPeakY);
  set(f, Key::trail, 1);
  shake_view(f, 15);
  boss_random(f, "Sprites", n.exact_x, n.exact_y, "#Value2,20");
  boss_sound(f, sound_id::pillar_start, 1.2, -4);
  boss_sound(f, sound_id::big_explosion, 0.7, -8);
}

void fire_boss_hops_leap_up(GameFrame& f) {
  if (get(f, Key::along) >= 1) {
    set_step(f, HopsStep::across);
    set(f, Key::along, 1);
  }
  flip_frame(f);
  place_on_path(f);
  if (step_is(f, HopsStep::across)) {
    set(f, Key::along, 0);
    set(f, Key::move4, 1);  // not a state: a landing flag
  }
}

void fire_boss_hops_across(GameFrame& f) {
  const int frame = trunc_i32(get(f, Key::move6) * kLastHopFrame + 1);
  each_body(f, [&](Sprite& b) {
    b.set_animation("Hops");
    b.force_frame(frame);
  });
  if (get(f, Key::along) >= 1) {
    set_step(f, HopsStep::turn);
    set(f, Key::move3, 1);
    set(f, Key::along, 1);
  }
  if (get(f, Key::move3) >= 1) {
    add(f, Key::move3, -1);
    set(f, Key::move4, 1);  // not a state: a landing flag
  }
  if (get(f, Key::move6) >= 1) add(f, Key::move6, -1);
  const double gox = get(f, Key::to_x), center = get(f, Key::center);
  const double mirror = gox + 2 * std::abs(center - gox) * sign(center - gox);
  const double lerp = get(f, Key::along);
  each_box(f, [&](FrameObject& n) { value(n, N::x) = gox + (mirror - gox) * lerp; });
  const double y = get(f, Key::to_y) - sin_deg(get(f, Key::move3) * kHalfTurn) * kHopHeight;
  each_box(f, [&](FrameObject& n) { value(n, N::y) = y; });
  if (step_is(f, HopsStep::turn)) {
    set(f, Key::along, 0);
    set(f, Key::move3, 0);
  }
}

void fire_boss_hop_landing(GameFrame& f) {
  shake_view(f, 10);
  FrameObject& n = boss_box(f);
  boss_random(f, "Back", n.exact_x, n.exact_y, "#Value2,15,#Value1,6,!String,Explosion 1,#Value8,600,#Value9,1200,#Grey,16");
  const BoxMiddle m = box_middle(f);
  boss_random(f, "Sprites", m.x, m.y, "#Value2,1,#Value3,90,#Value4,500,#Value5,160,#Value11,0.35");
  boss_effect(f, "Sprites", n.exact_x, n.exact_y,
              "AnimFrame,7,#FixHeight,16,Width,32,Height,16,#Resize,1000,#Opacity,400,#SubOpacity,800,Filter,905471");
  boss_effect(f, "Sprites", n.exact_x, n.exact_y,
              "#Type,66,Animation,Fireball,Width*,0.5,Height*,0.5,#Gravity,2500,#Variable9,500");
  boss_sound(f, sound_id::pillar_start, 1.5, -3);
  boss_sound(f, sound_id::rocket_blast, 0.9, 3);
}

void turn_to_leap_down(GameFrame& f) {
  set_step(f, HopsStep::leap_down);
  turn_for_landing_leap(f);
  shake_view(f, 15);
  aim_at_side_marker(f);
}

void fire_boss_hops_leap_down(GameFrame& f) {
  if (get(f, Key::along) >= 1) {
    set_step(f, HopsStep::landed);
    set(f, Key::along, 1);
  }
  flip_frame(f);
  place_on_path(f);
  if (!step_is(f, HopsStep::landed)) return;
  set(f, Key::along, 0);
  heavy_landing(f);
}

}  // namespace

void fire_boss_hops(GameFrame& f) {
  if (step_is(f, HopsStep::start)) start_hops(f);
  if (step_is(f, HopsStep::leap_up)) {
    add(f, Key::along, dt() * kHopsUpRate);
    fire_boss_hops_leap_up(f);
  }
  if (step_is(f, HopsStep::across)) {
    add(f, Key::along, dt() * kAcrossRate);
    add(f, Key::move3, dt() * kAcrossRate * kHopsPerLeg);
    add(f, Key::move6, dt() * kAcrossRate * kCyclesPerLeg);
    fire_boss_hops_across(f);
  }
  if (get(f, Key::move4) == 1) {  // not a state: a landing flag
    set(f, Key::move4, 0);  // not a state: a landing flag
    fire_boss_hop_landing(f);
  }
  if (step_is(f, HopsStep::turn)) turn_to_leap_down(f);
  if (step_is(f, HopsStep::leap_down)) {
    add(f, Key::along, dt() * kHopsDownRate);
    fire_boss_hops_leap_down(f);
  }
  if (get(f, Key::move2) >= as_number(HopsStep::landed)) add(f, Key::move2, dt() * 60);
  if (get(f, Key::move2) >= as_number(HopsStep::end)) reset_boss_moves(f);
}

}  // namespace fire_boss

// Move 3, Flips: the fire boss flips up to a high point (y 196) on the side of the arena away from
// the protagonist, holds there in a crouch, fires two blue fireballs down into the arena (the
// second flatter and faster) and leaps back down onto the side marker on his side. Each shot
// ricochets once, up and back, the first time it meets a solid or a platform while the move runs.

namespace fire_boss {

namespace {

namespace N = alt::NPC;
namespace E = alt::Effects;

// "me-move2": the legs of the move; from `landed` on it counts ticks until `end`.
enum class FlipsStep : int { start = 0, flip_up = 1, up_high = 2, turn = 3, leap_down = 4, landed = 5, end = 25 };
// A shot's `variable5`: flying, touched a solid or platform on this pass, ricocheted.
enum class ShotBounce : int { flying = 0, touched = 1, ricocheted = 2 };

constexpr double kFlipsSideReach = 480, kHighY = 196, kFlipsPeakY = 80;
constexpr double kFlipsUpRate = 1.1, kFlipsDownRate = 1.2;
constexpr double kFirstShot = 40, kShooting = 150, kLeave = 220, kSecondShotDelay = 20;
constexpr double kAimTilt = 40, kSecondShotTurn = 29, kMuzzleReach = 40;
constexpr double kShotSpeed = 1100, kSecondShotGain = 300;
constexpr double kBounceSpread = 0.15, kBounceSpeed = -1500, kBounceRise = -800;
constexpr int kLandFromFlipFrame = 11, kHeldLandFrame = 4, kBackflipSpeed = 20;

bool step_is(GameFrame& f, FlipsStep s) { return get(f, Key::move2) == as_number(s); }
void set_step(GameFrame& f, FlipsStep s) { set_state(f, Key::move2, s); }
bool below_leap_down(GameFrame& f) { return get(f, Key::move2) < as_number(FlipsStep::leap_down); }

void start_flips(GameFrame& f) {
  set_step(f, FlipsStep::flip_up);
  FrameObject& n = boss_box(f);
  set(f, Key::from_x, n.exact_x);
  set(f, Key::from_y, n.exact_y);
  FrameObject* mother = first_of(f, type_id::Mother);
  const double center = get(f, Key::center);
  const double protagonist_x = mother != nullptr ? mother->exact_x : center;
  set(f, Key::to_x, center + kFlipsSideReach * sign(center - protagonist_x));
  const double facing = sign(center - get(f, Key::to_x));
  each_box(f, [&](FrameObject& b) { value(b, N::direction) = facing; });
  set(f, Key::to_y, kHighY);
  set(f, Key::peak_x, path_midpoint(f));
  set(f, Key::peak_y, kFlipsPeakY);
  set(f, Key::trail, 1);
  boss_random(f, "Sprites", n.exact_x, n.exact_y, "#Value2,3");
  boss_sound(f, sound_id::gong, 0.7, -4);
  each_body(f, [](Sprite& b) {
    b.set_animation("Flips");
    b.restart_animation();
  });
  // The burning boss rises straight up before curving over to the target.
  if (get(f, Key::ignited) == as_number(Burning::burning)) set(f, Key::peak_x, get(f, Key::from_x));
}

void fire_boss_flips_leap(GameFrame& f) {
  if (get(f, Key::along) >= 1) {
    set_step(f, FlipsStep::up_high);
    set(f, Key::along, 1);
  }
  place_on_path(f);
  if (step_is(f, FlipsStep::up_high)) {
    set(f, Key::along, 0);
    set(f, Key::move5, kQuarterTurn - kAimTilt * value(boss_box(f), N::direction));
  }
}

void fire_boss_flips_shot(GameFrame& f) {
  set(f, Key::move3, kShooting);
  shake_view(f, 10, 20);
  const double a = get(f, Key::move5);
  const double second = get(f, Key::move4);
  FrameObject& n = boss_box(f);
  const double x = n.exact_x + cos_deg(a) * kMuzzleReach;
  const double y = n.exact_y - boss_height(f) / 2 + sin_deg(a) * kMuzzleReach;
  const std::string angle = number_to_string(a);
  boss_random(f, "Back", x, y, "#Value2,15,#Value1,6,!String,Explosion 1,#Value8,400,#Value9,1000,#Grey,16");
  boss_random(f, "Sprites", x, y, property_text({"#Value2,1,#Value3,", angle, ",#Value4,800,#Value5,240,#Value11,0.35"}));
  boss_effect(f, "Sprites", x, y,
              property_text({"#Type,68,AnimFrame,76,#MoveDir,", angle, ",#MoveSpeed,",
                             number_to_string(kShotSpeed + kSecondShotGain * second), ",#Death,150"}));
  boss_effect(f, "Sprites", x, y, "AnimFrame,12,Width*,0.5,Height*,0.5,#Opacity,200,#SubOpacity,800");
  boss_sound(f, sound_id::pillar_start, 1.5, -4);
  boss_sound(f, sound_id::blast, 0.8 - 0.1 * second, -8);
  each_body(f, [](Sprite& b) {
    b.set_animation("Backflip");
    b.restart_animation();
    b.set_animation_speed(kBackflipSpeed);
  });
  if (second == 0) {
    set(f, Key::move3, kSecondShotDelay);
    set(f, Key::move4, 1);  // not a state: the second shot fired
    add(f, Key::move5, -kSecondShotTurn * value(boss_box(f), N::direction));
  }
}

void fire_boss_flips_wait(GameFrame& f) {
  if (get(f, Key::move3) >= kFirstShot && get(f, Key::move3) < kShooting) fire_boss_flips_shot(f);
  if (get(f, Key::move3) >= kLeave) {
    set_step(f, FlipsStep::turn);
    set(f, Key::move3, 0);
    set(f, Key::move4, 0);  // not a state: the second shot fired
  }
}

bool overlaps_any(GameFrame& f, const FrameObject& shot, int list_id) {
  return count_where(f, list_id, SelectionStart::select_all, [&](const FrameObject& o) { return shot.overlaps(o); }) > 0;
}

// The shot's one ricochet: back the way the boss faces, thrown up, with a hiss and a flash.
void fire_boss_shock_wave(GameFrame& f, FrameObject& shot) {
  auto bounce = [&] { return static_cast<ShotBounce>(trunc_i32(value(shot, E::variable5))); };
  if (bounce() == ShotBounce::flying && overlaps_any(f, shot, group_id::Solids)) {
    ::set_state(value(shot, E::variable5), ShotBounce::touched);
  }
  if (bounce() == ShotBounce::flying && overlaps_any(f, shot, type_id::Platform)) {
    ::set_state(value(shot, E::variable5), ShotBounce::touched);
  }
  if (bounce() != ShotBounce::touched) return;
  ::set_state(value(shot, E::variable5), ShotBounce::ricocheted);
  value(shot, E::movedir) = value(shot, E::movespeed) * kBounceSpread * value(boss_box(f), N::direction);
  value(shot, E::movespeed) = kBounceSpeed;
  value(shot, E::gravity) = kBounceRise;
  const SavedLists lists = {type_id::NPC, type_id::Effects, type_id::N_Bluvanek};
  play_sound_call(f, sound_id::shot_hiss, 2, shot.exact_x, -6, lists);
  spawn_effect_call(f, "Sprites", shot.exact_x, shot.exact_y,
                    "AnimFrame,7,Filter,16700752,Width*,0.2,Height*,0.2,#Resize,1000,#Opacity,250,#SubOpacity,450", lists);
}

void ricochet_shots(GameFrame& f) {
  SelectionGuard guard(f, type_id::Effects, SelectionStart::select_all);
  InstanceList& effects = f.instances(type_id::Effects);
  keep_selected(effects, [](const FrameObject& e) { return value(e, E::type) == effect_kind::blue_fireball; });
  for_each_selected(effects, [&](FrameObject& shot) { fire_boss_shock_wave(f, shot); });
}

void turn_to_land_from_high(GameFrame& f) {
  set_step(f, FlipsStep::leap_down);
  turn_for_landing_leap(f);
  aim_at_side_marker(f);
}

// Up high he lands into a crouch and holds it, until the leap down takes the sprite over.
void hold_crouch(GameFrame& f) {
  if (!below_leap_down(f)) return;
  with_kept(f, type_id::N_Bluvanek, SelectionStart::keep,
            [](FrameObject& o) { return sprite_of(o).get_frame() == kLandFromFlipFrame; }, [&](InstanceList&) {
              each_body(f, [](Sprite& b) {
                b.set_animation("Land 3");
                b.restart_animation();
              });
            });
  with_kept(
      f, type_id::N_Bluvanek, SelectionStart::keep,
      [](FrameObject& o) { return sprite_of(o).animation_is("Land 3") && sprite_of(o).get_frame() > kHeldLandFrame; },
      [&](InstanceList&) { each_body(f, [](Sprite& b) { b.force_frame(kHeldLandFrame); }); });
}

}  // namespace

void fire_boss_flips(GameFrame& f) {
  if (step_is(f, FlipsStep::start)) start_flips(f);
  if (step_is(f, FlipsStep::flip_up)) {
    add(f, Key::along, dt() * kFlipsUpRate);
    fire_boss_flips_leap(f);
  }
  if (step_is(f, FlipsStep::up_high)) {
    add(f, Key::move3, dt() * 60);
    fire_boss_flips_wait(f);
  }
  ricochet_shots(f);
  if (step_is(f, FlipsStep::turn)) turn_to_land_from_high(f);
  hold_crouch(f);
  if (step_is(f, FlipsStep::leap_down)) {
    add(f, Key::along, dt() * kFlipsDownRate);
    fire_boss_landing_leap(f);
  }
  if (get(f, Key::move2) >= as_number(FlipsStep::landed)) add(f, Key::move2, dt() * 60);
  if (get(f, Key::move2) >= as_number(FlipsStep::end)) reset_boss_moves(f);
}

}  // namespace fire_boss

// Move 5, Dive: the fire boss shoots up out of the screen, hovers above the protagonist, dives,
// blasts fire at y 256 and bounces back up; twice. The third time he hovers where he is, steers
// the floor flames toward the middle of his two blasts and comes down on the side marker of the
// side he started from. The arrival scene starts this move at its hover, as his entrance.

namespace fire_boss {

namespace {

namespace N = alt::NPC;

// "me-move2": from `landed` on it counts ticks until `end`.
enum class DiveStep : int { take_off = 0, rising = 1, hover_and_fall = 2, landing = 3, landed = 4, end = 15 };

constexpr double kRiseSpeed = 1600, kTop = -34, kDiveFallSpeed = 800, kFinalFallExtra = 200;
constexpr double kBlastY = 256, kHoverTicks = 80, kSteerAfter = 16;
constexpr int kFlipFallFrame = 13;

void set_step(GameFrame& f, DiveStep s) { set_state(f, Key::move2, s); }
bool third_dive(GameFrame& f) { return get(f, Key::move4) >= 2; }
void rise_pose(GameFrame& f) {
  each_body(f, [](Sprite& b) {
    b.set_animation("Up");
    b.restart_animation();
  });
}

void dive_take_off(GameFrame& f) {
  set_step(f, DiveStep::rising);
  set(f, Key::trail, 1);
  FrameObject& n = boss_box(f);
  set(f, Key::from_x, n.exact_x);
  set(f, Key::from_y, n.exact_y);
  set(f, Key::to_x, sign(n.exact_x - get(f, Key::center)));
  shake_view(f, 15);
  boss_random(f, "Sprites", n.exact_x, n.exact_y, "#Value2,20");
  boss_sound(f, sound_id::pillar_start, 1.2, -6);
  boss_sound(f, sound_id::big_explosion, 0.7, -7);
  rise_pose(f);
}

void rise(GameFrame& f) {
  each_box(f, [](FrameObject& n) { value(n, N::y) -= kRiseSpeed * dt(); });
  with_kept(f, type_id::NPC, SelectionStart::keep, [](FrameObject& n) { return value(n, N::y) <= kTop; },
            [&](InstanceList& list) {
              for_each_selected(list, [](FrameObject& n) { value(n, N::y) = kTop; });
              set_step(f, DiveStep::hover_and_fall);
            });
}

void fire_boss_dive_flame_target(GameFrame& f) {
  SelectionGuard guard(f, type_id::Effects, SelectionStart::select_all);
  InstanceList& effects = f.instances(type_id::Effects);
  const int kept = keep_selected(effects, [](FrameObject& e) {
    return value(e, alt::Effects::type) == effect_kind::light_pillar;
  });
  if (kept == 0 || get(f, Key::move6) == 0 || get(f, Key::move3) <= kSteerAfter) return;
  const double first = get(f, Key::move6);
  InstanceList& boxes = f.instances(type_id::NPC);
  for_each_selected(effects, [&](FrameObject& e, int i) {
    value(e, alt::Effects::variable5) = sign(std::abs(first + boxes.paired(i)->exact_x) * 0.5 - e.exact_x);
  });
  for_each_selected(effects, [&](FrameObject& e, int i) {
    value(e, alt::Effects::variable6) = (first + boxes.paired(i)->exact_x) * 0.5;
  });
  set(f, Key::move6, 0);
}

void blast(GameFrame& f, InstanceList& kept) {
  set_step(f, DiveStep::rising);
  set(f, Key::move3, 0);
  add(f, Key::move4, 1);
  for_each_selected(kept, [](FrameObject& n) { value(n, N::y) = kBlastY; });
  for_each_selected(kept, [](FrameObject& n) { n.set_y(kBlastY); });
  FrameObject& n = boss_box(f);
  boss_random(f, "Back", n.exact_x, n.exact_y, "#Value2,15,#Value1,6,!String,Explosion 1,#Value8,600,#Value9,1200,#Grey,16");
  const BoxMiddle m = box_middle(f);
  boss_random(f, "Sprites", m.x, m.y, "#Value2,1,#Value3,90,#Value4,500,#Value5,160,#Value11,0.35");
  boss_effect(f, "Front", n.exact_x, n.exact_y + 8, "#Type,-982,AnimFrame,12,Width,24,Height,24,#MoveSpeed,1400,#MoveDir,90");
  boss_sound(f, sound_id::pillar_start, 1.5, -4);
  boss_sound(f, sound_id::rocket_blast, 0.9, 4);
  rise_pose(f);
  if (get(f, Key::move6) == 0) set(f, Key::move6, n.exact_x);
}

void fire_boss_dive_fall(GameFrame& f) {
  if (third_dive(f)) {
    SelectionGuard guard(f, type_id::Gadget, SelectionStart::select_all);
    InstanceList& markers = f.instances(type_id::Gadget);
    const double side = get(f, Key::to_x);
    const int kept = keep_selected(markers, [&](FrameObject& g) {
      return is_side_marker(g) && value(g, alt::Gadget::value10) == side;
    });
    if (kept > 0) {
      each_box(f, [&](FrameObject& n, int i) { value(n, N::x) = markers.paired(i)->exact_x; });
      each_box(f, [](FrameObject& n) { value(n, N::y) += kFinalFallExtra * dt(); });
    }
  }
  const double floor_y = get(f, Key::from_y);
  with_kept(f, type_id::NPC, SelectionStart::keep, [&](FrameObject& n) { return value(n, N::y) >= floor_y; },
            [&](InstanceList& list) {
              set_step(f, DiveStep::landing);
              set(f, Key::move3, 0);
              for_each_selected(list, [&](FrameObject& n) { value(n, N::y) = floor_y; });
            });
  SelectionGuard guard(f, type_id::NPC, SelectionStart::keep);
  InstanceList& boxes = f.instances(type_id::NPC);
  if (keep_selected(boxes, [](FrameObject& n) { return value(n, N::y) >= kBlastY; }) > 0 && !third_dive(f)) {
    blast(f, boxes);
  }
}

void fire_boss_dive_hover(GameFrame& f) {
  if (third_dive(f)) {
    add(f, Key::move3, -dt() * 30);
    fire_boss_dive_flame_target(f);
  }
  if (!third_dive(f) && get(f, Key::move3) < kHoverTicks) {
    FrameObject* mother = first_of(f, type_id::Mother);
    const double x = mother != nullptr ? mother->exact_x : 0;
    each_box(f, [&](FrameObject& n) { value(n, N::x) = x; });
  }
  if (get(f, Key::move3) >= kHoverTicks) {
    each_box(f, [](FrameObject& n) { value(n, N::y) += kDiveFallSpeed * dt(); });
    each_body(f, [](Sprite& b) {
      b.set_animation("Backflip");
      b.force_frame(kFlipFallFrame);
      b.stop_animation();
    });
    fire_boss_dive_fall(f);
  }
}

void land(GameFrame& f) {
  set_step(f, DiveStep::landed);
  heavy_landing(f);
}

void hover_and_fall(GameFrame& f) {
  const double center = get(f, Key::center);
  each_box(f, [&](FrameObject& n) { value(n, N::direction) = sign(center - n.exact_x); });
  add(f, Key::move3, dt() * 60);
  fire_boss_dive_hover(f);
}

// The dive's steps in their order, each step that ends handing over to the next in the same pass
// (a blast that sends him up again rises from the next pass on).
using DiveStepFn = void (*)(GameFrame&);
constexpr StateStep<DiveStep, DiveStepFn> kDiveSteps[] = {
    {DiveStep::take_off, dive_take_off},
    {DiveStep::rising, rise},
    {DiveStep::hover_and_fall, hover_and_fall},
    {DiveStep::landing, land},
};

}  // namespace

void fire_boss_dive(GameFrame& f) {
  run_steps_in_order(kDiveSteps, [&f] { return exact_state<DiveStep>(f, Key::move2); }, f);
  if (get(f, Key::move2) >= as_number(DiveStep::landed)) add(f, Key::move2, dt() * 60);
  if (get(f, Key::move2) >= as_number(DiveStep::end)) reset_boss_moves(f);
}

}  // namespace fire_boss

// Move 6, Wall kick: the fire boss flips onto the wall on his own side, clings, kicks off in a
// burst of fire and dashes across at 1600 px/s, bounces off the far wall with a second burst and
// leaps down onto the side marker that started on that far side. With the protagonist low (y 480
// or more) he clings lower, so the dash sweeps the floor.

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

void set_step(GameFrame& f, WallKickStep s) { set_state(f, Key::move2, s); }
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

void wall_take_off(GameFrame& f) {
  set_step(f, WallKickStep::to_wall);
  FrameObject& n = boss_box(f);
  set(f, Key::from_x, n.exact_x);
  set(f, Key::from_y, n.exact_y);
  face_centre(f);
  const double own_side = sign(n.exact_x - get(f, Key::center));
  set(f, Key::to_x, get(f, Key::center) + kWallReach * own_side);
  set(f, Key::to_y, kClingY);
  set(f, Key::peak_x, curve_jump::midway(get(f, Key::to_x), get(f, Key::from_x)));
  set(f, Key::peak_y, kWallPeakY);
  set(f, Key::trail, 1);
  boss_random(f, "Sprites", n.exact_x, n.exact_y, "#Value2,3");
  boss_sound(f, sound_id::gong, 0.7, -3);
  each_body(f, [](Sprite& b) {
    b.set_animation("Flips");
    b.restart_animation();
  });
  FrameObject* mother = first_of(f, type_id::Mother);
  if (mother != nullptr && mother->exact_y >= kLowProtagonist) set(f, Key::to_y, kLowClingY);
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

void turn_to_land_from_wall(GameFrame& f) {
  set_step(f, WallKickStep::landing_leap);
  turn_for_landing_leap(f);
  aim_at_side_marker(f);
}

void wall_leap(GameFrame& f) {
  add(f, Key::along, dt() * kToWallRate);
  fire_boss_wall_leap_step(f);
}
void wall_landing_leap(GameFrame& f) {
  add(f, Key::along, dt() * kLandingRate);
  fire_boss_landing_leap(f);
}

// The wall kick's steps in their order, each step that ends handing over to the next in the same
// pass.
using WallKickStepFn = void (*)(GameFrame&);
constexpr StateStep<WallKickStep, WallKickStepFn> kWallKickSteps[] = {
    {WallKickStep::take_off, wall_take_off},
    {WallKickStep::to_wall, wall_leap},
    {WallKickStep::cling_and_dash, fire_boss_wall_cling},
    {WallKickStep::turn, turn_to_land_from_wall},
    {WallKickStep::landing_leap, wall_landing_leap},
};

}  // namespace

void fire_boss_wall_kick(GameFrame& f) {
  run_steps_in_order(kWallKickSteps, [&f] { return exact_state<WallKickStep>(f, Key::move2); }, f);
  if (get(f, Key::move2) >= as_number(WallKickStep::landed)) add(f, Key::move2, dt() * 60);
  if (get(f, Key::move2) >= as_number(WallKickStep::end)) reset_boss_moves(f);
}

}  // namespace fire_boss

// Move 9, the Leap: one high arc (its control point at y -128, above the room) from where the fire
// boss stands onto the side marker that started on the arena's other side, landing heavily.
// Burning, he first goes straight up and bends over toward the far marker.

namespace fire_boss {

namespace {

// "me-move2": from `landed` on it counts ticks until `end`.
enum class LeapMoveStep : int { take_off = 0, leaping = 1, landed = 2, end = 5 };

constexpr double kLeapPeakY = -128, kLeapRate = 0.85;

void fire_boss_leap_target(GameFrame& f) {
  if (const std::optional<double> x = first_side_marker_x(f, true)) {
    set(f, Key::to_x, *x);
    set(f, Key::peak_x, curve_jump::midway(get(f, Key::to_x), get(f, Key::from_x)));
  }
  if (get(f, Key::ignited) == as_number(Burning::burning)) set(f, Key::peak_x, get(f, Key::from_x));
}

void leap_take_off(GameFrame& f) {
  set_state(f, Key::move2, LeapMoveStep::leaping);
  FrameObject& n = boss_box(f);
  set(f, Key::from_x, n.exact_x);
  set(f, Key::from_y, n.exact_y);
  set(f, Key::to_y, n.exact_y);
  set(f, Key::peak_y, kLeapPeakY);
  set(f, Key::trail, 1);
  shake_view(f, 15);
  boss_random(f, "Sprites", n.exact_x, n.exact_y, "#Value2,20");
  boss_sound(f, sound_id::pillar_start, 1.2, -4);
  boss_sound(f, sound_id::egg_crack, 1.2, -5);
  fire_boss_leap_target(f);
}

void leaping(GameFrame& f) {
  add(f, Key::along, dt() * kLeapRate);
  fire_boss_leap_move_step(f);
}

// The leap's steps in their order: the take-off already leaps in its own pass.
using LeapStepFn = void (*)(GameFrame&);
constexpr StateStep<LeapMoveStep, LeapStepFn> kLeapSteps[] = {
    {LeapMoveStep::take_off, leap_take_off},
    {LeapMoveStep::leaping, leaping},
};

}  // namespace

void fire_boss_leap(GameFrame& f) {
  run_steps_in_order(kLeapSteps, [&f] { return exact_state<LeapMoveStep>(f, Key::move2); }, f);
  if (get(f, Key::move2) >= as_number(LeapMoveStep::landed)) add(f, Key::move2, dt() * 60);
  if (get(f, Key::move2) >= as_number(LeapMoveStep::end)) reset_boss_moves(f);
}

}  // namespace fire_boss

// The fire boss arena's floor move: on request ("el-move" 1) both side markers shake for 110
// ticks, then slide 320 px in opposite directions at 1200 px/s and so swap sides, carrying a
// protagonist who stands on one; the clock stands still while he performs moves 1, 4, 6, 7 and 9.
// And the leap target that follows the marker on the boss's side.

namespace fire_boss {

namespace {

namespace G = alt::Gadget;

// "el-move": requested, shaking until `slide` ticks, then sliding from `sliding` on.
enum class FloorMove : int { idle = 0, requested = 1, slide = 110, sliding = 200 };

constexpr double kSlideLength = 320, kSlideSpeed = 1200;
constexpr double kShakeFrom = 6;
constexpr int kMarkerShakeSpan = 11;
constexpr double kProbe = 2;

bool floor_move_waits(GameFrame& f) {
  const double m = get(f, Key::move1);
  for (Move held : {Move::ignite, Move::grab, Move::wall_kick, Move::knock_down, Move::leap}) {
    if (m == as_number(held)) return true;
  }
  return false;
}

template <class Fn>
void each_marker(GameFrame& f, Fn fn) {
  for_each_selected(f.instances(type_id::Gadget), fn);
}

void start_floor_move_sound(GameFrame& f) {
  if (effects_volume(f) > 0) {
    const sound_channel::SoundChannel channel = fire_boss_sound::floor_channel;
    play_sound_by_index(sound_id::machine_blades, channel, true);
    mark_channel(channel);
    set_channel_frequency(channel, 0.75);
    const double step = f.settings() != nullptr ? f.settings()->get_number_cached(HT_SLOT(), "setting3") : 0.0;
    set_channel_volume(channel, -6 - effects_attenuation_db(step));
    set_channel_pan(channel, 0);
  }
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, alt::Effects::type) == effect_kind::ground_flame) value(e, alt::Effects::variable) = 0;
  });
}

// The protagonist is carried when the first gadget a probe under his feet touches is a marker.
// The gadget is kept as itself (its identity value goes to `scratch_counter` as well).
void carry_protagonist_on_marker(GameFrame& f, FrameObject& mother) {
  FrameObject* standing_on = nullptr;
  {
    SelectionGuard all(f, type_id::Gadget, SelectionStart::select_all);
    keep_selected(f.instances(type_id::Gadget), [&](FrameObject& g) { return g.overlaps(mother); });
    standing_on = first_selected(f.instances(type_id::Gadget));
  }
  if (standing_on != nullptr) global_number(f, global_value::scratch_counter) = standing_on->get_identity_value();
  mother.set_y(mother.exact_y - kProbe);
  if (standing_on == nullptr) return;
  bool on_marker = false;
  each_marker(f, [&](FrameObject& g) { on_marker = on_marker || &g == standing_on; });
  if (!on_marker) return;
  mother.set_x(mother.exact_x - dt() * kSlideSpeed * value(*standing_on, G::value7));
  if (!player::overlaps_solid(f, mother)) value(mother, alt::Mother::x) = mother.exact_x;
}

void finish_side_marker_slide(GameFrame& f) {
  FrameObject* mother = first_of(f, type_id::Mother);
  global_number(f, global_value::scratch_counter) = 0;
  if (mother != nullptr) {
    mother->set_y(mother->exact_y + kProbe);
    carry_protagonist_on_marker(f, *mother);
  }
  if (get(f, Key::el_move2) > 0) return;
  const double overshoot = get(f, Key::el_move2);
  each_marker(f, [&](FrameObject& g) { g.set_x(g.exact_x - overshoot * value(g, G::value7)); });
  each_marker(f, [](FrameObject& g) { value(g, G::value7) = -value(g, G::value7); });
  set_state(f, Key::el_move, FloorMove::idle);
  pause_channel(fire_boss_sound::floor_channel);
  set(f, Key::el_move2, 0);
  play_sound_call(f, sound_id::crash, 1.2, 0, -3, {type_id::Gadget});
  shake_view(f, 15);
}

}  // namespace

void move_side_markers(GameFrame& f) {
  if (get(f, Key::el_move) == as_number(FloorMove::requested)) {
    set(f, Key::el_move2, kSlideLength);
    play_sound_call(f, sound_id::light_open, 0.7, 0, -2, {type_id::Gadget});
    each_marker(f, [](FrameObject& g) { value(g, G::value9) = 1; });
  }
  each_marker(f, [](FrameObject& g) { g.set_y(value(g, G::value8)); });
  if (!floor_move_waits(f)) add(f, Key::el_move, dt() * 60);
  if (get(f, Key::el_move) < as_number(FloorMove::slide)) {
    each_marker(f, [](FrameObject& g) { g.set_y(value(g, G::value8) - kShakeFrom + random_int(kMarkerShakeSpan)); });
  }
  if (get(f, Key::el_move) >= as_number(FloorMove::slide) && get(f, Key::el_move) < as_number(FloorMove::sliding)) {
    set_state(f, Key::el_move, FloorMove::sliding);
    play_sound_call(f, sound_id::gong, 0.6, 0, -3, {type_id::Gadget});
    each_marker(f, [](FrameObject& g) { value(g, G::value9) = 0; });
    start_floor_move_sound(f);
  }
  if (get(f, Key::el_move) >= as_number(FloorMove::sliding)) {
    each_marker(f, [](FrameObject& g) { g.set_x(g.exact_x - dt() * kSlideSpeed * value(g, G::value7)); });
    add(f, Key::el_move2, -dt() * kSlideSpeed);
    finish_side_marker_slide(f);
  }
}

void follow_side_marker(GameFrame& f) {
  if (get(f, Key::along) <= 0) set(f, Key::followfloor, 0);
  SelectionGuard guard(f, type_id::Gadget, SelectionStart::select_all);
  InstanceList& markers = f.instances(type_id::Gadget);
  keep_selected(markers, is_side_marker);
  const double center = get(f, Key::center);
  InstanceList& npcs = f.instances(type_id::NPC);
  int k = 0;
  keep_selected(markers, [&](FrameObject& g) {
    const int n = npcs.size();
    const FrameObject* npc = n > 0 ? npcs.instance(k++ % n) : nullptr;
    return npc != nullptr && value(g, G::value10) == sign(npc->exact_x - center);
  });
  if (FrameObject* first = first_selected(markers)) set(f, Key::to_x, first->exact_x);
}

}  // namespace fire_boss
