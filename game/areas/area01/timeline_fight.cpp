#include "game/areas/area01/area01.h"

// Least body: the section root runs it behind its byte; the full behaviour comes with the fight.
void timeline_fight_events(GameFrame&) {}
