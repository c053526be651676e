// Least bodies of the elite soldier's shot and baton swing. Each comes with its own group, which
// replaces its body here in place; until then a soldier that reaches one of these states stands in
// it.

#include "game/areas/area05/tower_elite.h"

void elite_shoot(GameFrame&, FrameObject&, FrameObject&) {}
void elite_baton_attack(GameFrame&, FrameObject&, FrameObject&) {}
