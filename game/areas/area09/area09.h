#pragma once
// Area 9, the second fortress: its enemy kinds, bosses and scripted groups. The area dispatcher
// calls the section root below; its full behaviour comes with the area, which replaces the least
// body in place.

#include "game/objects/alterable_names/bosses.h"

class GameFrame;

// The room events of the area key "veldraneb", run by the room-event dispatcher on every pass.
void run_section9_room_events(GameFrame& f);

// The section root, run by the area dispatcher on every pass on which the scene key
// "sh_veldraneb" is 1 (an enemy of the section's kinds exists, or the location is the section's).
void run_section9_events(GameFrame& f);

// The area-nine beast.
namespace alt::BossPart::Beast {
inline constexpr ValueSlot update_mark = BossPart::part_id;  // 1 = let the point update move this part
inline constexpr ValueSlot kind = BossPart::part_class;  // 1 hung on 13, 2 hand+arm, 4 pair 11/13, 0 others
inline constexpr ValueSlot pos_x = BossPart::point_x;  // current point x
inline constexpr ValueSlot pos_y = BossPart::point_y;  // current point y
inline constexpr ValueSlot offset_x = BossPart::offset_x;  // x added to attach position; detached: vx
inline constexpr ValueSlot offset_y = BossPart::offset_y;  // y added to attach position; detached: vy
inline constexpr ValueSlot target_x = BossPart::target_x;  // target x
inline constexpr ValueSlot target_y = BossPart::target_y;  // target y
inline constexpr ValueSlot attach_angle_add = BossPart::value9;  // angle added to the attach angle
inline constexpr ValueSlot angle_offset = BossPart::value10;  // angle offset (target = parent + 10 + 11)
inline constexpr ValueSlot angle_offset2 = BossPart::value11;  // second angle offset / extra angle
inline constexpr ValueSlot radius_add = BossPart::value12;  // distance added to attach radius
inline constexpr ValueSlot part_id = BossPart::value14;  // part id 1..15 (= frame shown)
inline constexpr ValueSlot attach_radius = BossPart::value15;  // distance from parent
inline constexpr ValueSlot twitch = BossPart::value16;  // twitch angle, decays 50 deg/s
inline constexpr ValueSlot attach_angle = BossPart::value17;  // attach angle relative to parent
inline constexpr ValueSlot parent_id = BossPart::value18;  // parent part id (6 body, 13)
inline constexpr ValueSlot attach_order = BossPart::value19;  // order 1..3 of parts hung on 13
inline constexpr ValueSlot pos_ease = BossPart::value20;  // position easing rate (0 at once)
inline constexpr ValueSlot angle_ease = BossPart::value21;  // angle easing rate (0 at once)
inline constexpr ValueSlot target_angle = BossPart::value22;  // target angle
inline constexpr ValueSlot phase_group = BossPart::value23;  // 1 body phase, 2 climbing, 0 detached
inline constexpr ValueSlot chain_index = BossPart::value24;  // climbing chain order (parts 11..15: 5..1)
}  // namespace alt::BossPart::Beast
