// Least bodies: the boss room's scene triggers, the machine's fall scene, its pilot box and its
// drums and flash tiles have no events yet; they come with the fight's shocks and defeat, which
// replace these bodies in place.

#include "game/areas/area03/area03.h"

void room29_scene_triggers(GameFrame&) {}
void machine_fall_scene_events(GameFrame&) {}
void pilot_box_events(GameFrame&) {}
void drum_and_tile_events(GameFrame&) {}
