#pragma once
// Area 10, the final battle and the dream sequence: its enemy kinds, bosses and scripted groups.
// The area dispatcher calls the section root below; its full behaviour comes with the area, which
// replaces the least body in place.

#include "game/objects/alterable_names/bosses.h"

class GameFrame;

// The room events of the area key "midway", run by the room-event dispatcher on every pass.
void run_section10_station_room_events(GameFrame& f);
// The room events of the area key "descent", run by the room-event dispatcher on every pass.
void run_section10_descent_room_events(GameFrame& f);

// The section root, run by the area dispatcher on every pass on which the scene key
// "sh_finale" is 1 (an enemy of the section's kinds exists, or the location is the section's).
void run_section10_events(GameFrame& f);
// Whether the section's key "sh_finale" is 1, for the guards of its groups.
bool finale_section_on(GameFrame& f);

// --- the final boss (final_boss.cpp; group flag level_flag::final_boss) ---

// Under the section's guard: the boss's pose and parts back to the start of an animation state.
void section10_animate_boss_parts(GameFrame& f);
void reset_final_boss_pose(GameFrame& f);

// The final boss's parts and follow points are BossParts told apart by these values (the neutral
// names of the same slots are in alterable_names/bosses.h).
namespace alt::BossPart::FinalBoss {
// 1 = move this follow point now (consumed by update_part_points)
inline constexpr ValueSlot move_request = BossPart::part_id;
// 1 = hand parts; 1 arm root (hand part), 2 lower arm segment, 3 upper arm segment
inline constexpr ValueSlot role = BossPart::part_class;
inline constexpr ValueSlot point_x = BossPart::point_x;  // exact x of the follow point; current eased point position x
inline constexpr ValueSlot point_y = BossPart::point_y;  // exact y of the follow point; current eased point position y
// x offset added to the target; x offset added to the point's place on its parent
inline constexpr ValueSlot offset_x = BossPart::offset_x;
// y offset added to the target; y offset added to the point's place on its parent
inline constexpr ValueSlot offset_y = BossPart::offset_y;
inline constexpr ValueSlot target_x = BossPart::target_x;  // target x; target position x
inline constexpr ValueSlot target_y = BossPart::target_y;  // target y; target position y
// extra direction added to value 17 (final boss hands; 0 in the rise)
inline constexpr ValueSlot extra_direction = BossPart::value9;
// added to value 11 for the target angle; angle offset added to parent's angle for own angle
inline constexpr ValueSlot angle_term_a = BossPart::value10;
// own angle in the target angle; angle offset added to parent's angle (22 = head tilt in last
// phase);
inline constexpr ValueSlot angle_term_b = BossPart::value11;
// extra distance added to value 15 (final boss hands; 0 in the rise)
inline constexpr ValueSlot extra_distance = BossPart::value12;
// body-part kind 1 to 18; part kind 1..18 (rise: part index 1..6); follow-point id
inline constexpr ValueSlot kind = BossPart::value14;
inline constexpr ValueSlot distance = BossPart::value15;  // added to value 12; distance from the parent
inline constexpr ValueSlot angle_offset = BossPart::value16;  // display-angle offset, decays toward 0 at 50 per second
// angle around the parent; direction from parent in degrees, added to parent's angle
inline constexpr ValueSlot direction = BossPart::value17;
// hand parts: := 10 at animation-state end; kind of the part this one follows
inline constexpr ValueSlot parent_kind = BossPart::value18;
// easing rate toward target (0 = jump); easing rate of position; 0 = jump
inline constexpr ValueSlot move_rate = BossPart::value20;
inline constexpr ValueSlot turn_rate = BossPart::value21;  // turn rate (0 = jump); easing rate of angle; 0 = set at once
inline constexpr ValueSlot base_angle = BossPart::value22;  // target (base) angle; base (target) angle
// kind 18: := 0 at animation-state end; arm segment: fraction of arm section; anchor (kind 18): x
// offs
inline constexpr ValueSlot section_fraction = BossPart::value23;
// kind 18 / hands: := 0; used in hand y formula; 1 right, -1 left; anchor (kind 18): y offset from
// "wb
inline constexpr ValueSlot side = BossPart::value24;
// trail timer (kinds 13 and 15); trail timer of kinds 13 and 15, 1/60 s
inline constexpr ValueSlot trail_timer = BossPart::value25;
}  // namespace alt::BossPart::FinalBoss
