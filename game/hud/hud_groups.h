#pragma once
// The HUD group's sub-groups, each in the file of its feature. Internal to game/hud. A sub-group
// given a list acts on the HudPieces the HUD group left selected in it.

class GameFrame;
class InstanceList;

// Cutscene bars and the text stop (cutscene_bars_and_skip.cpp).
void create_letterbox_bars(GameFrame& f);
void update_letterbox_bars(GameFrame& f, InstanceList& bars);
void run_text_stop_group(GameFrame& f);

// The top-left HUD (top_left_hud.cpp): health bar with its damage trail and tip, the HUD body's
// hop, key icons, shake and gun icon.
void create_top_left_hud(GameFrame& f);
void create_key_icons(GameFrame& f);
void run_top_left_hud_group(GameFrame& f);
// Values 13 below 0 become 0 on the selected pieces.
void clamp_trail_delay(InstanceList& pieces);

// Health stack slots (stack_slots.cpp).
void run_stack_slots_group(GameFrame& f);

// Party faces (party_faces.cpp): the HUD group's steps 12 to 20.
void run_party_faces(GameFrame& f);

// Notice bar and area-name banner (notice_bar_and_area_banner.cpp): steps 21 to 25.
void run_notice_bar_and_area_banner(GameFrame& f);

// Checkpoint and kill-rate notices (checkpoint_and_kill_rate.cpp): steps 26 to 28.
void run_checkpoint_and_kill_rate(GameFrame& f);

// Partner pointer, its arrow and the character markers (partner_pointer.cpp): steps 31 to 34.
void run_partner_pointer_steps(GameFrame& f);

// The moon timer (moon_timer.cpp).
void run_moon_timer(GameFrame& f);

// Overhead gauges, air meter and detector marker (overhead_gauges.cpp): steps 37 to 41.
void run_overhead_gauge_steps(GameFrame& f);
