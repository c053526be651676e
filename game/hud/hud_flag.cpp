#include "game/hud/hud.h"

// Least body: the HUD group's flag is set from the Level start on and nothing clears it. The full
// behaviour (the flag among the HUD's own state) comes with the HUD subsystem.
bool hud_flag_on(GameFrame&) { return true; }
