// Scripted positions: the function group behind the cutscene line "pos". It puts one object at a
// point, or slides it from a start point towards an end point as a clock runs through a span,
// and is called once per pass while the line runs. The position follows from the parameters
// alone; nothing lasts from one call to the next.

#include "game/cutscenes/cutscenes.h"

#include <algorithm>
#include <cmath>

#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/object_types.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace {

// Targets that are no object: the movement box and the camera controller.
constexpr double kMovementBox = -1.0;
constexpr double kCamera = -2.0;

enum class Axis { x, y };

// How far along its span the motion is: (now - start) / (end - start), each difference in single
// precision. A span of no length has arrived: its fraction would be a division by zero, NaN or an
// infinity, and the object would be thrown to the edge of the positions' range.
double motion_fraction(const PositionMotion& m) {
  const float elapsed = static_cast<float>(m.now - m.start_time);
  const float length = static_cast<float>(m.end_time - m.start_time);
  if (length == 0.0f) return 1.0;
  return static_cast<double>(elapsed / length);
}

// Acts on the objects of the list whose identity is exactly the target's.
template <class Fn>
void with_identity(GameFrame& f, int type, double identity, Fn fn) {
  for_each_where(
      f, type, SelectionStart::keep, [&](FrameObject& o) { return o.get_identity_value() == identity; }, fn);
}

void place(GameFrame& f, const PositionMotion& m) {
  with_identity(f, type_id::NPC, m.target, [&](FrameObject& o) {
    value(o, alt::NPC::x) = m.start_x;
    value(o, alt::NPC::y) = m.start_y;
  });
  with_identity(f, type_id::Effects, m.target, [&](FrameObject& o) { o.set_position(m.start_x, m.start_y); });
  if (m.target == kMovementBox) {
    FrameObject& box = *first_of(f, type_id::Mother);
    value(box, alt::Mother::x) = m.start_x;
    value(box, alt::Mother::y) = m.start_y;
    box.set_position(round_half_up(m.start_x), round_half_up(m.start_y));
  }
  if (m.target == kCamera) {
    FrameObject& camera = *first_of(f, type_id::Scroll);
    value(camera, alt::Scroll::slidex) = m.start_x;
    value(camera, alt::Scroll::slidey) = m.start_y;
  }
}

void move_along(GameFrame& f, const PositionMotion& m, Axis axis) {
  const double t_raw = motion_fraction(m);
  global_number(f, global_value::scratch_x) = t_raw;
  // Held at the end of its span; before its start the line extrapolates (the line runs only
  // within its span).
  const double t = std::min(t_raw, 1.0);
  const bool on_x = axis == Axis::x;
  const double from = on_x ? m.start_x : m.start_y;
  const double to = on_x ? m.end_x : m.end_y;
  const double at = from + (to - from) * t;
  auto set_axis = [&](FrameObject& o, double v) { on_x ? o.set_x(v) : o.set_y(v); };
  with_identity(f, type_id::Demo, m.target, [&](FrameObject& o) { set_axis(o, at); });
  with_identity(f, type_id::NPC, m.target,
                [&](FrameObject& o) { value(o, on_x ? alt::NPC::x : alt::NPC::y) = at; });
  with_identity(f, type_id::Effects, m.target, [&](FrameObject& o) { set_axis(o, at); });
  if (m.target == kMovementBox) {
    FrameObject& box = *first_of(f, type_id::Mother);
    value(box, on_x ? alt::Mother::x : alt::Mother::y) = at;
    set_axis(box, round_half_up(at));
  }
  if (m.target == kCamera) value(*first_of(f, type_id::Scroll), on_x ? alt::Scroll::slidex : alt::Scroll::slidey) = at;
}

PositionMotion motion_from_params(const GameFrame& f) {
  return PositionMotion{param(f, 1), param(f, 2), param(f, 3), param(f, 4),
                        param(f, 5), param(f, 6), param(f, 7), param(f, 8)};
}

void set_motion_params(GameFrame& f, const PositionMotion& m) {
  const double numbers[] = {m.target, m.start_time, m.end_time, m.start_x, m.start_y, m.end_x, m.end_y, m.now};
  int k = 1;
  for (double n : numbers) set_param(f, k++, n);
  f.params.count = 8;
}

}  // namespace

void position_objects(GameFrame& f) {
  run_gated(f, level_flag::spawn_groups_active, [](GameFrame& g) {
    const PositionMotion m = motion_from_params(g);
    const bool move_x = trunc_i32(m.end_x) != 0;
    const bool move_y = trunc_i32(m.end_y) != 0;
    if (!move_x && !move_y) place(g, m);
    if (move_x) move_along(g, m, Axis::x);
    if (move_y) move_along(g, m, Axis::y);
  });
}

void position_objects_call(GameFrame& f, const PositionMotion& m, SavedLists saved) {
  set_motion_params(f, m);
  call_group(f, position_objects, saved);
}
