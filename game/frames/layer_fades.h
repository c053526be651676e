#pragma once
// Two layers of the Level frame serve as full-screen fades. Layer 5 ("Subtractive") darkens the
// picture by subtraction while the story flag "subtractive" is above 0: event code writes a goal
// ("subtractive_goal", -1 for none) and a speed per second ("subtractive_speed", 0 jumps) and the
// subtractive group moves the strength there. Layer 4 ("Overlay") fades out while the protagonist
// stands in an overlay-free zone and back in elsewhere.

class GameFrame;

// Level group flag 30.
void subtractive_group(GameFrame& f);
void subtractive_step(GameFrame& f);
void subtractive_fade_down(GameFrame& f);
void subtractive_fade_up(GameFrame& f);

// Run by the gameplay list while pause_menu_code is 0.
void overlay_fade_group(GameFrame& f);
