// Fireflies, mote chains and the particles that reverse on the polarity switch.
//
// Least bodies: each records its call in the least-body log and does nothing else. The full
// behaviour comes with the marks, HUD flourishes and glows of this subsystem, which replace this
// file.

#include "game/effects/kind_handlers.h"
#include "game/effects/least_body_calls.h"
#include "game/objects/object_types.h"

void firefly_effect_group(GameFrame& f) { record_group_call(f, "firefly_effect_group", type_id::Effects); }
void switching_particle_group(GameFrame& f) {
  record_group_call(f, "switching_particle_group", type_id::Effects);
}
void mote_chain_group(GameFrame& f) { record_group_call(f, "mote_chain_group", type_id::Effects); }
