// The falling bomb: a bomb dropped from above that trails smoke and bursts on the ground.
//
// Least bodies: each records its call in the least-body log and does nothing else. The full
// behaviour comes with the enemy projectiles of this subsystem, which replace this file.

#include "game/effects/kind_handlers.h"
#include "game/effects/least_body_calls.h"
#include "game/objects/object_types.h"

void falling_bomb_group(GameFrame& f) { record_group_call(f, "falling_bomb_group", type_id::Effects); }
