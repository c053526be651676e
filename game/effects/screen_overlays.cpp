// Screen overlays, HUD blinkers and spinners and the speech-bubble pointer.
//
// Least bodies: each records its call in the least-body log and does nothing else. The full
// behaviour comes with the marks, HUD flourishes and glows of this subsystem, which replace this
// file.

#include "game/effects/kind_handlers.h"
#include "game/effects/least_body_calls.h"
#include "game/objects/object_types.h"

void blinker_effect_group(GameFrame& f) { record_group_call(f, "blinker_effect_group", type_id::Effects); }
void screen_fade_overlay_group(GameFrame& f) {
  record_group_call(f, "screen_fade_overlay_group", type_id::Effects);
}
void bubble_pointer_group(GameFrame& f) { record_group_call(f, "bubble_pointer_group", type_id::Effects); }
void hud_blinker_group(GameFrame& f) { record_group_call(f, "hud_blinker_group", type_id::Effects); }
void hud_spinner_group(GameFrame& f) { record_group_call(f, "hud_spinner_group", type_id::Effects); }
