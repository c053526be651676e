// Wheel platforms: the seats of a turning wheel gadget (kind 12). Each seat makes an invisible
// Platform of its own width on its first pass and ties it to itself by a fresh id; on every pass
// it rides its circle around the wheel, moves its Platform onto its action point and carries the
// protagonist standing on it by the Platform's displacement, undoing a carry into a wall.

#include "game/effects/flourish_steps.h"
#include "game/effects/kind_handlers.h"
#include "game/objects/level_layers.h"
#include "game/objects/factories.h"
#include "game/player/player.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace E = alt::Effects;
namespace P = alt::Platform;
namespace M = alt::Mother;

// "set" once the seat has its Platform.
constexpr double kSeated = 1;
// Platform value 1 of a seat's Platform: it records whether it is stood on.
constexpr double kRecordsStanding = 1;
constexpr double kStoodOn = 1;
// Seats ride at nine tenths of the wheel's image width from its position.
constexpr double kSeatRadius = 0.9;
// When a carry ends in a wall, the place this much higher is tried.
constexpr double kLiftTry = 8;

// settle_carried_player: the protagonist stays at its exact position unless the place tried above
// is blocked too, which moves its exact y down by the lift.
void settle_carried_player(GameFrame& f) {
  FrameObject& m = *first_of(f, type_id::Mother);
  run_on_solid_overlap(f, [&](GameFrame&) { value(m, M::y) += kLiftTry; });
  m.set_position(round_half_up(value(m, M::x)), round_half_up(value(m, M::y)));
}

// restore_carried_player: back to where the carry started, then a try a little higher.
void restore_carried_player(GameFrame& f, double x, double y) {
  FrameObject& m = *first_of(f, type_id::Mother);
  m.set_position(round_half_up(x), round_half_up(y));
  value(m, M::x) = x;
  value(m, M::y) = y;
  m.set_y(m.exact_y - kLiftTry);
  settle_carried_player(f);
}

// (before_x, before_y) is where the first platform stood before the seat moved it.
void carry_player_on_wheel_platform_body(GameFrame& f, double before_x, double before_y) {
  InstanceList& platforms = f.instances(type_id::Platform);
  SelectionGuard guard(f, type_id::Platform, SelectionStart::keep);
  if (keep_selected(platforms, [](FrameObject& p) {
        return value(p, P::kind) == kRecordsStanding && value(p, P::stood_on) == kStoodOn;
      }) == 0) {
    return;
  }
  FrameObject& m = *first_of(f, type_id::Mother);
  if (value(m, M::speed2) < 0) return;  // rising: not carried
  const double start_x = value(m, M::x), start_y = value(m, M::y);
  const FrameObject& p = *first_selected(platforms);
  m.set_position(m.exact_x + p.exact_x - before_x, m.exact_y + p.exact_y - before_y);
  value(m, M::x) = m.exact_x;
  value(m, M::y) = m.exact_y;
  // test_player_in_solids
  run_on_solid_overlap(f, [&](GameFrame& g) { restore_carried_player(g, start_x, start_y); });
}

// The function group, behind the same byte as the sound groups.
void carry_player_on_wheel_platform(GameFrame& f, double before_x, double before_y) {
  run_gated(f, level_flag::function_groups_active,
            [&](GameFrame& g) { carry_player_on_wheel_platform_body(g, before_x, before_y); });
}

void wheel_platform_step(GameFrame& f, Sprite& seat) {
  const double wheel_id = value(seat, E::movespeed);
  FrameObject* wheel = flourish::first_where(f, type_id::Gadget, [&](FrameObject& g) {
    return value(g, alt::Gadget::id) == wheel_id && value(g, alt::Gadget::kind) == gadget_kind::wheel;
  });
  if (wheel != nullptr) {
    Sprite& g = sprite_of(*wheel);
    const double w = g.image_width();
    const double a = value(seat, E::movedir) + g.get_angle();
    seat.set_position(round_half_up(g.exact_x + kSeatRadius * w * cos_deg(a)),
                      round_half_up(g.exact_y + kSeatRadius * w * sin_deg(a)));
  }
  const double link = value(seat, E::variable);
  with_kept(
      f, type_id::Platform, SelectionStart::select_all, [&](FrameObject& p) { return value(p, P::link_id) == link; },
      [&](InstanceList& platforms) {
        const FrameObject& first = *first_selected(platforms);
        const double before_x = first.exact_x, before_y = first.exact_y;
        const int ax = seat.action_point_x(0), ay = seat.action_point_y(0);
        for_each_selected(platforms, [&](FrameObject& p) { p.set_position(ax, ay); });
        f.params.count = 0;
        SelectionGuard only_seat(f, type_id::Effects, SelectionStart::keep);
        keep_selected(f.instances(type_id::Effects), [&](FrameObject& o) { return &o == &seat; });
        carry_player_on_wheel_platform(f, before_x, before_y);
      });
}

}  // namespace

void wheel_platform_group(GameFrame& f) {
  for_each_where(
      f, type_id::Effects, SelectionStart::keep, [](FrameObject& o) { return value(o, E::set) == 0; },
      [&](FrameObject& o) {
        Sprite& seat = sprite_of(o);
        double& next_id = global_number(f, global_value::next_object_id);
        next_id += 1;
        value(seat, E::set) = kSeated;
        value(seat, E::variable) = next_id;
        Sprite* platform = create_object_as<Sprite>(type_id::Platform, seat.action_point_x(0), seat.action_point_y(0));
        f.create_object(platform, level_layer::collisions);
        value(*platform, P::link_id) = next_id;
        value(*platform, P::kind) = kRecordsStanding;
        platform->set_width(static_cast<float>(seat.get_width()));
      });
  flourish::each(f, [&](Sprite& seat) { wheel_platform_step(f, seat); });
}
