// Trailing particles and the dream afterimages.
//
// Least bodies: each records its call in the least-body log and does nothing else. The full
// behaviour comes with the boss-fight hazards of this subsystem, which replace this file.

#include "game/effects/kind_handlers.h"
#include "game/effects/least_body_calls.h"
#include "game/objects/object_types.h"

void trailing_particle_effects_group(GameFrame& f) {
  record_group_call(f, "trailing_particle_effects_group", type_id::Effects);
}
void dream_afterimage_group(GameFrame& f, FrameObject& afterimage) {
  record_instance_call(f, "dream_afterimage_group", afterimage);
}
