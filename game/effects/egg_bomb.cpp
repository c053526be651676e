// The hatching egg bomb.
//
// Least bodies: each records its call in the least-body log and does nothing else. The full
// behaviour comes with the boss-fight hazards of this subsystem, which replace this file.

#include "game/effects/kind_handlers.h"
#include "game/effects/least_body_calls.h"

void egg_bomb_effect_group(GameFrame& f, FrameObject& egg) {
  record_instance_call(f, "egg_bomb_effect_group", egg);
}
