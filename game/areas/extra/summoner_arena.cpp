// The summoner boss's arena: the summoner's wall stands 80 px left of its mover for the
// protagonist's special-state steps, the protagonist is kept between the summoner and the right
// edge of the view, and the camera looks right of the creature's rest point, swaying while the
// creature lives.

#include "game/areas/extra/summoner_boss.h"
#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/object_types.h"

namespace summoner {

namespace {

namespace W = alt::ObstacleBox;

constexpr double kWallId = 66, kWallGroup = 1, kWallBehind = 80;
constexpr double kKeepRightOf = 32, kViewHalf = 640, kKeepLeftOfEdge = 32;
constexpr double kSwayTurn = 40, kSwayAhead = 200, kSwayReach = 64;

// The movement code works with the exact `x`; the box itself stands on the nearest whole pixel.
void keep_protagonist_at(FrameObject& box, double x) {
  value(box, alt::Mother::x) = x;
  box.set_x(round_half_up(x));
}

}  // namespace

void summoner_arena_bounds(GameFrame& f) {
  InstanceList& demos = f.instances(type_id::Demo);
  FrameObject* first = first_selected(demos);
  if (first == nullptr) return;
  int n = 0;
  for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& w) {
    if (value(w, W::wall_id) != kWallId || value(w, W::group_id) != kWallGroup) return;
    value(w, W::home_x) = partner(f, type_id::Demo, n++)->exact_x - kWallBehind;
  });
  for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& w) {
    if (value(w, W::wall_id) == kWallId && value(w, W::group_id) == kWallGroup) value(w, W::home_y) = 0;
  });
  FrameObject& box = *first_of(f, type_id::Mother);
  if (value(box, alt::Mother::x) < first->exact_x + kKeepRightOf) keep_protagonist_at(box, first->exact_x + kKeepRightOf);
  const double scroll_x = first_of(f, type_id::Scroll)->exact_x;
  if (value(box, alt::Mother::x) >= scroll_x + kViewHalf - kKeepLeftOfEdge) {
    keep_protagonist_at(box, scroll_x + kViewHalf - kKeepLeftOfEdge);
  }
}

void creature_camera_sway(GameFrame& f) {
  if (get(f, Key::rmake) > 0) add(f, Key::rscroll, kSwayTurn * dt());
  if (get(f, Key::rscroll) >= kFullTurn) add(f, Key::rscroll, -kFullTurn);
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  const double sway = fight_state(f) < static_cast<double>(FightState::defeated) ? kSwayReach * sin_deg(get(f, Key::rscroll)) : 0;
  value(scroll, alt::Scroll::slidex) = get(f, Key::rxbase) + kSwayAhead + sway;
  value(scroll, alt::Scroll::slidey) = global_number(f, global_value::view_height) / 2;
}

}  // namespace summoner
