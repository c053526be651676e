#pragma once
// Area 6, the mountain: its enemy kinds, bosses and scripted groups. The area dispatcher calls the
// section root below; its full behaviour comes with the area, which replaces the least body in
// place.

#include "game/objects/alterable_names/bosses.h"

class GameFrame;

// The room events of the area key "mountain", run by the room-event dispatcher on every pass.
void run_section6_room_events(GameFrame& f);

// The section root, run by the area dispatcher on every pass on which the scene key
// "sh_mountain" is 1 (an enemy of the section's kinds exists, or the location is the section's).
void run_section6_events(GameFrame& f);

// The mountain cave boss (the eye, its arms, chain, tendon and orbit piece).
namespace alt::BossPart::MountainBoss {
inline constexpr ValueSlot chain_setup_done = BossPart::value0;  // chain set-up done 0/1
inline constexpr ValueSlot piece_index = BossPart::part_id;  // piece index 0..10 (2 core, 9 tendon, 10 orbit)
inline constexpr ValueSlot piece_group = BossPart::part_class;  // group 0 core, 1 arms, 2 chain, 4 tendon/orbit
inline constexpr ValueSlot pos_x = BossPart::point_x;  // current position x (placed rounded)
inline constexpr ValueSlot pos_y = BossPart::point_y;  // current position y
inline constexpr ValueSlot target_x = BossPart::offset_x;  // target x; tendon start x
inline constexpr ValueSlot target_y = BossPart::offset_y;  // target y; tendon start y; grows in death melt
inline constexpr ValueSlot base_angle = BossPart::value9;  // chain link base angle; orbit angle of piece 10
inline constexpr ValueSlot angle = BossPart::value10;  // piece angle; core side 0 floor 90 left 180 ceil 270 right
inline constexpr ValueSlot angle_offset = BossPart::value11;  // display angle = value 10 + value 11
inline constexpr ValueSlot length = BossPart::value12;  // chain link length; orbit distance of piece 10
inline constexpr ValueSlot extra_length = BossPart::value13;  // extra chain length
inline constexpr ValueSlot ease_flag = BossPart::value14;  // 0 jump to target, 1 ease (arms: 1 while moving)
inline constexpr ValueSlot swing_phase = BossPart::value15;  // swing phase
inline constexpr ValueSlot swing_amplitude = BossPart::value17;  // swing amplitude
inline constexpr ValueSlot impact_latch = BossPart::value18;  // arms impact latch; piece 10 smoke timer
inline constexpr ValueSlot gait_phase = BossPart::value19;  // core gait phase; arms contact flag; piece 10 tint timer
inline constexpr ValueSlot came_from = BossPart::value20;  // core side last left (start 180); arms swing/roll angle
inline constexpr ValueSlot pulse_phase = BossPart::value21;  // pulse phase; arms 1 while swung out/moving
}  // namespace alt::BossPart::MountainBoss

// The omega rig of the mountain boat fight.
namespace alt::BossPart::Omega {
inline constexpr ValueSlot index = BossPart::part_id;  // index within its kind
inline constexpr ValueSlot kind = BossPart::part_class;  // 1 inner ring, 2 second ring, 3 mid, 4 eye, 5 outer; boat piece 1/2
inline constexpr ValueSlot ring_angle = BossPart::value9;  // ring angle
inline constexpr ValueSlot eye_tilt = BossPart::value10;  // the eye's display angle
inline constexpr ValueSlot offset_x = BossPart::value12;  // x offset from eye centre
inline constexpr ValueSlot offset_y = BossPart::value13;  // y offset from eye centre
inline constexpr ValueSlot debris = BossPart::value15;  // 0 rig part, 1 debris
inline constexpr ValueSlot vx = BossPart::value17;  // horizontal speed
inline constexpr ValueSlot rock_phase = BossPart::value18;  // rocking/spin phase; debris: vertical speed
inline constexpr ValueSlot rock_boost = BossPart::value19;  // rocking boost; debris: spin speed
inline constexpr ValueSlot bounced = BossPart::value20;  // 1 once bounced
inline constexpr ValueSlot fade = BossPart::value21;  // fade 0..255
}  // namespace alt::BossPart::Omega
