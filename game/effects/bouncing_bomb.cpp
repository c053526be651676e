// The bouncing bomb: a bomb that bounces off walls and floors until its fuse ends.
//
// Least bodies: each records its call in the least-body log and does nothing else. The full
// behaviour comes with the enemy projectiles of this subsystem, which replace this file.

#include "game/effects/kind_handlers.h"
#include "game/effects/least_body_calls.h"

void bouncing_bomb_effect_group(GameFrame& f, FrameObject& bomb) {
  record_instance_call(f, "bouncing_bomb_effect_group", bomb);
}
