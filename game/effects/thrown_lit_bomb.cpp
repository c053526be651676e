// The thrown lit bomb, which the wrench sends back, and its deflect flash.
//
// Least bodies: each records its call in the least-body log and does nothing else. The full
// behaviour comes with the enemy projectiles of this subsystem, which replace this file.

#include "game/effects/kind_handlers.h"
#include "game/effects/least_body_calls.h"
#include "game/objects/object_types.h"

void thrown_bomb_group(GameFrame& f) { record_group_call(f, "thrown_bomb_group", type_id::Effects); }
void deflect_flash_group(GameFrame& f, FrameObject& flash) {
  record_instance_call(f, "deflect_flash_group", flash);
}
