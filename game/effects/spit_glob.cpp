// The spit glob: a lobbed glob that splats on walls and on the protagonist.
//
// Least bodies: each records its call in the least-body log and does nothing else. The full
// behaviour comes with the enemy projectiles of this subsystem, which replace this file.

#include "game/effects/kind_handlers.h"
#include "game/effects/least_body_calls.h"

void spit_glob_group(GameFrame& f, FrameObject& glob) { record_instance_call(f, "spit_glob_group", glob); }
