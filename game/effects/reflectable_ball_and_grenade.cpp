// The reflectable energy ball and the grenade.
//
// Least bodies: each records its call in the least-body log and does nothing else. The full
// behaviour comes with the enemy projectiles of this subsystem, which replace this file.

#include "game/effects/kind_handlers.h"
#include "game/effects/least_body_calls.h"

void energy_ball_effect_group(GameFrame& f, FrameObject& ball) {
  record_instance_call(f, "energy_ball_effect_group", ball);
}
void grenade_effect_group(GameFrame& f, FrameObject& grenade) {
  record_instance_call(f, "grenade_effect_group", grenade);
}
