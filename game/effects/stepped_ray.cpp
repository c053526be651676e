// The stepped ray: the sight probe that walks its steps and reports what it touched.
//
// Least body: it records its call in the least-body log and keeps the rays' lifecycle, so the
// rays that laser emitters fire every pass do not pile up: a ray is taken as walked on its first
// pass (without walking: it stops nowhere and touches nothing) and removed on its next. The walk
// and the hit rules come with the enemies' sight of this subsystem, which replaces this file.

#include "game/effects/kind_handlers.h"
#include "game/effects/least_body_calls.h"
#include "game/frames/event_kit.h"

void stepped_ray_group(GameFrame& f) {
  record_group_call(f, "stepped_ray_group", type_id::Effects);
  namespace E = alt::Effects;
  constexpr double kWalked = 1;
  for_each_where(f, type_id::Effects, SelectionStart::keep, [](FrameObject& o) { return value(o, E::variable6) >= kWalked; },
                 [](FrameObject& o) { o.destroy(); });
  for_each_where(f, type_id::Effects, SelectionStart::keep, [](FrameObject& o) { return value(o, E::variable6) <= kWalked; },
                 [](FrameObject& o) { value(o, E::variable6) = kWalked; });
}
