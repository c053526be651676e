// The fire boss's leaps: a curve from "me-wasx/wasy" over "me-peakx/peaky" to "me-gox/goy",
// walked by "me-lerp" that the move advances first. Each leap step places him on the curve, shows
// his flip frame and, on the pass the curve ends, writes the move's next step and lands; a landing
// raises "me-landing", which the landing animation turns into one of three landing poses. Also
// the aim at the side marker on his side, which the Hops, Flips and Wall kick land on.

#include <cmath>
#include <optional>

#include "game/areas/area09/fire_boss_internal.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/world/world_call_wrappers.h"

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
  set(f, Key::lerp, 0);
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
  if (get(f, Key::lerp) >= 1) {
    set(f, Key::move2, step.end_step);
    set(f, Key::lerp, 1);
  }
  place_on_path(f);
  if (step.flips) {
    each_body(f, [](Sprite& b) { b.set_animation("Backflip"); });
    const int frame = trunc_i32(get(f, Key::lerp) * kLastFlipFrame + kFirstFlipFrame);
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
  compute_bezier_point_call(f, get(f, Key::lerp), get(f, Key::wasx), get(f, Key::wasy), get(f, Key::peakx),
                            get(f, Key::peaky), get(f, Key::gox), get(f, Key::goy), kBossLists);
  const double x = get(f, Key::bezierx);
  each_box(f, [&](FrameObject& n) { value(n, N::x) = x; });
  const double y = get(f, Key::beziery);
  each_box(f, [&](FrameObject& n) { value(n, N::y) = y; });
}

double path_midpoint(GameFrame& f) {
  return static_cast<double>(static_cast<float>(get(f, Key::gox) + get(f, Key::wasx))) * 0.5;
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
  set(f, Key::goy, get(f, Key::wasy));
  FrameObject& n = boss_box(f);
  set(f, Key::wasx, n.exact_x);
  set(f, Key::wasy, n.exact_y);
  set(f, Key::peaky, kLandingPeakY);
  const double center = get(f, Key::center);
  each_box(f, [&](FrameObject& b) { value(b, N::direction) = sign(center - value(b, N::x)); });
}

void aim_at_side_marker(GameFrame& f) {
  const std::optional<double> x = first_side_marker_x(f, false);
  if (!x) return;
  set(f, Key::gox, *x);
  set(f, Key::peakx, path_midpoint(f));
}

}  // namespace fire_boss
