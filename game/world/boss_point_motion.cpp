// The point motion of large bosses built from BossPart objects: a part is placed relative to its
// parent point (orbit angle and radius, its own face angle) and eases towards that goal, while a
// wobble added to its angle dies away.

#include "game/kit/event_kit.h"
#include "game/world/enemies.h"
#include "game/world/world.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/bosses.h"

namespace {

namespace P = alt::BossPart::PointRig;

// A wobble dies away at this many degrees per second.
constexpr double kWobbleDecay = 50;

// Narrows down the parts already selected, so the caller's selection decides which parts move.
template <class Keep, class Fn>
void parts_where(GameFrame& f, Keep keep, Fn fn) {
  for_each_where(f, type_id::BossPart, SelectionStart::keep, keep, fn);
}

}  // namespace

// Works out where the child point should be from where its parent is now; the part itself is moved
// by update_point_objects. For a chain, handle a parent before its children so that they use its
// fresh angle.
void point_start_move(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  const double child = param(f, 1);
  const double parent = param(f, 2);
  InstanceList& parts = f.instances(type_id::BossPart);
  for (FrameObject* p : parts.selected()) {
    if (value(*p, P::point_id) != parent) continue;
    // The parent's place goes through scene variables. If no selected part has the parent id, the
    // values already stored there are used.
    scene->set_double_cached(HT_SLOT(), "from_x", value(*p, P::part_x));
    scene->set_double_cached(HT_SLOT(), "from_y", value(*p, P::part_y));
    scene->set_double_cached(HT_SLOT(), "from_a", sprite_of(*p).get_angle());
    break;
  }
  const double from_x = scene->get_number_cached(HT_SLOT(), "from_x");
  const double from_y = scene->get_number_cached(HT_SLOT(), "from_y");
  const double from_a = scene->get_number_cached(HT_SLOT(), "from_a");
  for (FrameObject* p : parts.selected()) {
    if (value(*p, P::point_id) != child) continue;
    // The parent's angle turns the whole orbit. With the parent at (100, 50) and 90 degrees, an
    // orbit angle of 0 and a radius of 20, the goal is (100, 70) before the offsets.
    const double a = value(*p, P::orbit_angle) + value(*p, P::orbit_spin) + from_a;
    const double r = value(*p, P::orbit_radius) + value(*p, P::orbit_reach);
    value(*p, P::goal_x) = from_x + r * cos_deg(a) + value(*p, P::offset_x);
    value(*p, P::goal_y) = from_y + r * sin_deg(a) + value(*p, P::offset_y);
    value(*p, P::goal_angle) = value(*p, P::face_angle) + value(*p, P::face_spin) + from_a;
  }
}

// Moves the selected parts towards their goals. A rate of 0 means no easing: the part takes its
// goal at once.
void update_point_objects(GameFrame& f) {
  const double dt = game_manager().frame_time;
  parts_where(
      f, [](FrameObject& p) { return value(p, P::ease_rate) == 0; },
      [](FrameObject& p) {
        value(p, P::part_x) = value(p, P::goal_x);
        value(p, P::part_y) = value(p, P::goal_y);
      });
  parts_where(
      f, [](FrameObject& p) { return value(p, P::ease_rate) != 0; },
      [dt](FrameObject& p) {
        const double rate = value(p, P::ease_rate);
        // Covers a share of the remaining distance: at rate 5 and 0.02 seconds a gap of 100
        // shrinks by 10, then by 9.
        value(p, P::part_x) += (value(p, P::goal_x) - value(p, P::part_x)) * rate * dt;
        value(p, P::part_y) += (value(p, P::goal_y) - value(p, P::part_y)) * rate * dt;
      });
  // The wobble is added to the goal only when read, so goal_angle stays clean as the wobble fades.
  auto target = [](FrameObject& p) { return static_cast<float>(value(p, P::goal_angle) + value(p, P::wobble)); };
  parts_where(
      f, [](FrameObject& p) { return value(p, P::angle_ease_rate) == 0; },
      [&](FrameObject& p) { sprite_of(p).set_angle(target(p)); });
  parts_where(
      f, [](FrameObject& p) { return value(p, P::angle_ease_rate) != 0; },
      [&](FrameObject& p) {
        Sprite& s = sprite_of(p);
        const float t = target(p);
        const double a = s.get_angle();
        // The step is a share of the angle still to turn, so the turn slows as it nears the
        // target.
        const float step = angle_between(a, t) * static_cast<float>(value(p, P::angle_ease_rate)) * static_cast<float>(dt);
        s.set_angle(rotate_towards(a, t, step));
      });
  parts_where(
      f, [](FrameObject& p) { return value(p, P::wobble) > 0; },
      [dt](FrameObject& p) {
        value(p, P::wobble) -= kWobbleDecay * dt;
        // Stopping at 0 keeps a small wobble from changing sign, which the pass for negative
        // values below would then pick up.
        if (value(p, P::wobble) < 0) value(p, P::wobble) = 0;
      });
  parts_where(
      f, [](FrameObject& p) { return value(p, P::wobble) < 0; },
      [dt](FrameObject& p) {
        value(p, P::wobble) += kWobbleDecay * dt;
        if (value(p, P::wobble) > 0) value(p, P::wobble) = 0;
      });
  // Only the shown position is rounded. The fractions stay in part_x and part_y, or slow easing
  // would stall between whole pixels.
  for (FrameObject* p : f.instances(type_id::BossPart).selected()) {
    p->set_position(round_half_up(value(*p, P::part_x)), round_half_up(value(*p, P::part_y)));
  }
}
