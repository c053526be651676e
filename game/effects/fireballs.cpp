// Falling fireballs, ground flames and blue fireballs.
//
// Least bodies: each records its call in the least-body log and does nothing else. The full
// behaviour comes with the boss-fight hazards of this subsystem, which replace this file.

#include "game/effects/kind_handlers.h"
#include "game/effects/least_body_calls.h"

void fireball_effect_group(GameFrame& f, FrameObject& fireball) {
  record_instance_call(f, "fireball_effect_group", fireball);
}
void ground_flame_effect_group(GameFrame& f, FrameObject& flame) {
  record_instance_call(f, "ground_flame_effect_group", flame);
}
void blue_fireball_effect_group(GameFrame& f, FrameObject& fireball) {
  record_instance_call(f, "blue_fireball_effect_group", fireball);
}
