/*
 * Reads the HUD group's byte from the frame's shared HudState; any non-zero value counts as on.
 */
#include "game/kit/game_frame.h"
#include "game/hud/hud.h"

bool hud_flag_on(GameFrame& f) { return f.state<HudState>().hud_flag != 0; }
