#pragma once
// The boss health bar: the HUD pieces a boss fight puts on screen. The HUD's boss-bar group reads
// the pieces and the "bossbar" scene keys; this only builds them, once per fight.

class FrameObject;
class GameFrame;

// The bar's fill piece (it holds the health the bar shows) while a bar is up, or null.
FrameObject* boss_bar_fill(GameFrame& f);
inline bool boss_bar_shown(GameFrame& f) { return boss_bar_fill(f) != nullptr; }
// Whether a HUD piece is one of the bar's trail, fill, tip and frame (kinds 7 to 10): the pieces a
// fight feeds its boss's health to, looks for to tell the bar is up, and clears with its bar (the
// back, kind 11, goes with them in the bar's own group).
bool is_boss_bar_piece(const FrameObject& piece);

// show_boss_health_bar (function group, declared in function_groups.h): P1 how many extra
// segment markers to show (0..3), P2 the bar's maximum. A call while a bar exists changes nothing.
void show_boss_health_bar_body(GameFrame& f);
void show_boss_health_bar_parts(GameFrame& f);
void show_boss_segment_markers(GameFrame& f);
