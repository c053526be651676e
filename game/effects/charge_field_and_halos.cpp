// The charge field, which tops up the protagonist's charge, and the halos of dark rooms.
//
// Least bodies: each records its call in the least-body log and does nothing else. The full
// behaviour comes with the marks, HUD flourishes and glows of this subsystem, which replace this
// file.

#include "game/effects/kind_handlers.h"
#include "game/effects/least_body_calls.h"
#include "game/objects/object_types.h"

void charge_field_effects_group(GameFrame& f) {
  record_group_call(f, "charge_field_effects_group", type_id::Effects);
}
void add_charge_halo(GameFrame& f) { record_group_call(f, "add_charge_halo", type_id::Effects); }
void halo_effects_group(GameFrame& f) { record_group_call(f, "halo_effects_group", type_id::Effects); }
void keep_protagonist_halo(GameFrame& f) { record_group_call(f, "keep_protagonist_halo", type_id::Effects); }
