// The rocket: a boxed shot that pushes out of walls, bursts and can be struck back.
//
// Least bodies: each records its call in the least-body log and does nothing else. The full
// behaviour comes with the enemy projectiles of this subsystem, which replace this file.

#include "game/effects/kind_handlers.h"
#include "game/effects/least_body_calls.h"

void rocket_effect_group(GameFrame& f, FrameObject& rocket) {
  record_instance_call(f, "rocket_effect_group", rocket);
}
