// The hatching spawner, which turns into an enemy, and the removal switch.
//
// Least bodies: each records its call in the least-body log and does nothing else. The full
// behaviour comes with the marks, HUD flourishes and glows of this subsystem, which replace this
// file.

#include "game/effects/kind_handlers.h"
#include "game/effects/least_body_calls.h"
#include "game/objects/object_types.h"

void hatching_spawner_group(GameFrame& f, FrameObject& spawner) {
  record_instance_call(f, "hatching_spawner_group", spawner);
}
void removal_switch_group(GameFrame& f) { record_group_call(f, "removal_switch_group", type_id::Effects); }
