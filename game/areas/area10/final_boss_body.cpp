// The final boss's body and what it shows: the body's pose on every pass, the orbs, the camera,
// the trails and the boss bar.

// The final boss's body, put in place on every pass: the anchor, the chain of follow points from
// the head down, the lean, the far body layers' parallax, the arms (a lower and an upper row of
// segments on each side, bent at the elbow), the hit point, the damage receiver on it, the red
// hurt tint, the lost hand's smoking stump, the head's tremble and the eyes.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/final_boss.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/sounds.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

using final_boss_kit::Key;
using namespace fight_keys::verbs;

namespace {

using namespace alt::BossPart::FinalBoss;
namespace NPC = alt::NPC;

// The lean: a quarter of the lag behind the target, at most 10 degrees for the head, 7 below it.
constexpr double kLeanShare = 0.25, kHeadLean = 10, kBodyLean = 7;
// The far body layers' parallax: (x share, x shift, y share, y shift) for kinds 1 to 3.
constexpr double kParallax[3][4] = {{0.05, 64, 0.025, 128}, {0.2, -32, 0.1, 0}, {0.85, 0, 0.5, 0}};
// The arms: the hands hang 300 from kind 9, at 90 - 105 x side degrees; the elbows bend toward a
// point 320 beside the shoulder.
constexpr double kHandReach = 300, kHandTurn = 90, kHandSpread = 105, kElbowReach = 320;
// The receiver sits 32 above the hit point's centre; it is out of reach at (0, 0) while the hand is
// held open in state 6.
constexpr double kReceiverRaise = 32;
// The hurt flash: a counter from -10 down to just above -15 turns the tint to -16 (pure red).
constexpr double kFreshHitFrom = -10, kFreshHitTo = -15, kHurtTint = -16;
// The tint climbs back 3000 a second, 2800 less in states 9 and 11, 1500 less in state 12.
constexpr double kTintRecovery = 3000, kSlowRecovery = 2800, kMashRecovery = 1500;
// The stump of the lost hand: explosions every 0.18 s, smoke every 0.22 s, rising at 100-299.
constexpr double kLostHandFrom = 100, kBlastPeriod = 0.18, kSmokePeriod = 0.22, kStumpSpeed = 100, kStumpSpread = 200;

// The state is kept as a plain number in the scene variable wanim, so the enum is turned into a
// number before the comparison.
bool in_state(GameFrame& f, FinalBossState st) { return get(f, Key::wanim) == as_number(st); }

bool of_kind(const FrameObject& p, int k) { return value(p, kind) == k; }

// Keeps the first match in the order the instances are walked and returns null when nothing
// matches, so callers test the result before using it. The walk itself still runs to its end.
FrameObject* first_part(GameFrame& f, bool (*keep)(const FrameObject&)) {
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (found == nullptr && keep(p)) found = &p;
  });
  return found;
}
bool is_head(const FrameObject& p) { return of_kind(p, final_part::head); }
bool is_neck(const FrameObject& p) { return of_kind(p, final_part::neck); }
// A hand-role part is told apart by its side: 1 for the right root, -1 for the left. The same two
// signs select the arm segments that pose_lower_side and pose_upper_side work on.
bool is_right_root(const FrameObject& p) { return value(p, role) == final_role::hand && value(p, side) == 1; }
bool is_left_root(const FrameObject& p) { return value(p, role) == final_role::hand && value(p, side) == -1; }

// Whole pixels are stored, so code that later reads exact_x or exact_y of the object gets the
// rounded position.
void place_rounded(FrameObject& o, double x, double y) { o.set_position(round_half_up(x), round_half_up(y)); }

// The direction from a to b in degrees, from the whole-number parts of both points.
double whole_direction(double ax, double ay, double bx, double by) {
  // Two points inside the same whole pixel give atan2(0, 0), which is 0, so a segment of no length
  // still gets a defined direction.
  return std::atan2(std::trunc(by) - std::trunc(ay), std::trunc(bx) - std::trunc(ax)) * kDegreesPerRadian;
}

// The scene variables from_x, from_y and from_a act as a shared register: a caller publishes one
// part here and the next step measures from it. The part's follow point is published, not the
// position it is drawn at.
void set_from(GameFrame& f, FrameObject& p, bool with_angle) {
  set(f, Key::from_x, value(p, point_x));
  set(f, Key::from_y, value(p, point_y));
  // Without the angle, from_a keeps what an earlier call left in it, so a reader of from_a must
  // know who published last.
  if (with_angle) set(f, Key::from_a, p.get_angle());
}

// Marks the parts of one kind as wanting to move, then makes a single start-move call for the
// kind, however many parts share it.
void request_final_boss_part_move(GameFrame& f, int k) {
  with_kept(
      f, type_id::BossPart, SelectionStart::select_all,
      [k](FrameObject& p) {
        const double r = value(p, role);
        // Arm segments are left out because the pose functions below place them, and the anchor
        // because update_final_boss_body sets it straight from the body's position.
        return of_kind(p, k) && r != final_role::lower_arm && r != final_role::upper_arm && k != final_part::anchor;
      },
      [&f](InstanceList& parts) {
        for_each_selected(parts, [](FrameObject& p) { value(p, move_request) = 1; });
        FrameObject* first = nullptr;
        // The first part with a parent supplies the kind and parent kind for the call. Parts with
        // parent kind 0 still get the mark, but if none has a parent no call is made.
        for_each_selected(parts, [&first](FrameObject& p) {
          if (first == nullptr && value(p, parent_kind) != 0) first = &p;
        });
        if (first != nullptr) fighting_point_start_move_call(f, value(*first, kind), value(*first, parent_kind));
      });
}

// Turns the horizontal lag into an angle term. A head 20 right of its target leans 5 degrees; at
// 60 the quarter would be 15 and is cut to 10, while a body part with the same lag stops at 7.
void lean_final_boss_parts(GameFrame& f) {
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    const double k = value(p, kind);
    const double lag = (value(p, point_x) - value(p, target_x)) * kLeanShare;
    if (k == final_part::head) value(p, angle_term_a) = std::clamp(lag, -kHeadLean, kHeadLean);
    if (k >= final_part::left_piece && k <= final_part::neck) value(p, angle_term_a) = std::clamp(lag, -kBodyLean, kBodyLean);
    // The left lower arm leans the opposite way. This test comes last, so its value stands
    // whatever the lines above wrote for the same part.
    if (k == final_part::left_lower_arm) value(p, angle_term_a) = -std::clamp(lag, -kBodyLean, kBodyLean);
  });
}

// Spreads the layers around the fight's centre by the offset of the published point, so the caller
// must have put the head's point in from_x and from_y first. With the head 100 right of the
// centre, kind 1 stands 69 right of it, kind 2 stands 12 left and kind 3 stands 85 right.
void place_back_layers(GameFrame& f) {
  const double cx = get(f, Key::wcenter), cy = get(f, Key::wcentery);
  const double dx = get(f, Key::from_x) - cx, dy = get(f, Key::from_y) - cy;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    const int k = trunc_i32(value(p, kind));
    // The table is indexed by kind minus one, so this range test is also what keeps the row index
    // valid. A new layer kind needs a new row in kParallax.
    if (k < final_part::far_layer || k > final_part::near_layer) return;
    const double* m = kParallax[k - 1];
    p.set_position(cx + dx * m[0] + m[1], cy + dy * m[2] + m[3]);
  });
}

// One side's lower arm: every segment from the hand point toward the elbow, halfway to the point
// 320 beside the shoulder ("from_x", "from_y"); the elbow kept in `elbow_x`, `elbow_y`.
void pose_lower_side(GameFrame& f, double sign, Key elbow_x, Key elbow_y) {
  // The root published by the caller is the shoulder; the sign puts the aiming point 320 to the
  // right of the right one or to the left of the left one.
  const double qx = get(f, Key::from_x) + sign * kElbowReach, qy = get(f, Key::from_y);
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (value(p, role) != final_role::lower_arm || value(p, side) != sign) return;
    // The segment's current position is taken as the hand point, so the caller must have just put
    // it there. Run twice without that, the second run would start from a segment already moved
    // along the arm.
    const double px = p.exact_x, py = p.exact_y;
    // With the hand at (0, 0) and the aiming point at (200, 0), half is 100: the elbow lands at
    // (100, 0) and a segment with fraction 0.5 at (50, 0).
    const double half = std::hypot(qx - px, qy - py) / 2;
    const double dir = whole_direction(px, py, qx, qy);
    set(f, elbow_x, px + half * cos_deg(dir));
    set(f, elbow_y, py + half * sin_deg(dir));
    // Fraction 0 stays at the hand and fraction 1 reaches the elbow. Segments of a side all start
    // from the same hand point, so each of them writes the same elbow to the scene variables.
    place_rounded(p, px + half * value(p, section_fraction) * cos_deg(dir), py + half * value(p, section_fraction) * sin_deg(dir));
  });
}

// Strings the upper segments between the elbow and the shoulder root. The elbow is read from the
// scene variables that pose_lower_side filled, so the lower arm has to be posed first in the pass.
void pose_upper_side(GameFrame& f, double sign, bool (*root)(const FrameObject&), Key elbow_x, Key elbow_y) {
  if (FrameObject* r = first_part(f, root)) set_from(f, *r, true);
  const double ex = get(f, elbow_x), ey = get(f, elbow_y), sx = get(f, Key::from_x), sy = get(f, Key::from_y);
  double length = 0, dir = 0;
  bool any = false;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (value(p, role) != final_role::upper_arm || value(p, side) != sign) return;
    // Length and direction depend on the two ends alone, so they are worked out for the first
    // matching segment and reused for the rest.
    if (!any) {
      length = std::hypot(sx - ex, sy - ey);
      dir = whole_direction(ex, ey, sx, sy);
      any = true;
    }
    // The fraction runs from the elbow here: 0 is at the elbow and 1 at the shoulder, continuing
    // the lower row that runs from the hand to the elbow.
    place_rounded(p, ex + length * value(p, section_fraction) * cos_deg(dir), ey + length * value(p, section_fraction) * sin_deg(dir));
  });
}

// Resets the tint but keeps the part's own alpha, so a fade in progress is not undone.
void whiten(FrameObject& p) {
  p.color = Color{static_cast<uint8_t>(kOpaque), static_cast<uint8_t>(kOpaque), static_cast<uint8_t>(kOpaque), p.color.a};
}

// The red level shows on the head and hit point normally, and on the right root during the grab.
// Both groups are whitened first, so the group that is not carrying the tint loses any red left
// from before the state changed.
void tint_final_boss(GameFrame& f) {
  const bool grabbing = in_state(f, FinalBossState::grab);
  const double level = get(f, Key::wred);
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    const double k = value(p, kind);
    if (k == final_part::head || k == final_part::hit_point) {
      whiten(p);
      if (!grabbing) tint_final_boss_part(p, level);
    }
    if (k == final_part::right_root) {
      whiten(p);
      if (grabbing) tint_final_boss_part(p, level);
    }
  });
}

// Reads the damage taken by the receivers, starts the collapse when one has run out of health,
// then moves the receivers onto the hit points for the next hits.
void update_final_boss_receiver(GameFrame& f, InstanceList& receivers) {
  bool hurt = false, beaten = false;
  for_each_selected(receivers, [&](FrameObject& r) {
    const double v = value(r, NPC::vulnerable);
    // The lower bound is exclusive and the upper inclusive: -10 and -14.9 count as a fresh hit,
    // -15 and -9 do not.
    hurt = hurt || (v > kFreshHitTo && v <= kFreshHitFrom);
    beaten = beaten || value(r, NPC::health) <= 0;
  });
  // The level starts below zero, and the tint clamps it to 0, so the part stays fully red until
  // the recovery has climbed past zero.
  if (hurt) set(f, Key::wred, kHurtTint);
  // The state test makes this a single entry: once the collapse has begun, a receiver still at
  // zero health does not start it again.
  if (beaten && !in_state(f, FinalBossState::collapse)) {
    {
      // The parts are animated with the whole NPC selection in place and no parameters passed. The
      // inner braces end the guard before the new state is written, so wanim still holds the old
      // state when the call starts.
      SelectionGuard all(f, type_id::NPC, SelectionStart::select_all);
      f.params.count = 0;
      section10_animate_boss_parts(f);
    }
    set_state(f, Key::wanim, FinalBossState::collapse);
  }
  std::array<FrameObject*, 4> points{};
  int count = 0;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (of_kind(p, final_part::hit_point) && count < static_cast<int>(points.size())) points[count++] = &p;
  });
  // With no hit point the receivers stay where they are, and the modulo below never sees a count
  // of zero.
  if (count == 0) return;
  for_each_selected(receivers, [&](FrameObject& r, int i) {
    // Receivers are dealt round the hit points by index: with two points, receivers 0 and 2 take
    // the first and receiver 1 the second.
    const FrameObject& h = *points[i % count];
    const float x = (static_cast<float>(h.get_box_edge(BoxEdge::left)) + static_cast<float>(h.get_box_edge(BoxEdge::right))) / 2;
    const float y = (static_cast<float>(h.get_box_edge(BoxEdge::top)) + static_cast<float>(h.get_box_edge(BoxEdge::bottom))) / 2;
    r.set_position(x, y - kReceiverRaise);
  });
  // This comes after the placing loop so that it overrides it. When wanim_var2 leaves 0, the next
  // pass puts the receivers back on the hit points without further work.
  if (in_state(f, FinalBossState::grab) && get(f, Key::wanim_var2) == 0) {
    for_each_selected(receivers, [](FrameObject& r) { r.set_position(0, 0); });
  }
}

// Hides the right root and lets explosions and smoke rise from the first one found. The caller
// decides from whand whether the hand is lost.
void smoke_final_boss_stump(GameFrame& f) {
  FrameObject* root = nullptr;
  for_each_instance(f, type_id::BossPart, [&root](FrameObject& p) {
    if (of_kind(p, final_part::right_root)) {
      p.set_visible(false);
      if (root == nullptr) root = &p;
    }
  });
  // The hiding above has already happened, so in these two states the hand stays invisible but the
  // stump gives off nothing.
  if (root == nullptr || in_state(f, FinalBossState::last_rise) || in_state(f, FinalBossState::button_masher)) return;
  Area10State& area = f.state<Area10State>();
  // Blasts and smoke run on separate timers, so they drift in and out of step instead of appearing
  // together.
  if (area.stump_blast.due(f.total_time, kBlastPeriod)) {
    spawn_effect_call(f, "Back", root->exact_x, root->exact_y,
                      concat_string_number("Animation,Explosion 1,#MoveDir,-90,#MoveSpeed,", kStumpSpeed + random_int(trunc_i32(kStumpSpread))),
                      {type_id::BossPart});
  }
  if (area.stump_smoke.due(f.total_time, kSmokePeriod)) {
    spawn_effect_call(f, "Back", root->exact_x, root->exact_y,
                      concat_string_number("Animation,Smoke 2,#MoveDir,-90,#MoveSpeed,", kStumpSpeed + random_int(trunc_i32(kStumpSpread))),
                      {type_id::BossPart});
  }
}

}  // namespace

// A receiver the collapse or the rise destroyed in this pass is passed over: still read, a beaten one
// would send the rise that took it away back into the collapse, pass after pass.
bool is_final_boss_receiver(const FrameObject& n) {
  return !n.is_destroyed() && value(n, NPC::type) == npc_kind::final_boss_receiver;
}

// Red stays full while green and blue take the level, so a lower level looks redder. The hurt
// value of -16 is clamped to 0 and gives pure red; kOpaque gives the same colour as whiten.
void tint_final_boss_part(FrameObject& p, double red_level) {
  const auto c = static_cast<uint8_t>(trunc_i32(std::clamp(red_level, 0.0, static_cast<double>(kOpaque))));
  p.color = Color{static_cast<uint8_t>(kOpaque), c, c, p.color.a};
}

// Works in two stages: the lower segments are first gathered at their side's hand point, measured
// from the neck, and then spread from there toward the elbow. The from variables are republished
// between the stages, so the order of these calls matters.
void pose_final_boss_lower_arms(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  if (FrameObject* neck = first_part(f, is_neck)) set_from(f, *neck, true);
  // Copied into locals before the roots are published, since those calls overwrite from_x and
  // from_y.
  const double fx = get(f, Key::from_x), fy = get(f, Key::from_y), fa = get(f, Key::from_a);
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (value(p, role) != final_role::lower_arm) return;
    // With the neck at angle 0 the right hand hangs at -15 degrees and the left at 195: about 290
    // to either side and 78 above the neck's point, as y grows downward. Turning the neck swings
    // both hands with it.
    const double a = fa + kHandTurn - kHandSpread * value(p, side);
    place_rounded(p, fx + kHandReach * cos_deg(a), fy + kHandReach * sin_deg(a));
  });
  if (FrameObject* r = first_part(f, is_right_root)) set_from(f, *r, false);
  pose_lower_side(f, 1, Key::from_xr, Key::from_yr);
  if (FrameObject* l = first_part(f, is_left_root)) set_from(f, *l, false);
  pose_lower_side(f, -1, Key::from_xl, Key::from_yl);
}

// Must follow pose_final_boss_lower_arms, which leaves the elbows in the xr, yr and xl, yl
// variables.
void pose_final_boss_upper_arms(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  pose_upper_side(f, 1, is_right_root, Key::from_xr, Key::from_yr);
  pose_upper_side(f, -1, is_left_root, Key::from_xl, Key::from_yl);
}

// Runs the body from the anchor outward: points first, then layers and arms, then the hit point on
// the head, then the receivers on the hit point, and last the colours, the tremble and the eyes.
// Each step reads positions the one before it has set, so the steps can't be reordered freely.
void update_final_boss_body(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  const double bx = get(f, Key::wbodx), by = get(f, Key::wbody);
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (!of_kind(p, final_part::anchor)) return;
    // On the anchor, section_fraction and side don't mean an arm position or a side: they hold its
    // x and y offset from the body.
    value(p, point_x) = bx + value(p, section_fraction);
    value(p, point_y) = by + value(p, side);
    place_rounded(p, value(p, point_x), value(p, point_y));
  });
  double& k = global_number(f, global_value::scratch_counter);
  for (int i = 0; i < final_part::hit_point - final_part::chest + 1; ++i) {
    k += 1;
    request_final_boss_part_move(f, trunc_i32(k));
  }
  lean_final_boss_parts(f);
  f.params.count = 0;
  update_part_points_if_fighting(f);
  FrameObject* head = first_part(f, is_head);
  // The head's point is published for the back layers, which read it in the next call. The angle
  // isn't needed there.
  if (head != nullptr) set_from(f, *head, false);
  place_back_layers(f);
  pose_final_boss_lower_arms(f);
  pose_final_boss_upper_arms(f);
  // Posing the arms has overwritten the from variables with the neck and the roots, so the head is
  // published again, now with its angle, for the hit point.
  if (head != nullptr) set_from(f, *head, true);
  const double fx = get(f, Key::from_x), fy = get(f, Key::from_y), fa = get(f, Key::from_a);
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (!of_kind(p, final_part::hit_point)) return;
    value(p, point_x) = fx;
    value(p, point_y) = fy;
    place_rounded(p, fx, fy);
    p.set_angle(static_cast<float>(fa));
  });
  // Runs after the hit points are placed, because the receivers are centred on the hit points'
  // boxes.
  with_kept(
      f, type_id::NPC, SelectionStart::select_all, is_final_boss_receiver,
      [&](InstanceList& receivers) { update_final_boss_receiver(f, receivers); });
  // Read after the receiver update, which may have started the collapse in this very pass;
  // recovery and tinting then stop at once.
  const bool collapsing = in_state(f, FinalBossState::collapse);
  if (get(f, Key::wred) < kOpaque && !collapsing) {
    add(f, Key::wred, dt() * kTintRecovery);
    if (in_state(f, FinalBossState::first_opening) || in_state(f, FinalBossState::last_rise)) {
      // Taken off the full rate just added, so the red fades at a net 200 a second in these two
      // states and at 1500 in the button masher.
      add(f, Key::wred, -(dt() * kSlowRecovery));
    }
    if (in_state(f, FinalBossState::button_masher)) add(f, Key::wred, -(dt() * kMashRecovery));
    // The step depends on the pass's duration and can overshoot, so the level is capped at full.
    if (get(f, Key::wred) > kOpaque) set(f, Key::wred, kOpaque);
  }
  // In these states the parts keep the colours they have. The level itself still recovers during
  // the last rise and the button masher, as the block above excludes the collapse alone.
  if (!collapsing && !in_state(f, FinalBossState::last_rise) && !in_state(f, FinalBossState::button_masher)) tint_final_boss(f);
  if (get(f, Key::whand) >= kLostHandFrom) smoke_final_boss_stump(f);
  const double shakes = get(f, Key::wshakes);
  if (head != nullptr && shakes > 0) {
    for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
      if (!is_head(p)) return;
      // With shakes at 3 the random draw is 0 to 6, so the head turns by -3 to 3 degrees. The hit
      // point took its angle earlier and stays steady; the eyes copy the head's angle below and
      // shake with it.
      p.set_angle(static_cast<float>(p.get_angle() + shakes - random_int(trunc_i32(shakes * 2 + 1))));
    });
  }
  // Past this point at least one head was found, which the modulo by count relies on.
  if (head == nullptr) return;
  std::array<FrameObject*, 2> heads{};
  int count = 0;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (is_head(p) && count < static_cast<int>(heads.size())) heads[count++] = &p;
  });
  int n = 0;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& eye) {
    if (value(eye, alt::Gadget::kind) != gadget_kind::final_boss_eyes) return;
    // Eyes are shared out in turn: with two heads the first and third eye follow the first head
    // and the second eye the other.
    FrameObject& h = *heads[n++ % count];
    eye.set_position(h.exact_x, h.exact_y);
    eye.set_angle(static_cast<float>(h.get_angle()));
  });
}

// The final boss's orbs, which its attacks make: the orb held at its left hand that throws sparks
// (kind -5080), the thrown orb that falls to the floor and is parried back (-5081) and the eye
// orb held under the head or thrown bouncing across the arena, which the player bursts (-5082).
// Their flight and fading are the effects' own; these are the boss's rules on top.
namespace {

using namespace alt::BossPart::FinalBoss;
namespace E = alt::Effects;
namespace R = alt::Randoms;
namespace H = alt::Randoms::HitBox;

// An orb grows to twice its image's width (held orbs at 200 a second, eye orbs at 50).
constexpr double kMostScale = 2, kHeldGrowth = 200, kEyeGrowth = 50;
// The held orb: sparks every 0.3 s; it follows the left root 30 left of it and 64 below, at rate 10.
constexpr double kHeldSparkPeriod = 0.3, kGripLeft = 30, kGripBelow = 64, kGripRate = 10;
// The thrown orb's sparks every 4 units; the parry sends it away from the player at 4 times speed.
constexpr double kSparkStep = 4, kParryAbove = 48, kParrySpread = 90, kParrySpeedFactor = 4, kParriedLife = 2;
// The eye orb: held 128 under the head; thrown ones spin at 400, bounce off 738 either side of the
// centre and 32 above the floor, and burst by themselves at 500 units of age.
constexpr double kEyeBelowHead = 128, kEyeSpin = 400, kArenaHalf = 738, kBounceAbove = 32, kBounceSpeed = 400;
// A negative lift sends the orb upward, so the hard bounce of -650 is the lower one. kBurstNow
// lies above kBurstAge, so writing it as an orb's age makes the age test succeed in the same pass.
constexpr double kBounceLift = -900, kBounceLiftHard = -650, kSideSpeed = 500, kBurstAge = 500, kBurstNow = 1000;
constexpr double kEyeTouch = 48, kEyeSparkPeriod = 0.3, kEyeFlashPeriod = 0.1, kEyeTrailPeriod = 0.1, kEyeSparkReach = 40;
constexpr double kTouchBox = 8, kTouchDamage = 7, kBurstBox = 140, kBurstDamage = 10, kBurstDamageHard = 15, kBurstInvincible = 6;

bool of_type(const FrameObject& e, int k) { return value(e, E::type) == k; }

FrameObject* first_effect(GameFrame& f, int k) {
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (found == nullptr && of_type(e, k)) found = &e;
  });
  return found;
}

// Limits the width alone; keep_aspect has to follow for the height to match.
void cap_effect_width(FrameObject& o) {
  Sprite& e = sprite_of(o);
  if (e.get_width() > kMostScale * e.image_width()) e.set_width(static_cast<float>(kMostScale * e.image_width()));
}
void grow(FrameObject& o, double rate) {
  Sprite& e = sprite_of(o);
  // An orb with a resize rate of its own is not grown here, but the cap still applies to it. A
  // step may pass the limit, which the cap then cuts back: an image 64 wide never ends above 128.
  if (e.get_width() < kMostScale * e.image_width() && value(e, E::resize) == 0) e.set_width(static_cast<float>(e.get_width() + dt() * rate));
  cap_effect_width(e);
}
void keep_aspect(FrameObject& o) {
  Sprite& e = sprite_of(o);
  // An image of zero width would make this a division by zero, so the height is then left alone.
  if (e.image_width() != 0) e.set_height(static_cast<float>(e.image_height() * e.get_width() / e.image_width()));
}

std::string numbered(const char* text, double n) { return concat_string_number(text, n); }

// Grows the orbs, throws sparks, moves them to the hand and starts the animation of new ones. An
// orb whose variable is still 0 is new, and the flag is raised last because the placing step needs
// to see it.
void run_held_orbs(GameFrame& f, InstanceList& orbs) {
  for_each_selected(orbs, [](FrameObject& o) {
    grow(o, kHeldGrowth);
    keep_aspect(o);
  });
  FrameObject* sparking = nullptr;
  for_each_selected(orbs, [&sparking](FrameObject& o) {
    if (sparking == nullptr && value(o, E::resize) == 0) sparking = &o;
  });
  // The timer is asked after the orb is known to exist, so it isn't consumed while no orb can
  // spark.
  if (sparking != nullptr && f.state<Area10State>().held_orb_sparks.due(f.total_time, kHeldSparkPeriod)) {
    const int angle = random_int(kFullTurn);
    // Offsets are drawn in separate statements because C++ doesn't fix the order in which call
    // arguments are evaluated. They give -8 to 7 vertically here and -16 to 16 horizontally.
    const int dy = random_int(16);
    const int dx = random_int(33);
    spawn_effect_call(f, "Back", sparking->exact_x - 16 + dx, sparking->exact_y - 8 + dy,
                      numbered("Animation,His Bolt,Width*,0.75,Height*,0.75,Angle,", angle), {type_id::Effects});
  }
  std::array<FrameObject*, 4> roots{};
  int count = 0;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    // A hidden left root is passed over, so the orbs hold their place while no visible one exists.
    if (p.is_visible() && value(p, role) == final_role::hand && value(p, kind) == final_part::left_root &&
        count < static_cast<int>(roots.size())) {
      roots[count++] = &p;
    }
  });
  if (count > 0) {
    for_each_selected(orbs, [&](FrameObject& o, int i) {
      const FrameObject& root = *roots[i % count];
      // Sideways the orb closes a share of the remaining gap: with dt at 0.02 that is a fifth per
      // pass. Vertically it is set exactly.
      o.set_position(o.exact_x + (root.exact_x - kGripLeft - o.exact_x) * dt() * kGripRate, root.exact_y + kGripBelow);
      // A new orb jumps straight to the grip, otherwise it would be seen sliding in from where it
      // was created.
      if (value(o, E::variable) == 0) o.set_position(root.exact_x - kGripLeft, o.exact_y);
    });
  }
  for_each_selected(orbs, [](FrameObject& o) {
    // Raising the flag lets the animation start once; without it the orb would restart at its
    // first frame on each pass.
    if (value(o, E::variable) != 0) return;
    value(o, E::variable) = 1;
    sprite_of(o).set_animation("His Saturn");
    sprite_of(o).restart_animation();
  });
}

void run_thrown_orb(GameFrame& f, FrameObject& orb) {
  // The caller adds the pass's time to variable and the loop spends it, so the spark rate holds
  // when passes are long. A value of 5 gives two sparks, at 5 and at 1, and leaves -3 to carry
  // over.
  while (value(orb, E::variable) >= 0) {
    value(orb, E::variable) -= kSparkStep;
    const int dy = random_int(16);
    const int dx = random_int(16);
    spawn_effect_call(f, "Back", orb.exact_x - 8 + dx, orb.exact_y - 8 + dy, "AnimFrame,75,Width,64,Height,64,#Resize,-200",
                      {type_id::Effects});
  }
  const double floor = get(f, Key::wfloor);
  if (orb.exact_y >= floor) {
    // The orb is lifted back to the floor line before the effects are spawned, so the blast sits
    // on the floor even after a fast fall.
    orb.set_position(orb.exact_x, floor);
    orb.destroy();
    play_sound_call(f, sound_id::rocket_blast, 1, orb.exact_x, 0, {type_id::Effects});
    spawn_effect_call(f, "Back", orb.exact_x, orb.exact_y,
                      "AnimFrame,7,Width*,0.1,Height*,0.1,#Resize,3000,#Opacity,400,#SubOpacity,2000,Filter,16773719", {type_id::Effects});
    spawn_effect_call(f, "Back", orb.exact_x, orb.exact_y, "AnimFrame,12,#SubOpacity,1000", {type_id::Effects});
    spawn_random_call(f, "Back", orb.exact_x, orb.exact_y,
                      "#Value2,1,#Value3,-90,#Value4,200,#Value5,256,#Value8,200,#Value9,-90,#Value11,0.35,#Grey,1", {type_id::Effects});
  }
  // The parry test follows the landing: a swing that meets the orb in the pass it lands still
  // parries it, though it is gone; so does a swing's box the common hit group spent earlier in
  // the pass (it stays in its list to the pass's end).
  if (value(orb, E::variable4) != 0) return;
  bool parried = false;
  // Any overlapping hitbox whose attack kind lies between the wrench spin and the wrench swing,
  // both included, counts as a parry.
  for_each_instance(f, type_id::Randoms, [&](FrameObject& r) {
    const double attack = value(r, H::attack);
    parried = parried || (value(r, R::type) == random_type::hitbox && attack >= attack_kind::wrench_spin &&
                          attack <= attack_kind::wrench_swing && r.overlaps(orb));
  });
  if (!parried) return;
  // Marks the orb as parried, so a swing that overlaps it for several passes doesn't multiply its
  // speed by 4 again.
  value(orb, E::variable4) = 1;
  FrameObject& mother = *first_of(f, type_id::Mother);
  const double to_player = std::atan2(std::trunc(mother.exact_y - kParryAbove) - std::trunc(orb.exact_y),
                                      std::trunc(mother.exact_x) - std::trunc(orb.exact_x)) *
                           kDegreesPerRadian;
  // Half a turn reverses the direction to the player and the draw spreads it. With the player
  // directly to the left, at 180 degrees, the orb leaves at -45 to 44 degrees, which is to the
  // right.
  value(orb, E::movedir) = to_player - kFullTurn / 2 - kParrySpread / 2 + random_int(trunc_i32(kParrySpread));
  value(orb, E::movespeed) *= kParrySpeedFactor;
  value(orb, E::life) = kParriedLife;
  parry_call(f, orb.exact_x, orb.exact_y, {type_id::Effects, type_id::Randoms});
}

// Handles the side limits first, then the floor. For these orbs movedir is used as a signed
// sideways speed, positive to the right, and gravity as the vertical speed.
void bounce_eye_orbs(GameFrame& f, InstanceList& thrown) {
  const double centre = get(f, Key::wcenter), floor = get(f, Key::wfloor);
  FrameObject* first_bounce = nullptr;
  for_each_selected(thrown, [&](FrameObject& o) {
    if (o.exact_x < centre - kArenaHalf) {
      value(o, E::movedir) = kBounceSpeed;
      // The orb is put back on the limit as it turns, so it can't remain outside and be turned
      // again. With the centre at 1000 the limits are 262 and 1738.
      o.set_position(centre - kArenaHalf, o.exact_y);
    }
    if (o.exact_x > centre + kArenaHalf) {
      value(o, E::movedir) = -kBounceSpeed;
      o.set_position(centre + kArenaHalf, o.exact_y);
    }
  });
  for_each_selected(thrown, [&](FrameObject& o) {
    // A rising orb is skipped, so one that has just bounced isn't bounced again while still near
    // the floor.
    if (o.exact_y < floor - kBounceAbove || value(o, E::gravity) <= 0) return;
    o.set_position(o.exact_x, floor - kBounceAbove);
    value(o, E::gravity) = kBounceLift;
    // Each bounce halves the width. The height follows when run_eye_orbs calls keep_aspect
    // afterwards, and the orb then grows back.
    sprite_of(o).set_width(static_cast<float>(sprite_of(o).get_width() / 2));
    if (first_bounce == nullptr) first_bounce = &o;
    if (global_number(f, global_value::challenge_level) > 0) value(o, E::gravity) = kBounceLiftHard;
    if (value(o, E::variable3) == 1) {
      value(o, E::variable3) = 2;
      // The first bounce alone picks a side: the draw of 0 or 1 becomes -500 or 500. Moving
      // variable3 on to 2 keeps later bounces on their course.
      value(o, E::movedir) = random_int(2) * 2 * kSideSpeed - kSideSpeed;
    }
  });
  // However many orbs bounce in a pass, sound and effects are made once, at the first of them.
  if (first_bounce == nullptr) return;
  play_sound_call(f, sound_id::stalk_burst, 4, first_bounce->exact_x, -7, {type_id::Effects});
  spawn_effect_call(f, "Back", first_bounce->exact_x, first_bounce->exact_y,
                    "AnimFrame,7,Width*,0.1,Height*,0.1,#Resize,3000,#Opacity,400,#SubOpacity,2200,Filter,16773719", {type_id::Effects});
  spawn_effect_call(f, "Back", first_bounce->exact_x, floor, "Animation,Blue Puff,#MoveDir,-90,#MoveSpeed,60", {type_id::Effects});
}

// Held and thrown orbs are each represented by one orb or null, so several orbs of a kind share
// one stream of sparks.
void spark_eye_orbs(GameFrame& f, FrameObject* held, FrameObject* thrown) {
  Area10State& area = f.state<Area10State>();
  if (held != nullptr) {
    if (area.eye_orb_bolts.due(f.total_time, kEyeSparkPeriod)) {
      // This angle chooses a spot on a ring around the orb; the bolt's own turn is drawn
      // separately, so bolts don't all point outward.
      const double a = random_int(kFullTurn);
      const int angle = random_int(kFullTurn);
      spawn_effect_call(f, "Back", held->exact_x + kEyeSparkReach * cos_deg(a), held->exact_y + kEyeSparkReach * sin_deg(a),
                        numbered("Animation,His Bolt,Width*,1,Filter,16696846,Height*,1,Angle,", angle), {type_id::Effects});
    }
    if (area.eye_orb_flashes.due(f.total_time, kEyeFlashPeriod)) {
      spawn_effect_call(f, "Back", held->exact_x, held->exact_y,
                        numbered("AnimFrame,76,Width,128,Height,128,#Resize,-600,#MoveSpeed,800,#MoveDir,", random_int(kFullTurn)),
                        {type_id::Effects});
    }
  }
  if (thrown != nullptr && area.eye_orb_trail.due(f.total_time, kEyeTrailPeriod)) {
    const Sprite& t = sprite_of(*thrown);
    std::string list = numbered("AnimFrame,76,Width,96,Height,96,#Resize,-400,Width,", t.get_width());
    list = concat_string_number(list + ",Height,", t.get_height());
    spawn_effect_call(f, "Back", thrown->exact_x, thrown->exact_y, list, {type_id::Effects});
  }
}

// Moves and ages the thrown orbs, places the held ones under the head, then settles touching and
// bursting. Bursting is done through the age in variable6: the several causes raise it, and the
// end of the function acts on it.
void run_eye_orbs(GameFrame& f, InstanceList& orbs) {
  // Starting with keep narrows the eye orbs already selected by the caller, so no other effect
  // with a positive variable3 gets in.
  with_kept(f, type_id::Effects, SelectionStart::keep, [](FrameObject& o) { return value(o, E::variable3) > 0; },
            [&](InstanceList& thrown) {
              for_each_selected(thrown, [](FrameObject& o) {
                const double d = value(o, E::movedir);
                // Spin takes its sign from the sideways speed before the bounces are handled, so a
                // turned orb changes its spin on the next pass.
                value(o, E::angle) = d > 0 ? kEyeSpin : (d < 0 ? -kEyeSpin : 0);
                // Held orbs are outside this list and therefore don't age.
                value(o, E::variable6) += frame_units();
              });
              bounce_eye_orbs(f, thrown);
            });
  FrameObject* held = nullptr;
  FrameObject* thrown = nullptr;
  for_each_selected(orbs, [&](FrameObject& o) {
    grow(o, kEyeGrowth);
    keep_aspect(o);
    // A reference to one of the two pointers, so the assignment below fills whichever slot the orb
    // belongs to.
    FrameObject*& first = value(o, E::variable3) == 0 ? held : thrown;
    if (first == nullptr) first = &o;
  });
  spark_eye_orbs(f, held, thrown);
  std::array<FrameObject*, 2> heads{};
  int count = 0;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (value(p, kind) == final_part::head && count < static_cast<int>(heads.size())) heads[count++] = &p;
  });
  if (count > 0) {
    int n = 0;
    for_each_selected(orbs, [&](FrameObject& o) {
      if (value(o, E::variable3) != 0) return;
      // The counter n advances for held orbs alone, so thrown orbs in the list don't upset the
      // sharing between heads.
      const FrameObject& h = *heads[n++ % count];
      o.set_position(h.exact_x, h.exact_y + kEyeBelowHead);
      if (value(o, E::variable) == 0) o.set_position(h.exact_x - kGripLeft, o.exact_y);
    });
  }
  for_each_selected(orbs, [](FrameObject& o) {
    if (value(o, E::variable) != 0) return;
    value(o, E::variable) = 1;
    sprite_of(o).set_animation("His Eye 2");
    sprite_of(o).restart_animation();
  });
  FrameObject& mother = *first_of(f, type_id::Mother);
  // The player's position is at the feet, so half the height is taken off to reach the middle of
  // the body.
  const double cx = mother.exact_x, cy = mother.exact_y - mother.get_height() / 2.0;
  bool touching = false;
  for_each_selected(orbs, [&](FrameObject& o) { touching = touching || std::hypot(o.exact_x - cx, o.exact_y - cy) <= kEyeTouch; });
  // One small box on the player deals the damage, even when several orbs touch at once.
  if (touching) {
    Sprite* box = make_random(f, cx, cy, level_layer::sprites);
    box->set_width(static_cast<float>(kTouchBox));
    box->set_height(static_cast<float>(kTouchBox));
    value(*box, H::damage) = kTouchDamage;
    value(*box, H::target) = hit_target::protagonist;
  }
  // This story choice raises the burst's damage to enemies from 10 to 15 and is separate from the
  // challenge level that shapes the bounce.
  const bool hard = story_number(f, HT_SLOT(), story_flag::dunmo_choice) == 1;
  // The shock escape's box bursts an orb also when the common hit group spent it earlier in the
  // pass.
  for_each_selected(orbs, [&](FrameObject& o) {
    bool burst = false;
    for_each_instance(f, type_id::Randoms, [&](FrameObject& r) {
      burst = burst || (value(r, R::type) == random_type::hitbox && value(r, H::damage) > 0 &&
                        value(r, R::damagetype) == damage_type::shock_escape && r.overlaps(o));
    });
    if (!burst) return;
    // The orb isn't destroyed here; the raised age lets the common ending below handle it together
    // with orbs that grew old by themselves.
    value(o, E::variable6) = kBurstNow;
    Sprite* box = make_random(f, o.exact_x, o.exact_y, level_layer::collisions);
    box->set_width(static_cast<float>(kBurstBox));
    box->set_height(static_cast<float>(kBurstBox));
    value(*box, H::damage) = hard ? kBurstDamageHard : kBurstDamage;
    value(*box, H::target) = hit_target::enemies;
    value(*box, H::post_invincible) = kBurstInvincible;
    value(*box, R::damagetype) = damage_type::shock_escape;
  });
  if (get(f, Key::wanim) == as_number(FinalBossState::grab)) {
    // The grab bursts the eye orbs through the same age test, but without the damage box made
    // above.
    for_each_selected(orbs, [](FrameObject& o) { value(o, E::variable6) = kBurstNow; });
  }
  FrameObject* old = nullptr;
  // The first orb past the age supplies the place for the effects, which are made once; the last
  // loop destroys all that are past it.
  for_each_selected(orbs, [&old](FrameObject& o) {
    if (old == nullptr && value(o, E::variable6) >= kBurstAge) old = &o;
  });
  if (old == nullptr) return;
  spawn_random_call(f, "Back", old->exact_x, old->exact_y, "#Value2,15,!String,Blue Puff,#Value8,800,#Value9,1600,#Value1,8",
                    {type_id::Effects});
  spawn_effect_call(f, "Back", old->exact_x, old->exact_y, "AnimFrame,12,#Life,1,#Death,6", {type_id::Effects});
  for_each_selected(orbs, [](FrameObject& o) {
    if (value(o, E::variable6) >= kBurstAge) o.destroy();
  });
}

}  // namespace

// Runs the three kinds of orb in a fixed order: held, thrown, eye. Each group is handled only if
// it has orbs, and the first orb's position is kept in two global scratch values on the way.
void run_final_boss_projectiles(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  double& sx = global_number(f, global_value::scratch_counter);
  double& sy = global_number(f, global_value::scratch_angle);
  if (FrameObject* first = first_effect(f, effect_kind::final_boss_held_orb)) {
    // Taken before run_held_orbs moves the orb, so the scratch values hold where it stood at the
    // start of this step.
    sx = first->exact_x;
    sy = first->exact_y;
    with_kept(f, type_id::Effects, SelectionStart::select_all, [](FrameObject& e) { return of_type(e, effect_kind::final_boss_held_orb); },
              [&f](InstanceList& orbs) { run_held_orbs(f, orbs); });
  }
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (!of_type(e, effect_kind::final_boss_thrown_orb)) return;
    // This is the time that the spark loop in run_thrown_orb spends.
    value(e, E::variable) += frame_units();
    run_thrown_orb(f, e);
  });
  if (get(f, Key::wanim) == as_number(FinalBossState::grab) &&
      get(f, Key::wanim_var2) == 0) {
    for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
      // Bolts are gathered at the point in the scratch values. This has to come before the eye orb
      // block, which writes its own orb's position into the same two.
      if (sprite_of(e).animation_is("His Bolt")) e.set_position(sx, sy);
    });
  }
  if (FrameObject* first = first_effect(f, effect_kind::final_boss_eye_orb)) {
    sx = first->exact_x;
    sy = first->exact_y;
    with_kept(f, type_id::Effects, SelectionStart::select_all, [](FrameObject& e) { return of_type(e, effect_kind::final_boss_eye_orb); },
              [&](InstanceList& orbs) { run_eye_orbs(f, orbs); });
  }
}

// Three small services of the final boss fight: the camera between the protagonist and the boss,
// the red afterimages of the arm roots while an attack asks for them, and the boss bar.
namespace {

using namespace alt::BossPart::FinalBoss;
namespace NPC = alt::NPC;

// A trail: from 20 on the timer, one red copy every 8 units, jittered by up to 8 pixels.
constexpr double kTrailFrom = 20, kTrailStep = 8, kTrailJitter = 16, kTrailHalfJitter = 8, kTrailSubopacity = 300;
constexpr int kTrailFrame = 19;

}  // namespace

// Aims at the midpoint between boss and player, or at the player while the boss is idle, then
// applies two limits. With the body at 1200 and the player at 800 the aim is 1000.
void update_final_boss_camera(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::camera_mode) = camera_control::slide;
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  // A reference to the scroll object's field, so each assignment below replaces the camera's
  // target directly.
  double& slide = value(scroll, alt::Scroll::slidex);
  const double px = first_of(f, type_id::Mother)->exact_x;
  slide = (static_cast<float>(get(f, Key::wbodx)) + static_cast<float>(px)) / 2.0f;
  if (get(f, Key::wanim) == as_number(FinalBossState::idle)) slide = px;
  const double centre = get(f, Key::wcenter);
  slide = std::clamp(slide, centre - kFightCameraCentreReach, centre + kFightCameraCentreReach);
  // Measured from where the view is now, not from the target. These lines come after the clamp and
  // may exceed it, so keeping the player in view wins over staying near the centre.
  if (px >= scroll.exact_x + kFightCameraViewReach) slide = px - kFightCameraViewReach;
  if (px <= scroll.exact_x - kFightCameraViewReach) slide = px + kFightCameraViewReach;
}

void emit_final_boss_trails(GameFrame& f) {
  for_each_selected(f.instances(type_id::BossPart), [&f](FrameObject& o) {
    // Zero or less means no trail is wanted; a positive timer set elsewhere switches it on.
    if (value(o, trail_timer) <= 0) return;
    value(o, trail_timer) += frame_units();
    if (value(o, trail_timer) < kTrailFrom) return;
    // Taking off 8 rather than resetting keeps the remainder: 21 becomes 13, and the next copy is
    // due at 20. At most one copy is made per pass, and the timer stays at 12 or above, so the
    // trail doesn't end by itself here.
    value(o, trail_timer) -= kTrailStep;
    Sprite& part = sprite_of(o);
    const int dy = random_int(trunc_i32(kTrailJitter));
    const int dx = random_int(trunc_i32(kTrailJitter));
    Sprite* copy = make_effect(f, trunc_i32(part.exact_x - kTrailHalfJitter + dx), trunc_i32(part.exact_y - kTrailHalfJitter + dy),
                               level_layer::back);
    copy->set_animation("Default3");
    // The frame is fixed and the animation stopped, so the copy remains a still silhouette in the
    // part's size and angle.
    copy->force_frame(kTrailFrame);
    copy->stop_animation();
    copy->color = Color{static_cast<uint8_t>(kOpaque), 0, 0, copy->color.a};
    copy->set_width(static_cast<float>(part.get_width()));
    copy->set_height(static_cast<float>(part.get_height()));
    copy->set_angle(static_cast<float>(part.get_angle()));
    value(*copy, alt::Effects::subopacity) = kTrailSubopacity;
    // Put behind the part so the afterimage doesn't cover it.
    copy->move_behind(part);
  });
}

void update_final_boss_health_bar(GameFrame& f) {
  double shown = 0, total = 0;
  with_kept(
      f, type_id::NPC, SelectionStart::select_all, is_final_boss_receiver,
      [&](InstanceList& receivers) {
        const FrameObject& r = *first_selected(receivers);
        // The first receiver alone feeds the bar. Health is held between 0 and the maximum, so -5
        // of 100 shows as empty, and a negative maximum is treated as 0 to keep the clamp's bounds
        // in order.
        shown += std::clamp(value(r, NPC::health), 0.0, std::max(value(r, NPC::maxhealth), 0.0));
        total += value(r, NPC::maxhealth);
      });
  // The sums stay behind for the events that come after.
  global_number(f, global_value::scratch_counter) = shown;
  global_number(f, global_value::scratch_angle) = total;
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  insert(f, Key::bossmax, total);
  // The bar takes the maximum read back from the scene variables, not the sum itself, so bossmax
  // is the value that decides its scale.
  const double maximum = get(f, Key::bossmax);
  for_each_selected(f.instances(type_id::HudPiece), [&](FrameObject& piece) {
    value(piece, alt::HudPiece::BossBar::health) = shown;
    value(piece, alt::HudPiece::BossBar::max_health) = maximum;
  });
}
