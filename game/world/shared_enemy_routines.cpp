// Routines the common enemy code shares with the projectiles. Only the parry reflection that the
// projectiles call is here yet; the rest comes with the area dispatcher.

#include "game/frames/event_kit.h"
#include "game/frames/function_groups.h"
#include "game/world/world.h"

namespace {
// A sent-back projectile flies off at this speed, without braking.
constexpr double kReflectedSpeed = 1000;
constexpr double kTurnedBack = 180;
}  // namespace

void reflect_on_parry(GameFrame& f, FrameObject& projectile) {
  SelectionGuard guard(f, type_id::Randoms, SelectionStart::keep);
  InstanceList& randoms = f.instances(type_id::Randoms);
  const int wrenches = keep_selected(randoms, [](FrameObject* r) {
    const double weapon = value(*r, alt::Randoms::value6);
    return value(*r, alt::Randoms::type) == random_type::hitbox && weapon >= attack_kind::wrench_spin &&
           weapon <= attack_kind::wrench_swing;
  });
  if (wrenches == 0) return;
  parry_call(f, projectile.exact_x, projectile.exact_y, {type_id::Effects, type_id::Randoms});
  namespace E = alt::Effects;
  value(projectile, E::variable6) = 1;
  value(projectile, E::movespeed) = kReflectedSpeed;
  value(projectile, E::slowdown) = 0;
  value(projectile, E::movedir) += kTurnedBack;
}
