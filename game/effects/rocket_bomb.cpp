// The rocket bomb: a rocket that flies until it meets a wall or the protagonist and bursts.
//
// Least bodies: each records its call in the least-body log and does nothing else. The full
// behaviour comes with the enemy projectiles of this subsystem, which replace this file.

#include "game/effects/kind_handlers.h"
#include "game/effects/least_body_calls.h"
#include "game/objects/object_types.h"

void rocket_bomb_group(GameFrame& f) { record_group_call(f, "rocket_bomb_group", type_id::Effects); }
