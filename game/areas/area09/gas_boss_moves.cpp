// Least bodies: the gas boss's middle-floor state, his rolls and other states, his fading and transformation puffs, the poison
// gas, the bystanders and the defeat have no behaviour yet. The group and the behaviour's dispatch
// call them in their places; each is replaced here in place when it is built.

#include "game/areas/area09/gas_boss_internal.h"

namespace gas_boss {

void gas_boss_middle_floors(GameFrame&) {}
void gas_boss_grab_roll(GameFrame&) {}
void gas_boss_holding(GameFrame&) {}
void gas_boss_emp_roll(GameFrame&) {}
void gas_boss_druvix_roll(GameFrame&) {}
void gas_boss_visibility(GameFrame&) {}
void gas_boss_reposition(GameFrame&) {}
void gas_boss_knock_down_test(GameFrame&) {}
void gas_boss_knocked_down(GameFrame&) {}
void gas_boss_hand_bomb(GameFrame&, FrameObject&) {}
void gas_boss_emp_landing(GameFrame&) {}
void update_gas_boss_fading(GameFrame&) {}
void run_gas_boss_poison_gas(GameFrame&) {}
void update_bystander(GameFrame&, FrameObject&) {}
void update_bystander_body(GameFrame&, FrameObject&) {}
void run_gas_boss_defeat(GameFrame&) {}

}  // namespace gas_boss
