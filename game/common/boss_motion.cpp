/*
 * Moves the parts of a jointed boss around a goal point, and also stores dash paths and computes
 * curve points. The mover works in a fixed order: position, angle, ground contact, then rounding
 * to whole pixels, and the later steps rely on what the earlier ones left. It handles the boss
 * parts the caller has selected, narrowing that selection for each step. The goal, the ground
 * height, the foot pushes and the curve point travel through named keys rather than arguments, so
 * the goal and ground keys must be current before the mover runs.
 */
#include "game/common/boss_motion.h"

#include <algorithm>
#include <cmath>

#include "game/kit/event_kit.h"
#include "game/objects/object_types.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/bosses.h"

namespace boss_motion_keys {
// Keys are looked up through this table, so a new Key needs a row here before it can be read or
// written.
constexpr fight_keys::KeyName<Key> kKeyNames[] = {
    {Key::gox, "mo_gox"},
    {Key::goy, "mo_goy"},
    {Key::ground, "mo_ground"},
    {Key::pushjointback1, "mo_pushjointback1"},
    {Key::pushjointback2, "mo_pushjointback2"},
    {Key::dash_donex, "silverdash_donex"},
    {Key::dash_doney, "silverdash_doney"},
    {Key::bezierx, "bezierx"},
    {Key::beziery, "beziery"},
};
const fight_keys::FightKey& key_entry(Key k) { return fight_keys::key_in<kKeyNames>(k); }
}  // namespace boss_motion_keys

namespace {

// The mover reads and writes the boss parts by the joint rig's names.
using namespace alt::BossPart::JointRig;

// Piece classes: 0 and 1 meet the ground, 4 keeps its sub-pixel position.
constexpr double kFootClass = 0;
constexpr double kHeldClass = 1;
constexpr double kFreeClass = 4;
// Ground push classes and the keys they report to.
constexpr double kBackFootPush = 7;
constexpr double kFrontFootPush = 0;
// The push is reported as a quarter of the overlap, at most 500 pixels of it.
constexpr double kMaxPushOverlap = 500;
// With the overlap capped at 500, the largest push reported is 125.
constexpr double kPushScale = 0.25;
// A held piece counts as landed once within 56 pixels of the ground, and rests 54 above it.
constexpr double kHeldLandingGap = 56;
constexpr double kHeldRestGap = 54;

double ground_line(GameFrame& f) {
  return get(f, MotionKey::ground);
}

auto value_is(alt::ValueSlot slot, double v) {
  return [slot, v](FrameObject& o) { return value(o, slot) == v; };
}

// Feet of one push class that reach the ground stand on it, and the first reports the push.
template <class WritePush>
void push_feet(GameFrame& f, double push_class, WritePush write_push) {
  const double g = ground_line(f);
  with_kept(
      f, type_id::BossPart, SelectionStart::keep,
      [&](FrameObject& o) { return value(o, ground_push_class) == push_class && o.get_box_edge(BoxEdge::bottom) >= g; },
      [&](InstanceList& feet) {
        FrameObject* first = first_selected(feet);
        // Read before the loop lifts the feet, after which the overlap would be gone. A bottom
        // edge at 740 over ground at 700 overlaps by 40 and reports 10.
        write_push(std::min(std::max(first->get_box_edge(BoxEdge::bottom) - g, 0.0), kMaxPushOverlap) * kPushScale);
        for (FrameObject* o : feet.selected()) {
          // The bracket is how far the box reaches below the part's own position. With the
          // position at 690, the bottom at 740 and the ground at 700, that is 50, so the part
          // moves to 650 and its bottom meets the line.
          o->set_y(g - (o->get_box_edge(BoxEdge::bottom) - o->exact_y));
          sprite_of(*o).set_angle(0);
        }
        // The selection is still narrowed to the feet that reached the ground, so no other part is
        // marked.
        mark_parts_on_ground(f);
      });
}

}  // namespace

// Every step works on the BossPart selection the caller made, narrowed and given back.
void mover_go_to(GameFrame& f) {
  const double dt = game_manager().frame_time;
  const double gox = get(f, MotionKey::gox);
  const double goy = get(f, MotionKey::goy);
  // The arm is a length and a direction, each the sum of two values, and the offset is added at
  // its tip. Mirror flips only the horizontal part: with gox 400, lengths 30 and 20, direction 0
  // and offset 5, the target is 455 for mirror 1 and 345 for mirror -1.
  auto target_x = [&](FrameObject& o) {
    const double r = value(o, arm_length_a) + value(o, arm_length_b);
    const double a = value(o, arm_direction_a) + value(o, arm_direction_b);
    return gox + value(o, mirror) * (r * cos_deg(a) + value(o, offset_x));
  };
  auto target_y = [&](FrameObject& o) {
    const double r = value(o, arm_length_a) + value(o, arm_length_b);
    const double a = value(o, arm_direction_a) + value(o, arm_direction_b);
    return goy + r * sin_deg(a) + value(o, offset_y);
  };
  // An easing of 0 means jump straight to the target. It needs its own case, because used as a
  // rate it would leave the part standing still.
  with_kept(f, type_id::BossPart, SelectionStart::keep, value_is(position_easing, 0), [&](InstanceList& parts) {
    for (FrameObject* o : parts.selected()) o->set_position(target_x(*o), target_y(*o));
  });
  with_kept(
      f, type_id::BossPart, SelectionStart::keep, [](FrameObject& o) { return value(o, position_easing) != 0; },
      [&](InstanceList& parts) {
        for (FrameObject* o : parts.selected()) {
          // The share of the remaining gap closed in this pass: a frame time of 0.02 and an easing
          // of 5 give 0.1, so a part 100 pixels away moves 10. The moves shrink as the part nears
          // its target.
          const double rate = dt * value(*o, position_easing);
          o->set_position(o->exact_x + (target_x(*o) - o->exact_x) * rate,
                          o->exact_y + (target_y(*o) - o->exact_y) * rate);
        }
      });
  with_kept(f, type_id::BossPart, SelectionStart::keep, value_is(angle_easing, 0), [&](InstanceList& parts) {
    for (FrameObject* o : parts.selected())
      value(*o, current_angle) = value(*o, target_angle_a) + value(*o, target_angle_b);
  });
  with_kept(
      f, type_id::BossPart, SelectionStart::keep, [](FrameObject& o) { return value(o, angle_easing) != 0; },
      [&](InstanceList& parts) {
        for (FrameObject* o : parts.selected()) {
          const double target = value(*o, target_angle_a) + value(*o, target_angle_b);
          // Proportional to the angle still to turn, so the turn slows towards its end: 90 degrees
          // left, with a frame time of 0.02 and an easing of 5, gives a step of 9.
          const float step = angle_between(value(*o, current_angle), target) * static_cast<float>(dt) *
                             static_cast<float>(value(*o, angle_easing));
          value(*o, current_angle) = rotate_towards(value(*o, current_angle), target, step);
        }
      });
  // current_angle stays unmirrored and only the drawn angle is flipped, so easing does not depend
  // on the facing. This must come before the ground step, which levels landed parts to angle 0 and
  // would otherwise be overwritten.
  for (FrameObject* o : f.instances(type_id::BossPart).selected())
    sprite_of(*o).set_angle(static_cast<float>(value(*o, current_angle) * value(*o, mirror)));
  with_kept(
      f, type_id::BossPart, SelectionStart::keep, [](FrameObject& o) { return value(o, part_class) <= kHeldClass; },
      [&](InstanceList&) { place_parts_on_ground(f); });
  // Comes last so that it also rounds the positions set by the ground step. Halves go upward, 10.5
  // to 11 and -10.5 to -10. The free class is left out, so its moves of less than half a pixel can
  // add up.
  with_kept(
      f, type_id::BossPart, SelectionStart::keep, [](FrameObject& o) { return value(o, part_class) != kFreeClass; },
      [](InstanceList& parts) {
        for (FrameObject* o : parts.selected())
          o->set_position(std::floor(o->exact_x + 0.5), std::floor(o->exact_y + 0.5));
      });
}

void place_parts_on_ground(GameFrame& f) {
  with_kept(f, type_id::BossPart, SelectionStart::keep, value_is(part_class, kFootClass),
            [&](InstanceList&) { ground_class0_parts(f); });
  // A held part whose held_above_ground is not 1 is passed over here, keeping its height and its
  // on_ground value.
  with_kept(
      f, type_id::BossPart, SelectionStart::keep,
      [](FrameObject& o) { return value(o, part_class) == kHeldClass && value(o, held_above_ground) == 1; },
      [&](InstanceList&) { ground_class1_parts(f); });
}

void ground_class0_parts(GameFrame& f) {
  const double g = ground_line(f);
  // This test is strict and the one in push_feet includes equality, so a foot exactly on the line
  // counts as standing.
  with_kept(
      f, type_id::BossPart, SelectionStart::keep, [g](FrameObject& o) { return o.get_box_edge(BoxEdge::bottom) < g; },
      [](InstanceList& parts) {
        for (FrameObject* o : parts.selected()) value(*o, on_ground) = 0;
      });
  push_feet(f, kBackFootPush, [&](double push) {
    set(f, MotionKey::pushjointback1, push);
  });
  push_feet(f, kFrontFootPush, [&](double push) {
    set(f, MotionKey::pushjointback2, push);
  });
}

// Judges by the part's own position, not its box edge. With the ground at 700, a part at 644 or
// higher up is in the air, and one below that is put at 646. Resting 2 pixels past the limit keeps
// a landed part landed on the next pass unless something lifts it.
void ground_class1_parts(GameFrame& f) {
  const double g = ground_line(f);
  with_kept(
      f, type_id::BossPart, SelectionStart::keep, [g](FrameObject& o) { return o.exact_y <= g - kHeldLandingGap; },
      [](InstanceList& parts) {
        for (FrameObject* o : parts.selected()) value(*o, on_ground) = 0;
      });
  with_kept(
      f, type_id::BossPart, SelectionStart::keep, [g](FrameObject& o) { return o.exact_y > g - kHeldLandingGap; },
      [&](InstanceList& parts) {
        for (FrameObject* o : parts.selected()) {
          o->set_y(g - kHeldRestGap);
          sprite_of(*o).set_angle(0);
          value(*o, on_ground) = 1;
        }
      });
}

// Marks whatever is selected at the time of the call, so the caller must narrow the selection
// first.
void mark_parts_on_ground(GameFrame& f) {
  for (FrameObject* o : f.instances(type_id::BossPart).selected()) value(*o, on_ground) = 1;
}

void set_boss_dash_path(GameFrame& f) { run_gated(f, level_flag::function_groups_active, set_boss_dash_path_body); }

void set_boss_dash_path_body(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  // Each value is stored only if its key is absent, so a path already in the scene stays in force;
  // a new one is taken only after the old keys are removed.
  scene->set_double_if_absent_cached(HT_SLOT(), "silverdash_startend", 0);
  scene->set_double_if_absent_cached(HT_SLOT(), "silverdash_travel", 0);
  scene->set_double_if_absent_cached(HT_SLOT(), "silverdash_x1", param(f, 1));
  scene->set_double_if_absent_cached(HT_SLOT(), "silverdash_y1", param(f, 2));
  scene->set_double_if_absent_cached(HT_SLOT(), "silverdash_x2", param(f, 3));
  scene->set_double_if_absent_cached(HT_SLOT(), "silverdash_y2", param(f, 4));
  scene->set_double_if_absent_cached(HT_SLOT(), "silverdash_fast", trunc_i32(param(f, 5)));
}

void compute_bezier_point(GameFrame& f) { run_gated(f, level_flag::function_groups_active, compute_bezier_point_body); }

void compute_bezier_point_body(GameFrame& f) {
  // The two keys are inserted together, so testing one stands for both.
  if (!has(f, MotionKey::bezierx)) {
    insert(f, MotionKey::bezierx, 0);
    insert(f, MotionKey::beziery, 0);
  }
  // Parameters 2 to 7 are three points as x, y pairs: start, control and end. At 0 the curve gives
  // the start and at 1 the end; t is not clamped, so values outside that range run on past the
  // ends.
  const double t = param(f, 1);
  // De Casteljau: the point on the segment between the two interpolated points.
  auto curve = [t](double p0, double p1, double p2) {
    // For 0, 100, 0 at t 0.5, a and b are both 50 and so is the result: the curve is drawn towards
    // the middle point without reaching it.
    const double a = p0 + (p1 - p0) * t;
    const double b = p1 + (p2 - p1) * t;
    return a + (b - a) * t;
  };
  set(f, MotionKey::bezierx, curve(param(f, 2), param(f, 4), param(f, 6)));
  set(f, MotionKey::beziery, curve(param(f, 3), param(f, 5), param(f, 7)));
}
