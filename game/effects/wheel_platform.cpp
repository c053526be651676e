// Wheel platforms: the cars of a wheel gadget, which carry the protagonist.
//
// Least bodies: each records its call in the least-body log and does nothing else. The full
// behaviour comes with the marks, HUD flourishes and glows of this subsystem, which replace this
// file.

#include "game/effects/kind_handlers.h"
#include "game/effects/least_body_calls.h"
#include "game/objects/object_types.h"

void wheel_platform_group(GameFrame& f) { record_group_call(f, "wheel_platform_group", type_id::Effects); }
