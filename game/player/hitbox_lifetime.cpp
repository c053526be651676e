// The lifetime of hit boxes.
//
// Least body: every hit box (a Randoms of kind 0) ages by 60 a second and goes once its "value1"
// reaches 1, so one made with the kind's start value lives one pass (the enemy projectiles drop a
// fresh one every pass and would otherwise pile them up). The tethers of the protagonist's shots
// and the kind-2 Randoms come with the protagonist subsystem, which replaces this file.

#include "game/frames/event_kit.h"
#include "game/player/player.h"

void run_hitbox_lifetime_group(GameFrame& f) {
  namespace R = alt::Randoms;
  constexpr double kAged = 1;
  for_each_where(f, type_id::Randoms, SelectionStart::keep,
                 [](FrameObject& o) { return value(o, R::type) == random_type::hitbox; },
                 [](FrameObject& o) { value(o, R::value1) += frame_units(); });
  for_each_where(f, type_id::Randoms, SelectionStart::keep,
                 [](FrameObject& o) { return value(o, R::type) == random_type::hitbox && value(o, R::value1) >= kAged; },
                 [](FrameObject& o) { o.destroy(); });
}
