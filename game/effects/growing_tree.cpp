// The growing tree, its pieces and the swaying trunks.
//
// Least bodies: each records its call in the least-body log and does nothing else. The full
// behaviour comes with the boss-fight hazards of this subsystem, which replace this file.

#include "game/effects/kind_handlers.h"
#include "game/effects/least_body_calls.h"
#include "game/objects/object_types.h"

void growing_tree_effect_group(GameFrame& f, FrameObject& base) {
  record_instance_call(f, "growing_tree_effect_group", base);
}
void swaying_trunk_group(GameFrame& f) { record_group_call(f, "swaying_trunk_group", type_id::Gadget); }
void tree_piece_effect_group(GameFrame& f, FrameObject& piece) {
  record_instance_call(f, "tree_piece_effect_group", piece);
}
