#pragma once
// Area 2, the desert: its enemy kinds, bosses and scripted groups. The area dispatcher calls the
// section root below; its full behaviour comes with the area, which replaces the least body in
// place. Each boss has its own file (helicopter_boss.cpp, burrowing_boss.cpp) with its test beside
// it; the names below are the fights' own.

#include "game/objects/alterable_names.h"

class GameFrame;

// The section root, run by the area dispatcher on every pass on which the scene key
// "sh_wasteland" is 1 (an enemy of the section's kinds exists, or the location is the section's).
void run_section2_events(GameFrame& f);
// Whether the section's key "sh_wasteland" is 1, for the guards of its groups.
bool desert_section_on(GameFrame& f);

// --- the helicopter boss (helicopter_boss.cpp; group flag level_flag::helicopter_boss) ---

// The set-up the helicopter scenes call: the point keys, then the helicopter's pieces, its seat and,
// outside the area "desert", its pilot and the hit-box NPC (kind -89). Runs only under the
// section's guard (section_group_runs, game/world/world.h).
void section2_spawn_helicopter(GameFrame& f);
void init_helicopter_keys(GameFrame& f);
void build_helicopter(GameFrame& f);
void build_helicopter_point(GameFrame& f);

// --- the burrowing boss (burrowing_boss.cpp; group flag level_flag::burrowing_boss) ---

// The boss's resets, each under the section's guard: every BossPart point back to rest, the
// controllers' values 30 to 33 cleared, the first two parts turned back.
void section2_reset_points(GameFrame& f);
void section2_clear_boss_values(GameFrame& f);
void section2_turn_points(GameFrame& f);
void reset_all_boss_parts(GameFrame& f);
void clear_controller_values(GameFrame& f);
void reset_first_boss_parts(GameFrame& f);

// The helicopter's pieces are BossParts told apart by these values (the neutral names of the
// same slots are in alterable_names/bosses.h).
namespace alt::BossPart::Helicopter {
inline constexpr ValueSlot part_role = BossPart::part_id;  // -1 hidden part, 0 anchor part / kind -10 (fight part)
inline constexpr ValueSlot piece = BossPart::part_id;  // 0 body,1-6 cable,7-8 forearms,9-10 upper arms,11 rotor
inline constexpr ValueSlot placement_flag = BossPart::part_class;  // 1 cable piece; 2 not placed by point keys
inline constexpr ValueSlot tilt_angle = BossPart::value9;  // body tilt; angle term
inline constexpr ValueSlot angle = BossPart::value10;  // angle in degrees
inline constexpr ValueSlot angle_term = BossPart::value10;  // angle term / shake
inline constexpr ValueSlot angle_offset = BossPart::value11;  // angle offset
inline constexpr ValueSlot length_fraction = BossPart::value12;  // length or cable fraction
inline constexpr ValueSlot cable_length = BossPart::value13;  // cable length
inline constexpr ValueSlot bob_phase = BossPart::value14;  // body bob phase; forearm lead sign
inline constexpr StringSlot point_key = BossPart::point_name;  // point key name ("point", "armpoint1")
}  // namespace alt::BossPart::Helicopter
