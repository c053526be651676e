// The final boss's body, put in place on every pass: the anchor, the chain of follow points from
// the head down, the lean, the far body layers' parallax, the arms (a lower and an upper row of
// segments on each side, bent at the elbow), the hit point, the damage receiver on it, the red
// hurt tint, the lost hand's smoking stump, the head's tremble and the eyes.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "game/areas/area10/area10.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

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

double key(Hashtable& s, const char* k) { return s.get_number(k); }
bool in_state(Hashtable& s, FinalBossState st) { return s.get_number_cached(HT_SLOT(), "wanim") == as_number(st); }

bool of_kind(const FrameObject& p, int k) { return value(p, kind) == k; }

FrameObject* first_part(GameFrame& f, bool (*keep)(const FrameObject&)) {
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (found == nullptr && !p.is_destroyed() && keep(p)) found = &p;
  });
  return found;
}
bool is_head(const FrameObject& p) { return of_kind(p, final_part::head); }
bool is_neck(const FrameObject& p) { return of_kind(p, final_part::neck); }
bool is_right_root(const FrameObject& p) { return value(p, role) == final_role::hand && value(p, side) == 1; }
bool is_left_root(const FrameObject& p) { return value(p, role) == final_role::hand && value(p, side) == -1; }

void place_rounded(FrameObject& o, double x, double y) { o.set_position(round_half_up(x), round_half_up(y)); }

// The direction from a to b in degrees, from the whole-number parts of both points.
double whole_direction(double ax, double ay, double bx, double by) {
  return std::atan2(std::trunc(by) - std::trunc(ay), std::trunc(bx) - std::trunc(ax)) * kDegreesPerRadian;
}

void set_from(Hashtable& s, FrameObject& p, bool with_angle) {
  s.set_double_cached(HT_SLOT(), "from_x", value(p, point_x));
  s.set_double_cached(HT_SLOT(), "from_y", value(p, point_y));
  if (with_angle) s.set_double_cached(HT_SLOT(), "from_a", p.get_angle());
}

void request_final_boss_part_move(GameFrame& f, int k) {
  with_kept(
      f, type_id::BossPart, SelectionStart::select_all,
      [k](FrameObject& p) {
        const double r = value(p, role);
        return of_kind(p, k) && r != final_role::lower_arm && r != final_role::upper_arm && k != final_part::anchor;
      },
      [&f](InstanceList& parts) {
        for_each_selected(parts, [](FrameObject& p) { value(p, move_request) = 1; });
        FrameObject* first = nullptr;
        for_each_selected(parts, [&first](FrameObject& p) {
          if (first == nullptr && value(p, parent_kind) != 0) first = &p;
        });
        if (first != nullptr) fighting_point_start_move_call(f, value(*first, kind), value(*first, parent_kind));
      });
}

void lean_final_boss_parts(GameFrame& f) {
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    const double k = value(p, kind);
    const double lag = (value(p, point_x) - value(p, target_x)) * kLeanShare;
    if (k == final_part::head) value(p, angle_term_a) = std::clamp(lag, -kHeadLean, kHeadLean);
    if (k >= final_part::left_piece && k <= final_part::neck) value(p, angle_term_a) = std::clamp(lag, -kBodyLean, kBodyLean);
    if (k == final_part::left_lower_arm) value(p, angle_term_a) = -std::clamp(lag, -kBodyLean, kBodyLean);
  });
}

void place_back_layers(GameFrame& f, Hashtable& s) {
  const double cx = key(s, "wcenter"), cy = key(s, "wcentery");
  const double dx = key(s, "from_x") - cx, dy = key(s, "from_y") - cy;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    const int k = trunc_i32(value(p, kind));
    if (k < final_part::far_layer || k > final_part::near_layer) return;
    const double* m = kParallax[k - 1];
    p.set_position(cx + dx * m[0] + m[1], cy + dy * m[2] + m[3]);
  });
}

// One side's lower arm: every segment from the hand point toward the elbow, halfway to the point
// 320 beside the shoulder ("from_x", "from_y"); the elbow kept in `elbow_x`, `elbow_y`.
void pose_lower_side(GameFrame& f, Hashtable& s, double sign, const char* elbow_x, const char* elbow_y) {
  const double qx = key(s, "from_x") + sign * kElbowReach, qy = key(s, "from_y");
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (value(p, role) != final_role::lower_arm || value(p, side) != sign) return;
    const double px = p.exact_x, py = p.exact_y;
    const double half = std::hypot(qx - px, qy - py) / 2;
    const double dir = whole_direction(px, py, qx, qy);
    s.set_double(elbow_x, px + half * cos_deg(dir));
    s.set_double(elbow_y, py + half * sin_deg(dir));
    place_rounded(p, px + half * value(p, section_fraction) * cos_deg(dir), py + half * value(p, section_fraction) * sin_deg(dir));
  });
}

void pose_upper_side(GameFrame& f, Hashtable& s, double sign, bool (*root)(const FrameObject&), const char* elbow_x,
                     const char* elbow_y) {
  if (FrameObject* r = first_part(f, root)) set_from(s, *r, true);
  const double ex = key(s, elbow_x), ey = key(s, elbow_y), sx = key(s, "from_x"), sy = key(s, "from_y");
  double length = 0, dir = 0;
  bool any = false;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (value(p, role) != final_role::upper_arm || value(p, side) != sign) return;
    if (!any) {
      length = std::hypot(sx - ex, sy - ey);
      dir = whole_direction(ex, ey, sx, sy);
      any = true;
    }
    place_rounded(p, ex + length * value(p, section_fraction) * cos_deg(dir), ey + length * value(p, section_fraction) * sin_deg(dir));
  });
}

void whiten(FrameObject& p) {
  p.color = Color{static_cast<uint8_t>(kOpaque), static_cast<uint8_t>(kOpaque), static_cast<uint8_t>(kOpaque), p.color.a};
}

void tint_final_boss(GameFrame& f, Hashtable& s) {
  const bool grabbing = in_state(s, FinalBossState::grab);
  const double level = key(s, "wred");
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

void update_final_boss_receiver(GameFrame& f, Hashtable& s, InstanceList& receivers) {
  bool hurt = false, beaten = false;
  for_each_selected(receivers, [&](FrameObject& r) {
    const double v = value(r, NPC::vulnerable);
    hurt = hurt || (v > kFreshHitTo && v <= kFreshHitFrom);
    beaten = beaten || value(r, NPC::health) <= 0;
  });
  if (hurt) s.set_double_cached(HT_SLOT(), "wred", kHurtTint);
  if (beaten && !in_state(s, FinalBossState::collapse)) {
    {
      SelectionGuard all(f, type_id::NPC, SelectionStart::select_all);
      f.params.count = 0;
      section10_animate_boss_parts(f);
    }
    s.set_double_cached(HT_SLOT(), "wanim", as_number(FinalBossState::collapse));
  }
  std::array<FrameObject*, 4> points{};
  int count = 0;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (!p.is_destroyed() && of_kind(p, final_part::hit_point) && count < static_cast<int>(points.size())) points[count++] = &p;
  });
  if (count == 0) return;
  for_each_selected(receivers, [&](FrameObject& r, int i) {
    const FrameObject& h = *points[i % count];
    const float x = (static_cast<float>(h.get_box_edge(BoxEdge::left)) + static_cast<float>(h.get_box_edge(BoxEdge::right))) / 2;
    const float y = (static_cast<float>(h.get_box_edge(BoxEdge::top)) + static_cast<float>(h.get_box_edge(BoxEdge::bottom))) / 2;
    r.set_position(x, y - kReceiverRaise);
  });
  if (in_state(s, FinalBossState::grab) && key(s, "wanim_var2") == 0) {
    for_each_selected(receivers, [](FrameObject& r) { r.set_position(0, 0); });
  }
}

void smoke_final_boss_stump(GameFrame& f, Hashtable& s) {
  FrameObject* root = nullptr;
  for_each_instance(f, type_id::BossPart, [&root](FrameObject& p) {
    if (!p.is_destroyed() && of_kind(p, final_part::right_root)) {
      p.set_visible(false);
      if (root == nullptr) root = &p;
    }
  });
  if (root == nullptr || in_state(s, FinalBossState::last_rise) || in_state(s, FinalBossState::button_masher)) return;
  Area10State& area = f.state<Area10State>();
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

bool is_final_boss_receiver(const FrameObject& n) {
  return !n.is_destroyed() && value(n, NPC::type) == npc_kind::final_boss_receiver;
}

void tint_final_boss_part(FrameObject& p, double red_level) {
  const auto c = static_cast<uint8_t>(trunc_i32(std::clamp(red_level, 0.0, static_cast<double>(kOpaque))));
  p.color = Color{static_cast<uint8_t>(kOpaque), c, c, p.color.a};
}

void pose_final_boss_lower_arms(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  if (FrameObject* neck = first_part(f, is_neck)) set_from(*s, *neck, true);
  const double fx = key(*s, "from_x"), fy = key(*s, "from_y"), fa = key(*s, "from_a");
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (value(p, role) != final_role::lower_arm) return;
    const double a = fa + kHandTurn - kHandSpread * value(p, side);
    place_rounded(p, fx + kHandReach * cos_deg(a), fy + kHandReach * sin_deg(a));
  });
  if (FrameObject* r = first_part(f, is_right_root)) set_from(*s, *r, false);
  pose_lower_side(f, *s, 1, "from_xr", "from_yr");
  if (FrameObject* l = first_part(f, is_left_root)) set_from(*s, *l, false);
  pose_lower_side(f, *s, -1, "from_xl", "from_yl");
}

void pose_final_boss_upper_arms(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  pose_upper_side(f, *s, 1, is_right_root, "from_xr", "from_yr");
  pose_upper_side(f, *s, -1, is_left_root, "from_xl", "from_yl");
}

void update_final_boss_body(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  const double bx = key(*s, "wbodx"), by = key(*s, "wbody");
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (!of_kind(p, final_part::anchor)) return;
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
  if (head != nullptr) set_from(*s, *head, false);
  place_back_layers(f, *s);
  pose_final_boss_lower_arms(f);
  pose_final_boss_upper_arms(f);
  if (head != nullptr) set_from(*s, *head, true);
  const double fx = key(*s, "from_x"), fy = key(*s, "from_y"), fa = key(*s, "from_a");
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (!of_kind(p, final_part::hit_point)) return;
    value(p, point_x) = fx;
    value(p, point_y) = fy;
    place_rounded(p, fx, fy);
    p.set_angle(static_cast<float>(fa));
  });
  with_kept(
      f, type_id::NPC, SelectionStart::select_all, is_final_boss_receiver,
      [&](InstanceList& receivers) { update_final_boss_receiver(f, *s, receivers); });
  const bool collapsing = in_state(*s, FinalBossState::collapse);
  if (key(*s, "wred") < kOpaque && !collapsing) {
    s->add_double_cached(HT_SLOT(), "wred", dt() * kTintRecovery);
    if (in_state(*s, FinalBossState::first_opening) || in_state(*s, FinalBossState::last_rise)) {
      s->sub_double_cached(HT_SLOT(), "wred", dt() * kSlowRecovery);
    }
    if (in_state(*s, FinalBossState::button_masher)) s->sub_double_cached(HT_SLOT(), "wred", dt() * kMashRecovery);
    if (key(*s, "wred") > kOpaque) s->set_double_cached(HT_SLOT(), "wred", kOpaque);
  }
  if (!collapsing && !in_state(*s, FinalBossState::last_rise) && !in_state(*s, FinalBossState::button_masher)) tint_final_boss(f, *s);
  if (key(*s, "whand") >= kLostHandFrom) smoke_final_boss_stump(f, *s);
  const double shakes = key(*s, "wshakes");
  if (head != nullptr && shakes > 0) {
    for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
      if (!is_head(p)) return;
      p.set_angle(static_cast<float>(p.get_angle() + shakes - random_int(trunc_i32(shakes * 2 + 1))));
    });
  }
  if (head == nullptr) return;
  std::array<FrameObject*, 2> heads{};
  int count = 0;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (!p.is_destroyed() && is_head(p) && count < static_cast<int>(heads.size())) heads[count++] = &p;
  });
  int n = 0;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& eye) {
    if (value(eye, alt::Gadget::kind) != gadget_kind::final_boss_eyes) return;
    FrameObject& h = *heads[n++ % count];
    eye.set_position(h.exact_x, h.exact_y);
    eye.set_angle(static_cast<float>(h.get_angle()));
  });
}
