// Laser emitters: HUD pieces of kind 50 that sweep a beam which hurts.
//
// Least bodies: each records its call in the least-body log and does nothing else. The full
// behaviour comes with the enemy projectiles of this subsystem, which replace this file.

#include "game/effects/kind_handlers.h"
#include "game/effects/least_body_calls.h"
#include "game/objects/object_types.h"

void laser_emitter_group(GameFrame& f) { record_group_call(f, "laser_emitter_group", type_id::HudPiece); }
