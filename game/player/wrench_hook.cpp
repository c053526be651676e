// Hooking a wrench point: an attack or spin in the air that passes near a point hooks it, and the
// protagonist swings forward around it; letting go of forward during the swing catches the point
// (the hang, wrench_hang.cpp), holding it flings the protagonist off when "Swing Wrench" ends (a
// Level core animation event), and a wall stops the swing.

#include "game/player/tool_steps.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;
namespace T = alt::Tavik;
namespace WP = alt::Gadget::WrenchPoint;

// What the hook search leaves in scratch_index.
constexpr double kHooked = 1;
constexpr double kClear = 2;

// The wrench reaches points within this many pixels of its head, ahead of and above the box.
constexpr double kReach = 80;
constexpr double kHeadAhead = 70;
constexpr double kHeadUp = 56;
// The swing hangs the box this far behind and below the point; the sprite rides a little higher.
constexpr double kSwingBehind = 82;
constexpr double kSwingBelow = 112;
// A point is tested for room this far below itself.
constexpr double kClearanceDrop = 32;
constexpr double kSwingSpeed = 360;  // pixels per second forward during the swing
constexpr float kSwingAnimationSpeed = 29;
// Frames of "Swing Wrench": the catch window.
constexpr int kCatchFirst = 6;
constexpr int kCatchLast = 9;
// Frames of a swing and a spin that reach for a point.
constexpr int kAttackReachFirst = 2;
constexpr int kAttackReachLast = 7;
constexpr int kSpinReachLast = 8;

FrameObject* first_marked_point(GameFrame& f) { return first_where(f, type_id::Gadget, is_marked_point); }

// Marks the point nearest to the box among those the wrench head reaches.
void mark_point_in_reach(GameFrame& f) {
  Sprite& box = movement_box(f);
  const double head_x = box.exact_x + value(box, M::direction) * kHeadAhead;
  const double head_y = box.exact_y - kHeadUp;
  FrameObject* nearest = nearest_where(f, type_id::Gadget, box.exact_x, box.exact_y, [&](const FrameObject& g) {
    return is_wrench_point(g) && distance(g.exact_x, g.exact_y, head_x, head_y) <= kReach;
  });
  if (nearest == nullptr) return;
  value(*nearest, WP::hooked) = 1;
  global_number(f, global_value::scratch_index) = kHooked;
}

void start_wrench_swing(GameFrame& f, const FrameObject& point) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  auto v = [&box](alt::ValueSlot slot) -> double& { return value(box, slot); };
  v(M::x) = point.exact_x - v(M::direction) * kSwingBehind;
  v(M::y) = point.exact_y + kSwingBelow;
  place_at(t, v(M::x), point.exact_y + kSpriteBelow);
  v(M::move1) = special_state::wrench_swing;
  for (alt::ValueSlot slot : {M::move2, M::move3, M::speed, M::speed2, M::multiy}) v(slot) = 0;
  v(M::freepos) = 1;
  play_animation(t, "Swing Wrench");
  t.set_animation_speed(kSwingAnimationSpeed);
  play_sound_call(f, sound_id::tick, 1, box.exact_x, -2, {type_id::Gadget});
  spawn_wrench_bite(f, point.exact_x, point.exact_y);
  Hashtable* scene = f.scene_variables();
  if (scene != nullptr && scene->has_cached(HT_SLOT(), "dubjump")) scene->set_int_cached(HT_SLOT(), "dubjump", 0);
}

void test_wrench_point_clearance(GameFrame& f) {
  double& found = global_number(f, global_value::scratch_index);
  bool clear = false;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (!is_marked_point(g)) return;
    g.set_y(g.exact_y + kClearanceDrop);
    if (!overlaps_solid(f, g)) clear = true;
    g.set_y(g.exact_y - kClearanceDrop);
  });
  if (clear) found = kClear;
  if (found != kClear) return;
  FrameObject* point = first_marked_point(f);
  if (point == nullptr) return;
  Sprite& box = movement_box(f);
  place_at(box, point->exact_x - value(box, M::direction) * kSwingBehind, point->exact_y + kSwingBelow);
  if (!overlaps_solid(f, box)) start_wrench_swing(f, *point);
  if (overlaps_solid(f, box)) undo_wrench_hook(f);
}

void find_wrench_point_in_reach(GameFrame& f) {
  const Sprite& box = movement_box(f);
  const Sprite& t = tavik(f);
  const double state = value(box, M::move1);
  const int frame = t.get_frame();
  if (state == special_state::wrench_attack && frame >= kAttackReachFirst && frame <= kAttackReachLast) {
    mark_point_in_reach(f);
  }
  if (state == special_state::wrench_spin && frame <= kSpinReachLast) mark_point_in_reach(f);
  if (global_number(f, global_value::scratch_index) == kHooked && first_marked_point(f) != nullptr) {
    test_wrench_point_clearance(f);
  }
}

void end_swing_at_wall(GameFrame& f) {
  Sprite& box = movement_box(f);
  auto v = [&box](alt::ValueSlot slot) -> double& { return value(box, slot); };
  v(M::x) -= dt() * kSwingSpeed * v(M::direction);
  set_frame_x(box, v(M::x));
  {
    SelectionGuard every_solid(f, group_id::Solids, SelectionStart::select_all);
    f.params.count = 0;
    unlock_player(f);
  }
  v(M::move1) = v(M::move2) = v(M::move3) = 0;
  v(M::multiy) = 1;
  v(M::freepos) = 0;
}

}  // namespace

void undo_wrench_hook(GameFrame& f) {
  Sprite& box = movement_box(f);
  place_box_at_values(box);
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (is_marked_point(g)) value(g, WP::hooked) = 0;
  });
  value(tavik(f), T::land) = 0;
}

void run_wrench_hook_group(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  auto v = [&box](alt::ValueSlot slot) -> double& { return value(box, slot); };

  // 1. The hook search, in the air and out of water.
  if (v(M::air) != air_state::grounded && v(M::water) == 0) {
    global_number(f, global_value::scratch_index) = 0;
    find_wrench_point_in_reach(f);
  }
  // 2. The swing carries the box forward until a wall.
  if (v(M::move1) == special_state::wrench_swing && v(M::move2) >= 0) {
    v(M::x) += dt() * kSwingSpeed * v(M::direction);
    set_frame_x(box, v(M::x));
    run_on_solid_overlap(f, end_swing_at_wall);
  }
  // 3. Forward let go in the catch window: the point is caught at the next check.
  if (v(M::move1) == special_state::wrench_swing && sign(hold_horizontal(f)) != v(M::direction) &&
      value(t, T::hanger) == 0 && t.get_frame() >= kCatchFirst && t.get_frame() <= kCatchLast &&
      first_marked_point(f) != nullptr) {
    value(t, T::hanger) = 1;
  }
  // 4. The catch.
  if (value(t, T::hanger) == 1 && t.get_frame() > kCatchFirst - 1) {
    if (FrameObject* point = first_marked_point(f)) {
      v(M::x) = point->exact_x;
      v(M::move1) = special_state::wrench_grab;
      v(M::move2) = 0;
      set_frame_x(box, v(M::x));
      t.set_animation("Wrench Hang");
      value(t, T::hanger) = 0;
    }
  }
  // 5. Holding the point: the grab's ways out.
  if (v(M::move1) == special_state::wrench_grab) {
    release_wrench_grab(f);
  }
}
