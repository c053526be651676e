#pragma once
// The boss health bar: the HUD pieces a boss fight puts on screen. The HUD's boss-bar group reads
// the pieces and the "bossbar" scene keys; this only builds them, once per fight.

class FrameObject;
class GameFrame;

// The bar's fill piece (it holds the health the bar shows) while a bar is up, or null.
FrameObject* boss_bar_fill(GameFrame& f);
inline bool boss_bar_shown(GameFrame& f) { return boss_bar_fill(f) != nullptr; }

// show_boss_health_bar (function group, declared in function_groups.h): P1 how many extra
// segment markers to show (0..3), P2 the bar's maximum. A call while a bar exists changes nothing.
void show_boss_health_bar_body(GameFrame& f);
void show_boss_health_bar_parts(GameFrame& f);
void show_boss_segment_markers(GameFrame& f);
