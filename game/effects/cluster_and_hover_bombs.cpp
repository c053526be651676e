// The cluster bomb and its frown shots, and the hover bomb.
//
// Least bodies: each records its call in the least-body log and does nothing else. The full
// behaviour comes with the enemy projectiles of this subsystem, which replace this file.

#include "game/effects/kind_handlers.h"
#include "game/effects/least_body_calls.h"
#include "game/objects/object_types.h"

void frown_shot_effects_group(GameFrame& f) {
  record_group_call(f, "frown_shot_effects_group", type_id::Effects);
}
void hover_bomb_effect_group(GameFrame& f, FrameObject& bomb) {
  record_instance_call(f, "hover_bomb_effect_group", bomb);
}
void cluster_bomb_effect_group(GameFrame& f, FrameObject& bomb) {
  record_instance_call(f, "cluster_bomb_effect_group", bomb);
}
