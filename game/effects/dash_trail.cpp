// The boss dash trail and its one-pass signals.
//
// Least bodies: each records its call in the least-body log and does nothing else. The full
// behaviour comes with the boss-fight hazards of this subsystem, which replace this file.

#include "game/effects/kind_handlers.h"
#include "game/effects/least_body_calls.h"
#include "game/objects/object_types.h"

void dash_trail_pieces_group(GameFrame& f) {
  record_group_call(f, "dash_trail_pieces_group", type_id::Effects);
}
void dash_trail_group(GameFrame& f) { record_group_call(f, "dash_trail_group", type_id::Effects); }
