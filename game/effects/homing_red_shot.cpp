// The homing red shot: a shot that arcs, then turns towards the protagonist.
//
// Least bodies: each records its call in the least-body log and does nothing else. The full
// behaviour comes with the enemy projectiles of this subsystem, which replace this file.

#include "game/effects/kind_handlers.h"
#include "game/effects/least_body_calls.h"

void redshot_effect_group(GameFrame& f, FrameObject& shot) {
  record_instance_call(f, "redshot_effect_group", shot);
}
