#include "game/areas/extra/extra.h"

#include "game/frames/event_kit.h"

// Least bodies: the full behaviour comes with the extra section, which replaces these in place.

void drop_quads_body(GameFrame& f) { global_number(f, global_value::scratch_counter) = 1; }

void show_speech_bubble(GameFrame&) {}
