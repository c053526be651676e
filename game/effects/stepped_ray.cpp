// The stepped ray (kind 21): an instant shot that walks from where it was made, in fixed steps
// along its direction, within one pass. At every step it tests what it touches and it stops at the
// first wall. It reports whether it hit its target (the protagonist, a marked HUD piece or an
// enemy other than its shooter), whether it touched the protagonist at all, and whether it
// stopped; the enemies' sight probes and the laser emitters read those results. A ray lives for
// one walk: the pass after it has walked, it is destroyed.

#include <cstdint>

#include "game/effects/kind_handlers.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/objects/kinds.h"
#include "game/objects/object_types.h"
#include "game/world/enemies.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace alt::Effects::SteppedRay;

// A ray made without a step length walks 16 pixels a step.
constexpr double kDefaultStepLength = 16;
// Walk states (0 is new): walked, stopped (by a wall, or the last step passed without a hit).
constexpr double kWalked = 1;
constexpr double kStopped = 2;
// Targets: the protagonist, a HUD piece marked for sight, or none; a positive target is any NPC
// other than the shooter, and the number itself is the hit's payload.
constexpr double kTargetPlayer = -1;
constexpr double kTargetMarker = -hud_piece_kind::sight_marker;
// Contact reporting: asked for, then seen.
constexpr double kReportContact = 1;
constexpr double kContactSeen = 2;

bool player_has_dodge_ability(GameFrame& f) {
  Hashtable* story = f.story_flags();
  return story != nullptr && story->has_cached(HT_SLOT(), "active_ability10");
}

// With the dodge ability, a dodgeable ray hits only when it travels against the protagonist's
// facing (it meets the protagonist head on).
void ray_hits_player(GameFrame& f, FrameObject& ray) {
  const bool dodging = player_has_dodge_ability(f);
  const double facing = value(*first_of(f, type_id::Mother), alt::Mother::direction);
  if (!dodging || value(ray, dodgeable) != 0 || value(ray, horizontal_sign) == -facing) {
    value(ray, result) = value(ray, target);
  }
}

bool touches_marked_piece(GameFrame& f, const FrameObject& ray) {
  bool touched = false;
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& piece) {
    if (!touched && value(piece, alt::HudPiece::kind) == hud_piece_kind::sight_marker && ray.overlaps(piece)) {
      touched = true;
    }
  });
  return touched;
}

// One of the touched enemies other than the shooter is chosen (one draw, however many there are).
void ray_hits_npc(GameFrame& f, FrameObject& ray) {
  SelectionGuard guard(f, type_id::NPC, SelectionStart::select_all);
  InstanceList& npcs = f.instances(type_id::NPC);
  const double own = value(ray, shooter);
  const int touched =
      keep_selected(npcs, [&](FrameObject& n) { return ray.overlaps(n) && value(n, alt::NPC::id) != own; });
  if (touched == 0) return;
  select_random_one(npcs);
  value(ray, result) = value(ray, target);
}

// The tests of one step; false ends the walk.
bool test_ray_contacts(GameFrame& f, FrameObject& ray, int32_t index, int32_t end) {
  const FrameObject& player = *first_of(f, type_id::Mother);
  const double aim = value(ray, target);
  if (aim == kTargetPlayer && ray.overlaps(player)) ray_hits_player(f, ray);
  if (value(ray, player_contact) == kReportContact && ray.overlaps(player)) value(ray, player_contact) = kContactSeen;
  if (aim == kTargetMarker && touches_marked_piece(f, ray)) value(ray, result) = aim;
  if (aim > 0) ray_hits_npc(f, ray);
  if (index == end && value(ray, result) != value(ray, target)) value(ray, walk) = kStopped;
  if (overlaps_wall(f, ray)) {
    value(ray, walk) = kStopped;
    return false;
  }
  return true;
}

void step_ray(GameFrame& f, FrameObject& ray) {
  const int32_t end = trunc_i32(value(ray, last_step));
  for (int32_t index = 0; index <= end; ++index) {
    const double length = value(ray, step_length);
    const double heading = value(ray, direction);
    value(ray, horizontal_sign) = sign(length * cos_deg(heading));
    ray.set_position(ray.exact_x + length * cos_deg(heading), ray.exact_y + length * sin_deg(heading));
    if (!test_ray_contacts(f, ray, index, end)) return;
  }
}

}  // namespace

void stepped_ray_group(GameFrame& f) {
  InstanceList& rays = f.instances(type_id::Effects);
  for_each_selected(rays, [](FrameObject& ray) {
    if (value(ray, step_length) == 0) value(ray, step_length) = kDefaultStepLength;
  });
  // A ray that has walked goes, but its removal waits for the next step: a ray whose walk ended
  // on its target (no wall met) walks once more from where it stopped before it is gone.
  for_each_selected(rays, [](FrameObject& ray) {
    if (value(ray, walk) >= kWalked) ray.destroy();
  });
  for_each_selected(rays, [&](FrameObject& ray) {
    if (value(ray, walk) > kWalked) return;
    value(ray, walk) = kWalked;
    step_ray(f, ray);
  });
}
