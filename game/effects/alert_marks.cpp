// Alert marks over characters and the marks that follow an NPC.
//
// Least bodies: each records its call in the least-body log and does nothing else. The full
// behaviour comes with the marks, HUD flourishes and glows of this subsystem, which replace this
// file.

#include "game/effects/kind_handlers.h"
#include "game/effects/least_body_calls.h"
#include "game/objects/object_types.h"

void alert_mark_group(GameFrame& f) { record_group_call(f, "alert_mark_group", type_id::Effects); }
void follow_npc_mark_group(GameFrame& f, FrameObject& mark) {
  record_instance_call(f, "follow_npc_mark_group", mark);
}
void pulsing_npc_mark_group(GameFrame& f) {
  record_group_call(f, "pulsing_npc_mark_group", type_id::Effects);
}
