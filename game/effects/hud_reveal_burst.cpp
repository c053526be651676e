// The HUD reveal burst: a HUD piece of kind 51 that bursts open with debris and sparkles.
//
// Least bodies: each records its call in the least-body log and does nothing else. The full
// behaviour comes with the marks, HUD flourishes and glows of this subsystem, which replace this
// file.

#include "game/effects/kind_handlers.h"
#include "game/effects/least_body_calls.h"

void reveal_burst_group(GameFrame& f, FrameObject& piece) {
  record_instance_call(f, "reveal_burst_group", piece);
}
