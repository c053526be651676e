// The light pillar.
//
// Least bodies: each records its call in the least-body log and does nothing else. The full
// behaviour comes with the boss-fight hazards of this subsystem, which replace this file.

#include "game/effects/kind_handlers.h"
#include "game/effects/least_body_calls.h"

void light_pillar_effect_group(GameFrame& f, FrameObject& pillar) {
  record_instance_call(f, "light_pillar_effect_group", pillar);
}
