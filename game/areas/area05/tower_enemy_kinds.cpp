// Least bodies of the elite soldier's block and counter-slide, its shot and baton swing and its
// shield. Each comes with its own group, which replaces its body here in place; until then a
// soldier that reaches one of these states stands in it.

#include "game/areas/area05/tower_elite.h"

void elite_block_check(GameFrame&, FrameObject&, FrameObject&) {}
void elite_shoot(GameFrame&, FrameObject&, FrameObject&) {}
void elite_baton_attack(GameFrame&, FrameObject&, FrameObject&) {}
void elite_slide(GameFrame&, FrameObject&, FrameObject&) {}
void elite_follow_shields(GameFrame&, FrameObject&) {}
