// Lifting and throwing enemies: standing on a small liftable enemy (and not on the ground too),
// up lifts it overhead (special state 11), the protagonist carries it with the movement box grown
// to cover both (12) and the attack or shoot control throws it forward and up (13).

#include <cmath>

#include "game/player/tool_steps.h"
#include "runtime/scene/numbers.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/kit/state_steps.h"

namespace {

using namespace player;
namespace M = alt::Mother;
namespace T = alt::Tavik;
namespace CS = alt::ControlState;
namespace N = alt::NPC;

// Mother `liftbox`.
enum class CarryBox { none = 0, fitting = 1, fitted = 2 };

// The limit is inclusive: an enemy whose N::height is exactly 64 can still be lifted.
constexpr double kMostLiftableHeight = 64;
constexpr double kCarryAbove = 100;      // the carried enemy's feet above the protagonist's
constexpr double kCarryBoxExtra = 96;    // the carry box covers the enemy and the protagonist
constexpr double kFitLift = 8;           // the carry box is fitted this far up
constexpr double kFeetProbe = 2;         // the lift test looks this far under the feet
constexpr double kLiftGlide = 12;        // units over which the box rises to the enemy
constexpr double kLiftOffset = 4;
constexpr double kThrowRise = -400;      // the thrown enemy's vertical speed
constexpr double kThrowDecelerationShare = 6;
constexpr double kThrowCooldown = 10;    // units after a lift before a throw
constexpr double kThrowHold = 20;        // the attack control after a throw
constexpr int kLiftDoneFrame = 6;
constexpr int kThrowDoneFrame = 5;
// "Lift": the enemy rises with frames 3, 4 and 5.
constexpr double kLiftRise[3] = {4, 94, 100};
// Carry-box staging: the enemy-only walls stand in their place only while the box is fitted.
constexpr double kEnemyWallClass = 66066;
// The x at which enemy-only walls wait, at y 0, whenever the carry box is not being fitted or
// kept.
constexpr double kCarryBoxParkedX = -400;

bool carried(const FrameObject& n) { return value(n, N::liftable) == lift_state::carried; }

FrameObject* first_carried(GameFrame& f) { return first_where(f, type_id::NPC, carried); }

double arm_offset(GameFrame& f) { return value(player_arm(f), alt::PlayerArm::arm_offset_y); }

// Runs a lock group with all NPCs selected; the guard must stay in scope until the group returns,
// since the selection belongs to it.
void lock_with_every_npc(GameFrame& f, void (*group)(GameFrame&)) {
  SelectionGuard every_npc(f, type_id::NPC, SelectionStart::select_all);
  f.params.count = 0;
  group(f);
}

// Expects the movement box already lowered by kFeetProbe, as find_lift_target leaves it, so an
// overlap with solids here means the feet rest on the ground as well as on the enemy.
void try_start_lift(GameFrame& f, FrameObject& npc) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  double on_ground = 0;
  if (overlaps_solid(f, box)) on_ground = 1;
  // Set before the control is looked at, so the key marks that a target is underfoot even if no
  // lift starts; the next run of the group removes it.
  insert_scene_key(f, HT_SLOT(), "checklift", 0);
  // Only the first frame of up passes: the hold value must equal minus one frame's units, so a
  // control already held does not lift.
  if (hold_vertical(f) != -frame_units() || on_ground != 0) return;
  value(npc, N::liftable) = lift_state::lifting;
  lock_with_every_npc(f, lock_player);
  value(box, M::move1) = special_state::lift;
  value(box, M::move2) = 0;
  // The enemy's gravity is saved here before it is zeroed below, and stays in move3 through the
  // whole carry until try_throw gives it back.
  value(box, M::move3) = value(npc, N::gravity);
  // move4 and move5 are the end and the start of the box's glide, and move2 is the progress along
  // it.
  value(box, M::move4) = npc.exact_y + kLiftOffset;
  value(box, M::move5) = box.exact_y;
  value(box, M::speed) = 0;
  value(box, M::multiy) = 0;
  value(box, M::movestate) = movestate::normal;
  play_animation(t, "Lift");
  play_sound_call(f, sound_id::climb, 0.8, box.exact_x, 0, {type_id::NPC});
  value(npc, N::gravity) = 0;
  value(npc, N::speed) = 0;
  value(npc, N::x) = box.exact_x;
  const double id = value(npc, N::id);
  // Gadgets that share the enemy's id are drawn over the protagonist while it is held; try_throw
  // sends gadgets behind again.
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (value(g, alt::Gadget::id) == id) g.move_in_front(t);
  });
}

void find_lift_target(GameFrame& f) {
  Sprite& box = movement_box(f);
  double blocked = 0;
  // A crouching protagonist needs headroom to lift: the box is tried one box height further up,
  // then put back before the feet probe.
  if (value(box, M::movestate) == movestate::crouch) {
    const double h = box.get_height();
    shift_frame_y(box, -h);
    if (overlaps_solid(f, box)) blocked = 1;
    shift_frame_y(box, h);
  }
  shift_frame_y(box, kFeetProbe);
  if (blocked == 0) {
    auto under_feet = [&](const FrameObject& n) {
      return value(n, N::liftable) == lift_state::can_lift && value(n, N::height) <= kMostLiftableHeight &&
             n.exact_y > box.exact_y + static_cast<const Sprite&>(n).get_height() / 2;
    };
    // The first match only lends its height, which sets how far below the feet the nearest search
    // is centred. The nearest enemy must then really touch the lowered box, or nothing is lifted.
    if (FrameObject* first = first_where(f, type_id::NPC, under_feet)) {
      FrameObject* nearest =
          nearest_where(f, type_id::NPC, box.exact_x, box.exact_y + sprite_of(*first).get_height(), under_feet);
      if (nearest != nullptr && box.overlaps(*nearest)) {
        try_start_lift(f, *nearest);
      }
    }
  }
  // Undoes the probe on every path, including the one where a lift has just begun.
  shift_frame_y(box, -kFeetProbe);
}

void update_lift(GameFrame& f) {
  Sprite& box = movement_box(f);
  const int frame = tavik(f).get_frame();
  auto v = [&box](alt::ValueSlot slot) -> double& { return value(box, slot); };
  bool any = false;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (value(n, N::liftable) != lift_state::lifting) return;
    any = true;
    if (frame >= 3 && frame <= 5) n.set_y(box.exact_y - kLiftRise[frame - 3] + arm_offset(f));
  });
  // A linear glide from move5 to move4: from 455 to 503, a move2 of 6 gives a share of 0.5 and y
  // 479. Past 12 units y is no longer written here.
  if (v(M::move2) <= kLiftGlide) {
    const float share = static_cast<float>(v(M::move2)) / static_cast<float>(kLiftGlide);
    v(M::y) = (v(M::move4) - v(M::move5)) * share + v(M::move5);
  }
  if (frame != kLiftDoneFrame || !any) return;
  f.params.count = 0;
  unlock_player(f);
  v(M::multiy) = 1;
  set_state(v(M::liftbox), CarryBox::fitting);
  // move3 is left out on purpose of this reset, because it still holds the gravity for the throw.
  v(M::move2) = v(M::move4) = v(M::move5) = 0;
  for_each_instance(f, type_id::NPC, [](FrameObject& n) {
    if (value(n, N::liftable) != lift_state::lifting) return;
    value(n, N::liftable) = lift_state::carried;
    value(n, N::y) = n.exact_y;
  });
  v(M::move1) = special_state::carry;
  insert_scene_key(f, HT_SLOT(), "waittoss", trunc_i32(kThrowCooldown));
}

// The box grows to the widest carried enemy (the first one wider than the box).
void widen_carry_box(GameFrame& f) {
  // Each enemy is compared with the width reached so far, so widths 40, 36 and 50 against a box of
  // 32 give 40, 40, then 50.
  Sprite& box = movement_box(f);
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    const double w = sprite_of(n).get_width();
    if (carried(n) && w > std::fabs(box.get_width())) box.set_width(static_cast<float>(w));
  });
}

// Against a wall, the box looks for room sideways by at most the enemy's width each way.
void push_carry_box_out(GameFrame& f, FrameObject& npc) {
  Sprite& box = movement_box(f);
  double free = 0;
  const double npc_width = sprite_of(npc).get_width();
  const int w = trunc_i32(round_half_up(npc_width));
  // A probe half the enemy's width tests each side in turn. For a width of 40 it is 20 wide,
  // starts 10 to the right and steps left until free, then goes 20 back and steps right until
  // free.
  box.set_width(static_cast<float>(npc_width * 0.5));
  shift_frame_x(box, box.get_width() * 0.5);
  for (int i = 0; i < w && free == 0; ++i) {
    if (!overlaps_solid(f, box)) {
      free = 1;
    } else {
      shift_frame_x(box, -1);
    }
  }
  free = 0;
  shift_frame_x(box, -box.get_width());
  for (int i = 0; i < w && free == 0; ++i) {
    if (!overlaps_solid(f, box)) {
      free = 1;
    } else {
      shift_frame_x(box, 1);
    }
  }
  // Cancels the two offsets (10 - 20 + 10 = 0), so only the steps taken to get free remain in the
  // box's position.
  shift_frame_x(box, box.get_width() * 0.5);
  value(box, M::x) = box.exact_x;
  set_frame_x(box, value(box, M::x));
  box.set_width(static_cast<float>(npc_width));
  // The place counts only if the enemy's full width fits there. The box then returns to its normal
  // width either way, and keep_carry_box widens it again once fitted.
  if (!overlaps_solid(f, box)) set_state(value(box, M::liftbox), CarryBox::fitted);
  box.set_width(kBoxWidth);
}

void fit_carry_box(GameFrame& f) {
  Sprite& box = movement_box(f);
  if (FrameObject* n = first_carried(f)) {
    set_sprite_height(box, sprite_of(*n).get_height() + kCarryBoxExtra);
    widen_carry_box(f);
  }
  FrameObject* lifted = nullptr;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    // This test relies on the numeric order of the lift_state values: update_lift has already
    // turned the enemy to carried before any fitting starts.
    if (lifted == nullptr && value(n, N::liftable) >= lift_state::lifting) lifted = &n;
  });
  if (lifted != nullptr && overlaps_solid(f, box)) {
    push_carry_box_out(f, *lifted);
  }
  if (!overlaps_solid(f, box)) set_state(value(box, M::liftbox), CarryBox::fitted);
}

// Sets the size again on each run while fitted, without testing for solids; this also covers the
// run in which the fit succeeded.
void keep_carry_box(GameFrame& f) {
  if (FrameObject* n = first_carried(f)) {
    set_sprite_height(movement_box(f), sprite_of(*n).get_height() + kCarryBoxExtra);
    widen_carry_box(f);
  }
}

void try_throw(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  FrameObject& controls = control_state(f);
  double throw_pressed = 0;
  if (pressed_now(value(controls, CS::Play::hold_attack)) || pressed_now(value(controls, CS::Play::hold_shoot))) {
    throw_pressed = 1;
  }
  Hashtable* scene = f.scene_variables();
  // A press does nothing while "waittoss" lasts after a lift, or when no enemy is carried.
  if (throw_pressed != 1 || (scene != nullptr && scene->has_cached(HT_SLOT(), "waittoss")) || first_carried(f) == nullptr) {
    return;
  }
  play_sound_call(f, sound_id::whoosh, 1.2, box.exact_x, -4, {type_id::NPC});
  // All carried enemies are thrown together, in the protagonist's direction. Gravity must be read
  // from move3 here, before move3 is cleared below.
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (!carried(n)) return;
    value(n, N::liftable) = lift_state::thrown;
    value(n, N::gravity) = value(box, M::move3);
    value(n, N::decelerate) = static_cast<float>(value(n, N::decelerate) / kThrowDecelerationShare);
    value(n, N::direction) = value(box, M::direction);
    value(n, N::speed2) = kThrowRise;
    value(n, N::checkagainst) = 1;
  });
  value(box, M::move1) = special_state::throw_enemy;
  value(box, M::move2) = value(box, M::move3) = 0;
  value(controls, CS::Play::hold_attack) = kThrowHold;
  value(t, T::shooting) = 0;
  lock_with_every_npc(f, lock_player);
  play_animation(t, "Throw");
  // With none, the group neither fits nor keeps the carry box any more.
  set_state(value(box, M::liftbox), CarryBox::none);
  f.params.count = 0;
  move_gadgets_behind_protagonist(f);
}

void stage_enemy_walls(GameFrame& f, bool home) {
  for_each_instance(f, type_id::ObstacleBox, [home](FrameObject& b) {
    if (value(b, alt::ObstacleBox::wall_id) != kEnemyWallClass) return;
    if (home) {
      b.set_position(value(b, alt::ObstacleBox::home_x), value(b, alt::ObstacleBox::home_y));
    } else {
      b.set_position(kCarryBoxParkedX, 0);
    }
  });
}

}  // namespace

void run_lift_throw_group(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  auto v = [&box](alt::ValueSlot slot) -> double& { return value(box, slot); };

  // 1-3. The lift test and the lift.
  remove_scene_key(f, HT_SLOT(), "checklift");
  // This runs before the lift update, so a lift started here gets its first update in the same
  // run.
  if (v(M::move1) != special_state::carry && v(M::water) == 0 && v(M::stop) == 0 && v(M::air) == air_state::grounded) {
    find_lift_target(f);
  }
  if (v(M::move1) == special_state::lift) update_lift(f);
  // 4. The carried enemies ride overhead.
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (!carried(n)) return;
    // The enemy follows the box as it stands before fitting, so a sideways push made below reaches
    // it on the next run.
    n.set_position(box.exact_x, box.exact_y - kCarryAbove + arm_offset(f));
    value(n, N::x) = n.exact_x;
    value(n, N::y) = n.exact_y;
  });
  // 5-8. The carry box, fitted against the staged enemy-only walls.
  stage_enemy_walls(f, true);
  if (state_is(v(M::liftbox), CarryBox::fitting)) {
    shift_frame_y(box, -kFitLift);
    fit_carry_box(f);
  }
  // Not an else: a box that has just become fitted gets its full size in the same run.
  if (state_is(v(M::liftbox), CarryBox::fitted)) keep_carry_box(f);
  stage_enemy_walls(f, false);
  // 9-10. The throw, and its end.
  if (v(M::move1) == special_state::carry) {
    try_throw(f);
  }
  // The player stays locked until the throw animation reaches this frame; clearing move1 then lets
  // the lift test look for a new target on a later run.
  if (v(M::move1) == special_state::throw_enemy && t.get_frame() == kThrowDoneFrame) {
    f.params.count = 0;
    unlock_player(f);
    v(M::move1) = v(M::move2) = v(M::move3) = 0;
    value(t, T::land) = 0;
  }
}
