#pragma once
// The death sequence and the play clock. When the protagonist's health (ViewAnchor value 10) runs
// out, the world freezes under a renewed hit-stop, the protagonist (or the active companion form)
// is shown hurt and fading on the HUD layer while the screen flashes black, white, black, and
// after 120 frame units of fade the game returns to the title frame with a restart request that
// carries the save slot. The play clock counts real seconds whatever the game speed.

class GameFrame;

// Level group flag 124.
void death_group(GameFrame& f);
// Level group flag 125.
void clock_group(GameFrame& f);

void death_cleanup(GameFrame& f);
void death_animation(GameFrame& f);
void death_menu_cleanup(GameFrame& f);
// On the selected overlay effects (kind 9999).
void death_flash(GameFrame& f);
void play_clock(GameFrame& f);
