#pragma once
// The HUD and the interface group of the Level frame, which runs the dialogue box and opens and
// closes the in-game menus (their pages, items, tools, upgrades, key items, map, save and yes/no,
// live in game/menus). The Level core calls the group below; its full behaviour comes with the
// HUD subsystem, which replaces the least body in place.

class GameFrame;

// The HUD and interface group, run by the gameplay group list unless the scene has the key
// "anusanusanus". Closing a menu and ending a room transition set the world flag (Level group
// flag 6) again; the pause code relies on that.
void run_interface_group(GameFrame& f);

// Whether the HUD group's flag is set. The Level start sets it and nothing clears it; scenes and
// cutscenes ask it before they show the skip prompt.
bool hud_flag_on(GameFrame& f);
