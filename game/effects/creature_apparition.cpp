// The creature apparition, which catches the protagonist.
//
// Least bodies: each records its call in the least-body log and does nothing else. The full
// behaviour comes with the boss-fight hazards of this subsystem, which replace this file.

#include "game/effects/kind_handlers.h"
#include "game/effects/least_body_calls.h"

void creature_effect_group(GameFrame& f, FrameObject& creature) {
  record_instance_call(f, "creature_effect_group", creature);
}
