// The thrown knife: a spinning knife that hurts and can be struck back.
//
// Least bodies: each records its call in the least-body log and does nothing else. The full
// behaviour comes with the enemy projectiles of this subsystem, which replace this file.

#include "game/effects/kind_handlers.h"
#include "game/effects/least_body_calls.h"

void knife_effect_group(GameFrame& f, FrameObject& knife) {
  record_instance_call(f, "knife_effect_group", knife);
}
