#pragma once
// Area 1, the first region: its enemy kinds, bosses and scripted groups. The area dispatcher calls
// the section root below; its full behaviour comes with the area, which replaces the least body in
// place.

#include "game/objects/alterable_names/bosses.h"

class GameFrame;

// The room events of the area key "blocky", run by the room-event dispatcher on every pass.
void run_section1_room_events(GameFrame& f);

// The section root, run by the area dispatcher on every pass on which the scene key
// "sh_dunmarrow" is 1 (an enemy of the section's kinds exists, or the location is the section's).
void run_section1_events(GameFrame& f);

// The swinging craft of the area-one timeline fight.
namespace alt::BossPart::TimelineCraft {
inline constexpr ValueSlot swing_part = BossPart::part_class;  // swinging craft part index 1/2 (characters hang from 1)
}  // namespace alt::BossPart::TimelineCraft

// The area-one arena boss.
namespace alt::BossPart::Arena {
inline constexpr ValueSlot seen_once = BossPart::value0;  // 0 until body group saw piece, then 1 (follows idle)
inline constexpr ValueSlot part_number = BossPart::part_id;  // names the part (arena: 0 body, 1..14 pieces)
inline constexpr ValueSlot prop_kind = BossPart::part_class;  // room 12 prop part (1 or 2)
inline constexpr ValueSlot offset1_x = BossPart::offset_x;  // first x offset added to target
inline constexpr ValueSlot offset1_y = BossPart::offset_y;  // first y offset; spear reach; cannon motion
inline constexpr ValueSlot offset2_x = BossPart::target_x;  // second x offset added to target
inline constexpr ValueSlot offset2_y = BossPart::target_y;  // second y offset added to target
inline constexpr ValueSlot angle_offset1 = BossPart::value9;  // angle offset; swing offset of pieces 7, 8
inline constexpr ValueSlot angle_offset2 = BossPart::value10;  // angle offset
inline constexpr ValueSlot angle_offset3 = BossPart::value11;  // angle offset
inline constexpr ValueSlot joint_offset1 = BossPart::value12;  // joint angle offset of pieces 3, 4 (swing)
inline constexpr ValueSlot joint_offset2 = BossPart::value13;  // joint angle offset of pieces 3, 4
inline constexpr ValueSlot rest_y = BossPart::value14;  // rest y; cannon fired flag; plate blink clock; room 12 sway phase
inline constexpr ValueSlot home_x = BossPart::value15;  // body home x; pinned flag of pieces 3, 4
}  // namespace alt::BossPart::Arena

// The craft of the area-one timeline fight.
namespace alt::N_Controller::TimelineCraft {
inline constexpr ValueSlot vertical_speed = N_Controller::value1;  // vertical speed in pixels per second (down +)
inline constexpr ValueSlot fight_id = N_Controller::value3;  // fight id
inline constexpr ValueSlot vertical_acceleration = N_Controller::value21;  // vertical acceleration
inline constexpr ValueSlot marker_spin = N_Controller::value22;  // marker spin speed in degrees per second
inline constexpr ValueSlot smoke_timer = N_Controller::value23;  // smoke timer
inline constexpr ValueSlot defeat_clear = N_Controller::value26;  // cleared at the defeat
}  // namespace alt::N_Controller::TimelineCraft

// The area-one arena boss.
namespace alt::N_Controller::Arena {
inline constexpr ValueSlot clock = N_Controller::value26;  // above 0 while the fight runs; the schedule clock
inline constexpr ValueSlot joint_x = N_Controller::value27;  // joint x for the next piece
inline constexpr ValueSlot joint_y = N_Controller::value28;  // joint y for the next piece
inline constexpr ValueSlot joint_angle = N_Controller::value29;  // angle for the next piece (999 none)
inline constexpr ValueSlot attack = N_Controller::value30;  // 0 idle, 1 step, 2 smash, 3 drop, 4 spear, 5 slam, -1, -2, -3
inline constexpr ValueSlot attack_timer = N_Controller::value31;  // time since the current attack began
inline constexpr ValueSlot facing = N_Controller::value32;  // -1, 0 or 1: direction of the next move
inline constexpr ValueSlot attack_seen = N_Controller::value35;  // the attack whose start was handled
inline constexpr ValueSlot stage = N_Controller::value36;  // fight stage 0..5
inline constexpr ValueSlot mode = N_Controller::value37;  // 0 normal, 1 cannon, 2 weak shot, 99 stun
inline constexpr ValueSlot mode_timer = N_Controller::value38;  // time since the current mode began
inline constexpr ValueSlot party_cleared = N_Controller::value39;  // 0 until the first update, then 1
}  // namespace alt::N_Controller::Arena
