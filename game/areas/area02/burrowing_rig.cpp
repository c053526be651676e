// The burrowing boss's rig: the two chains of body pieces walked one segment at a time from the
// head's action points, the pieces eased toward their targets, the hole kept on the head, and the
// ground line taken once from the head and kept under the held pieces.

#include "game/areas/area02/burrowing_boss.h"
#include "game/world/world.h"
#include "runtime/scene/sprite.h"

namespace burrowing {

namespace {

constexpr double kNoTurn = 999;      // the controller's `anchor_turn` when no running angle is added
constexpr double kEaseRate = 15;     // pieces ease by this share of the distance a second
constexpr double kHoleDrop = 24;     // the hole hangs this far below the head's action point 2
constexpr double kGroundDrop = 78;   // the ground line lies this far below the head

// One chain's walk: its first segment, the head's action point it starts from, and the angle
// and radius added to its first two segments.
struct Chain {
  int first;
  int start_point;
  double turn;
  double reach;
};
constexpr Chain kChains[] = {{piece::first_chain, 3, 30, 60}, {piece::second_chain, 4, 30, 70}};

void set_segment_params(GameFrame& f, double turn, double reach) {
  global_number(f, global_value::scratch_index) = turn;
  global_number(f, global_value::scratch_state) = reach;
}

// The chain is walked: the segment number is set once per chain and each placement moves it and
// the pivot on. Setting the number before every placement and starting each one again from one of
// the head's points would place only segments 1 and 5, four times each, and leave the other six
// pieces with no target to follow: the body would come apart. So the chain walks.
void walk_chain(GameFrame& f, const Chain& chain) {
  global_number(f, global_value::scratch_counter) = chain.first;
  // Each controller starts the chain at its head's action point, with no running angle.
  for_each_instance(f, type_id::N_Controller, [&](FrameObject& c, int k) {
    Sprite* head = as_sprite(partner(f, type_id::BossPart, k));
    if (head == nullptr) return;
    value(c, C::anchor_x) = head->action_point_x(chain.start_point);
    value(c, C::anchor_y) = head->action_point_y(chain.start_point);
    value(c, C::anchor_turn) = kNoTurn;
  });
  set_segment_params(f, chain.turn, chain.reach);
  for (int i = 0; i < 2; ++i) {
    SelectionGuard all(f, type_id::BossPart, SelectionStart::select_all);
    section2_place_segment(f);
  }
  set_segment_params(f, 0, 0);
  for (int i = 0; i < 2; ++i) {
    SelectionGuard all(f, type_id::BossPart, SelectionStart::select_all);
    section2_place_segment(f);
  }
}

}  // namespace

void section2_place_segment(GameFrame& f) {
  if (!section_group_runs(f, desert_section_on(f), level_flag::burrowing_boss)) return;
  double& number = global_number(f, global_value::scratch_counter);
  const double turn = global_number(f, global_value::scratch_index);
  const double reach = global_number(f, global_value::scratch_state);
  const int placed = with_kept(f, type_id::BossPart, SelectionStart::keep, [&](FrameObject& p) { return piece_of(p) == number; },
                               [&](InstanceList& segments) {
    for_each_selected(segments, [&](FrameObject& s, int k) {
      FrameObject* c = controller_for(f, k);
      if (c == nullptr) return;
      const double facing = value(*c, C::facing);
      const double a = (value(s, P::orbit_angle) + turn) * facing + kQuarterTurn;
      const double r = value(s, P::orbit_radius) + reach;
      const bool held = (piece_of(s) == 1 || piece_of(s) == 2) && value(s, P::planted) != 0;
      if (!held) value(s, P::target_x) = r * cos_deg(a) + value(*c, C::anchor_x) + value(s, P::rig_offset_x);
      value(s, P::target_y) = r * sin_deg(a) + value(*c, C::anchor_y) + value(s, P::rig_offset_y);
      const double running = value(*c, C::anchor_turn);
      const double sum = running != kNoTurn ? value(s, P::part_turn) + running + value(s, P::extra_turn)
                                            : value(s, P::extra_turn) + value(s, P::part_turn);
      sprite_of(s).set_angle(static_cast<float>(sum * facing));
    });
    // The next segment hangs from this one's joint and goes on from its angle.
    for_each_instance(f, type_id::N_Controller, [&](FrameObject& c, int k) {
      Sprite& s = sprite_of(*segments.paired(k));
      value(c, C::anchor_x) = s.action_point_x(0);
      value(c, C::anchor_y) = s.action_point_y(0);
      value(c, C::anchor_turn) = s.get_angle();
    });
  });
  if (placed > 0) number += 1;
}

void burrowing_body_motion(GameFrame& f) {
  const auto is_head = [](FrameObject& p) { return is_piece(p, piece::head); };
  with_kept(f, type_id::BossPart, SelectionStart::select_all, is_head, [&](InstanceList& heads) {
    for_each_selected(heads, [](FrameObject& h) {
      value(h, P::target_x) = h.exact_x;
      value(h, P::target_y) = h.exact_y;
    });
    for (const Chain& chain : kChains) walk_chain(f, chain);
  });
  const double ease = dt() * kEaseRate;
  for_each_where(f, type_id::BossPart, SelectionStart::select_all, [](FrameObject& p) { return !is_piece(p, piece::head); },
                 [&](FrameObject& p) {
                   p.set_position(p.exact_x + (round_half_up(value(p, P::target_x)) - p.exact_x) * ease,
                                  p.exact_y + (round_half_up(value(p, P::target_y)) - p.exact_y) * ease);
                 });
  Sprite* head = nullptr;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (head == nullptr && is_piece(p, piece::head)) head = &sprite_of(p);
  });
  if (head == nullptr) return;
  const double hole_x = head->action_point_x(2);
  const double hole_y = head->action_point_y(2) + kHoleDrop;
  for_each_where(f, type_id::BossPart, SelectionStart::select_all, [](FrameObject& p) { return is_piece(p, piece::hole); },
                 [&](FrameObject& p) { p.set_position(hole_x, hole_y); });
}

void burrowing_ground_line(GameFrame& f) {
  with_kept(f, type_id::BossPart, SelectionStart::select_all,
            [](FrameObject& p) { return is_piece(p, piece::head) && value(p, P::ground_set) == 0; },
            [&](InstanceList& heads) {
              for_each_instance(f, type_id::N_Controller,
                                [&](FrameObject& c, int k) { value(c, C::ground_y) = heads.paired(k)->exact_y + kGroundDrop; });
              for_each_selected(heads, [](FrameObject& h) { value(h, P::ground_set) = 1; });
            });
  for_each_where(f, type_id::BossPart, SelectionStart::select_all,
                 [](FrameObject& p) { return piece_of(p) >= 1 && piece_of(p) <= 2 && value(p, P::planted) == 1; },
                 [&](FrameObject& p, int k) {
                   if (FrameObject* c = controller_for(f, k)) p.set_y(value(*c, C::ground_y));
                 });
}

}  // namespace burrowing
