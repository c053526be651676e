// The sword ally: its attack and block when it is played.
//
// Least body: nothing happens yet. The full behaviour comes with that part of the protagonist,
// which replaces this file.

#include "game/player/player.h"

void run_sword_group(GameFrame&) {}
void run_sword_attack_hits(GameFrame&) {}
void run_sword_block_hits(GameFrame&) {}
