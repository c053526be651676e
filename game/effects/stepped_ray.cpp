// The stepped ray: the sight probe that walks its steps and reports what it touched.
//
// Least bodies: each records its call in the least-body log and does nothing else. The full
// behaviour comes with the enemies' sight of this subsystem, which replace this file.

#include "game/effects/kind_handlers.h"
#include "game/effects/least_body_calls.h"
#include "game/objects/object_types.h"

void stepped_ray_group(GameFrame& f) { record_group_call(f, "stepped_ray_group", type_id::Effects); }
