// Lightning strikes, shock waves, puff emitters and gadget-borne hazards.
//
// Least bodies: each records its call in the least-body log and does nothing else. The full
// behaviour comes with the boss-fight hazards of this subsystem, which replace this file.

#include "game/effects/kind_handlers.h"
#include "game/effects/least_body_calls.h"
#include "game/objects/object_types.h"

void puff_emitter_effect_group(GameFrame& f, FrameObject& emitter) {
  record_instance_call(f, "puff_emitter_effect_group", emitter);
}
void shock_wave_effect_group(GameFrame& f, FrameObject& wave) {
  record_instance_call(f, "shock_wave_effect_group", wave);
}
void gadget_hazard_effect_group(GameFrame& f, FrameObject& hazard) {
  record_instance_call(f, "gadget_hazard_effect_group", hazard);
}
void lightning_effects_group(GameFrame& f) {
  record_group_call(f, "lightning_effects_group", type_id::Effects);
}
