// The energy burst and the fluttering particles.
//
// Least bodies: each records its call in the least-body log and does nothing else. The full
// behaviour comes with the marks, HUD flourishes and glows of this subsystem, which replace this
// file.

#include "game/effects/kind_handlers.h"
#include "game/effects/least_body_calls.h"
#include "game/objects/object_types.h"

void energy_burst_effects_group(GameFrame& f) {
  record_group_call(f, "energy_burst_effects_group", type_id::Effects);
}
void flutter_effects_group(GameFrame& f) { record_group_call(f, "flutter_effects_group", type_id::Effects); }
