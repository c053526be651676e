// Pulsing glows, prop glows, exhaust bursts, link indicators, red-eye glows and blinkers.
//
// Least bodies: each records its call in the least-body log and does nothing else. The full
// behaviour comes with the marks, HUD flourishes and glows of this subsystem, which replace this
// file.

#include "game/effects/kind_handlers.h"
#include "game/effects/least_body_calls.h"
#include "game/objects/object_types.h"

void pulse_fade_effects_group(GameFrame& f) {
  record_group_call(f, "pulse_fade_effects_group", type_id::Effects);
}
void add_prop_glows(GameFrame& f) { record_group_call(f, "add_prop_glows", type_id::Effects); }
void exhaust_effects_group(GameFrame& f) { record_group_call(f, "exhaust_effects_group", type_id::Effects); }
void link_indicator_effect_group(GameFrame& f, FrameObject& indicator) {
  record_instance_call(f, "link_indicator_effect_group", indicator);
}
void red_eye_glow_a(GameFrame& f) { record_group_call(f, "red_eye_glow_a", type_id::Effects); }
void red_eye_glow_b(GameFrame& f) { record_group_call(f, "red_eye_glow_b", type_id::Effects); }
void blink_fade_effects_group(GameFrame& f) {
  record_group_call(f, "blink_fade_effects_group", type_id::Effects);
}
