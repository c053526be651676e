#include "game/hud/hud.h"

// Least body: no HUD and no menus, so nothing is ever opened that would need closing. The full
// behaviour comes with the HUD subsystem.
void run_interface_group(GameFrame&) {}
