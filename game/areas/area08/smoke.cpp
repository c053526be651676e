// Least bodies: the smoke emitter and its burst have no behaviour yet. Their full behaviour comes
// with the city's rooms, which replace these bodies in place.

#include "game/areas/area08/smoke.h"

void smoke_emitter_events(GameFrame&, const FrameObject&, double) {}
void smoke_burst(GameFrame&, const FrameObject&) {}
