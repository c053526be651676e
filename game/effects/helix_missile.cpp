// The helix missile: a missile on a corkscrew path with a trail.
//
// Least bodies: each records its call in the least-body log and does nothing else. The full
// behaviour comes with the enemy projectiles of this subsystem, which replace this file.

#include "game/effects/kind_handlers.h"
#include "game/effects/least_body_calls.h"
#include "game/objects/object_types.h"

void helix_missile_effects_group(GameFrame& f) {
  record_group_call(f, "helix_missile_effects_group", type_id::Effects);
}
