#pragma once
// Area 3, the island town: its enemy kinds, bosses and scripted groups. The area dispatcher calls
// the section root below; its full behaviour comes with the area, which replaces the least body in
// place.

#include "game/objects/alterable_names/bosses.h"

class GameFrame;

// The room events of the area key "vesh", run by the room-event dispatcher on every pass.
void run_section3_room_events(GameFrame& f);

// The section root, run by the area dispatcher on every pass on which the scene key
// "sh_calvostra" is 1 (an enemy of the section's kinds exists, or the location is the section's).
void run_section3_events(GameFrame& f);

// The and its machine (area three).
namespace alt::BossPart::ShockMachine {
inline constexpr ValueSlot part = BossPart::part_id;  // part 0..17; negative = debris
inline constexpr ValueSlot arm_follow = BossPart::part_class;  // arm follow flag
inline constexpr ValueSlot body_x = BossPart::point_x;  // body x at creation/copy
inline constexpr ValueSlot core_home_x = BossPart::point_x;  // core home x
inline constexpr ValueSlot body_y = BossPart::point_y;  // body y; runner y
inline constexpr ValueSlot home_y = BossPart::point_y;  // home y (core and arms)
inline constexpr ValueSlot drum_spark_timer = BossPart::offset_x;  // drum spark timer
inline constexpr ValueSlot wobble_amplitude = BossPart::offset_x;  // arm wobble amplitude
inline constexpr ValueSlot arm_pose = BossPart::offset_y;  // arm pose 0..2
inline constexpr ValueSlot arm_target_x = BossPart::target_x;  // arm target x
inline constexpr ValueSlot runner_x = BossPart::target_x;  // runner x at creation; drum charge
inline constexpr ValueSlot drum_fired = BossPart::target_y;  // drum fired flag
inline constexpr ValueSlot current_angle = BossPart::value9;  // current angle deg
inline constexpr ValueSlot shown_angle = BossPart::value9;  // shown angle; debris x speed
inline constexpr ValueSlot extra_angle = BossPart::value10;  // extra angle to parent direction
inline constexpr ValueSlot shown_extra_angle = BossPart::value10;  // eased toward value 16; debris y speed
inline constexpr ValueSlot target_angle = BossPart::value11;  // target angle; debris gravity
inline constexpr ValueSlot extra_distance = BossPart::value12;  // extra distance from parent
inline constexpr ValueSlot shown_distance = BossPart::value12;  // eased toward value 13
inline constexpr ValueSlot target_distance = BossPart::value13;  // target of value 12
inline constexpr ValueSlot arm_state = BossPart::value14;  // arm state; cog engaged; lever flip clock
inline constexpr ValueSlot drum_anim_state = BossPart::value14;  // drum animation state 0..2
inline constexpr ValueSlot arm_phase = BossPart::value15;  // arm wobble phase/attack clock; lever spin
inline constexpr ValueSlot runner_random = BossPart::value15;  // runner random 0..359
inline constexpr ValueSlot target_extra_angle = BossPart::value16;  // target of value 10
inline constexpr ValueSlot cannon_clock = BossPart::value17;  // arm cannon clock; part 10 exposed lever
inline constexpr ValueSlot drum_power = BossPart::value18;  // drum power 0 off 1 on
inline constexpr ValueSlot aim_x = BossPart::value19;  // arm aim point x
inline constexpr ValueSlot aim_y = BossPart::value20;  // arm aim point y
inline constexpr ValueSlot lever_blocked = BossPart::value21;  // lever blocked flag
}  // namespace alt::BossPart::ShockMachine

// The shock boss and its machine (area three).
namespace alt::N_Controller::ShockMachine {
inline constexpr ValueSlot lever_message = N_Controller::value1;  // cog number (14 or 15) from a lever hit, for one update
inline constexpr ValueSlot blink_clock = N_Controller::value25;  // shock blink clock
inline constexpr ValueSlot mode = N_Controller::value30;  // 0 idle, 1 sway, 4 smoking, 5 shudder
inline constexpr ValueSlot phase_angle = N_Controller::value31;  // bob and sway phase in degrees
inline constexpr ValueSlot sway_amplitude = N_Controller::value32;  // sway amplitude in degrees
inline constexpr ValueSlot fall_vx = N_Controller::value37;  // x speed during the fall; the pilot's x offset
inline constexpr ValueSlot pilot_offset_x = N_Controller::value37;  // the pilot's x offset
inline constexpr ValueSlot fall_vy = N_Controller::value38;  // y speed during the fall; the pilot's y offset
inline constexpr ValueSlot pilot_offset_y = N_Controller::value38;  // the pilot's y offset (0 follows the body)
}  // namespace alt::N_Controller::ShockMachine
