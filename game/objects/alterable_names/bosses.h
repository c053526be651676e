#pragma once
// Alterable slot names of bosses: the jointed boss parts, the fight controllers and the boss
// sprites. Include game/objects/alterable_names.h, not this file.

#include <cstdint>

#include "game/objects/alterable_slot.h"

namespace alt {

// BossPart (type 69). A jointed part of a boss; its values mean different things in each fight, see
// the per-fight aliases.
namespace BossPart {
inline constexpr ValueSlot value0{0};  // per fight (a set-up counter or flag)
inline constexpr ValueSlot part_id{1};  // the part's number or role in its boss
inline constexpr ValueSlot part_class{2};  // the part's class, kind or group in its boss
inline constexpr ValueSlot point_x{3};  // the part's current or eased point x
inline constexpr ValueSlot point_y{4};  // the part's current or eased point y
inline constexpr ValueSlot offset_x{5};  // x offset added to the target
inline constexpr ValueSlot offset_y{6};  // y offset added to the target
inline constexpr ValueSlot target_x{7};  // target x
inline constexpr ValueSlot target_y{8};  // target y
inline constexpr ValueSlot value9{9};  // per fight (mostly an angle)
inline constexpr ValueSlot value10{10};  // per fight (mostly an angle)
inline constexpr ValueSlot value11{11};  // per fight (mostly an angle)
inline constexpr ValueSlot value12{12};  // per fight (mostly a distance)
inline constexpr ValueSlot value13{13};  // per fight (mostly a distance)
inline constexpr ValueSlot value14{14};  // per fight
inline constexpr ValueSlot value15{15};  // per fight
inline constexpr ValueSlot value16{16};  // per fight
inline constexpr ValueSlot value17{17};  // per fight
inline constexpr ValueSlot value18{18};  // per fight
inline constexpr ValueSlot value19{19};  // per fight
inline constexpr ValueSlot value20{20};  // per fight
inline constexpr ValueSlot value21{21};  // per fight; the final boss's pose reset sets 8
inline constexpr ValueSlot value22{22};  // per fight (mostly the current angle)
inline constexpr ValueSlot value23{23};  // per fight; cleared by the final boss's pose reset
inline constexpr ValueSlot value24{24};  // per fight; cleared by the final boss's pose reset
inline constexpr ValueSlot value25{25};  // per fight; cleared by the final boss's pose reset
// the part's point key ("point", "point2", "armpoint1"); initial "point"
inline constexpr StringSlot point_name{0};

// The jointed-part mover of the section bosses (reset_all_boss_parts and the boss motion routines).
namespace JointRig {
inline constexpr ValueSlot part_id{1};  // part id (the helicopter's 1..11; 0 is panned by channel 48)
// 0 and 1 meet the ground, 4 keeps its sub-pixel position, 6 the camera marker, 100 and 200 up
// skipped
inline constexpr ValueSlot part_class{2};
inline constexpr ValueSlot offset_x{5};  // fixed x offset added after the arm
inline constexpr ValueSlot offset_y{6};  // fixed y offset
inline constexpr ValueSlot pose_height{8};  // the final boss's pose height
inline constexpr ValueSlot target_angle_b{9};  // target angle of arm part 2
inline constexpr ValueSlot target_angle_a{10};  // target angle of arm part 1
inline constexpr ValueSlot arm_direction_b{11};  // arm direction of part 2
inline constexpr ValueSlot arm_length_a{12};  // arm length of part 1 (the helicopter's phase 0, 0.33 or 0.66)
inline constexpr ValueSlot arm_length_b{13};  // arm length of part 2
// ground push class: 7 "pushjointback1", 0 "pushjointback2"
inline constexpr ValueSlot ground_push_class{14};
inline constexpr ValueSlot held_above_ground{15};  // 1 = a class-1 piece held above the ground line
inline constexpr ValueSlot arm_direction_a{16};  // arm direction of part 1
inline constexpr ValueSlot mirror{17};  // mirror factor, 1 or -1
inline constexpr ValueSlot position_easing{18};  // position easing rate; 0 rigid
inline constexpr ValueSlot angle_easing{19};  // angle easing rate; 0 rigid
inline constexpr ValueSlot on_ground{20};  // 1 resting on the ground, 0 in the air
inline constexpr ValueSlot current_angle{22};  // current angle
inline constexpr StringSlot point_name{0};  // point name ("point", "point2", "armpoint1"); initial "point"
}  // namespace JointRig

// The part rig of the common enemies: parts that follow a parent point.
namespace PointRig {
inline constexpr ValueSlot part_x{3};  // exact x of the part
inline constexpr ValueSlot part_y{4};  // exact y of the part
inline constexpr ValueSlot offset_x{5};  // x offset added to goal
inline constexpr ValueSlot offset_y{6};  // y offset added to goal
inline constexpr ValueSlot goal_x{7};  // x the part moves towards
inline constexpr ValueSlot goal_y{8};  // y the part moves towards
inline constexpr ValueSlot orbit_spin{9};  // angle added to orbit_angle
inline constexpr ValueSlot face_spin{10};  // angle added to face_angle
inline constexpr ValueSlot face_angle{11};  // own angle relative to parent
inline constexpr ValueSlot orbit_radius{12};  // distance from parent
inline constexpr ValueSlot point_id{14};  // number by which the part is found
inline constexpr ValueSlot orbit_reach{15};  // distance added to orbit_radius
inline constexpr ValueSlot wobble{16};  // angle added to goal angle, decays 50 deg/s
inline constexpr ValueSlot orbit_angle{17};  // direction from parent relative to parent angle
inline constexpr ValueSlot ease_rate{20};  // position easing per second (0 jump)
inline constexpr ValueSlot angle_ease_rate{21};  // angle easing per second (0 immediate)
inline constexpr ValueSlot goal_angle{22};  // angle the part turns towards
}  // namespace PointRig

// The helicopter boss (area two): its names are in game/areas/area02/area02.h.

// The swinging craft of the area-one timeline fight.
namespace TimelineCraft {
inline constexpr ValueSlot swing_part{2};  // swinging craft part index 1/2 (characters hang from 1)
}  // namespace TimelineCraft

// The desert's burrowing boss.
namespace Burrowing {
inline constexpr ValueSlot ground_set{0};  // 1 once ground line taken from this body
inline constexpr ValueSlot piece{1};  // -1 hole, 0 head, 1..8 body pieces
inline constexpr ValueSlot part_role{1};  // 0 body, 1/2 legs, 5/6 mouths, -1 head
inline constexpr ValueSlot target_x{3};  // point the part eases to (x)
inline constexpr ValueSlot target_y{4};  // point the part eases to (y)
inline constexpr ValueSlot rig_offset_x{5};  // x offset added by part rig
inline constexpr ValueSlot rig_offset_y{6};  // y offset added by part rig
inline constexpr ValueSlot part_turn{9};  // turn the rig adds to part angle
inline constexpr ValueSlot extra_turn{10};  // further turn added by rig
inline constexpr ValueSlot orbit_angle{11};  // angle around anchor (mouths: aim)
inline constexpr ValueSlot orbit_radius{12};  // distance from anchor
inline constexpr ValueSlot planted{14};  // legs: 1 keeps x on ground line
}  // namespace Burrowing

// The forest blade machine.
namespace BladeMachine {
inline constexpr ValueSlot limb_counter{0};  // a limb's first-three-updates counter
inline constexpr ValueSlot setup_counter{0};  // set-up counter 0..3 (2 retargets)
inline constexpr ValueSlot role_in_kind{1};  // 0 ordinary/base, 1..4 links, 99 digger
inline constexpr ValueSlot sub_part{1};  // 0 main part, 1..4 blade sub-part, 99 tail
inline constexpr ValueSlot part_kind{2};  // kind: 2 hand,6 main,7 blade,8 exhaust,9+ loose,11-14 markers
inline constexpr ValueSlot part_number{2};  // part 1..26 (7 core, 9..26 chain); arms/hands pair number
inline constexpr ValueSlot eased_x{3};  // eased position x
inline constexpr ValueSlot pos_x{3};  // current eased x
inline constexpr ValueSlot eased_y{4};  // eased position y
inline constexpr ValueSlot pos_y{4};  // current eased y
inline constexpr ValueSlot limb_retract_timer{5};  // limb retraction timer
inline constexpr ValueSlot retract_timer{5};  // retract timer
inline constexpr ValueSlot limb_side{6};  // limb side -1/1
inline constexpr ValueSlot side{6};  // side -1 or 1 (0 fixed to -1)
inline constexpr ValueSlot limb_shooting{7};  // limb shoots out at full speed
inline constexpr ValueSlot lunge{7};  // lunge flag
inline constexpr ValueSlot rocking_phase{8};  // loose parts rocking phase
inline constexpr ValueSlot start_angle{8};  // random start angle 0..359 at build
inline constexpr ValueSlot track_angle{9};  // segment angle on track - 90; main part tilt
inline constexpr ValueSlot base_angle{9};  // base angle; part turns to value 9 + value 10
inline constexpr ValueSlot wheel_turn{10};  // wheel turn / rocking angle / hand bob
inline constexpr ValueSlot angle_offset{10};  // angle offset
inline constexpr ValueSlot sway{11};  // blade sway; turn term
inline constexpr ValueSlot late_angle{11};  // extra angle in the late motion mode
inline constexpr ValueSlot swing_phase{12};  // hand swing angle; main wobble angle; limb target x
inline constexpr ValueSlot arm_target_x{12};  // an arm's target x; part 2: heading term
inline constexpr ValueSlot wobble_amplitude{13};  // main part wobble amplitude; limb target y
inline constexpr ValueSlot arm_target_y{13};  // an arm's target y
inline constexpr ValueSlot target_x{14};  // a segment's track position or target x
inline constexpr ValueSlot target_y{15};  // a segment's track position or target y
inline constexpr ValueSlot blade_angle{16};  // blade angle; wheel extra turn; tremble
inline constexpr ValueSlot angle_jitter{16};  // angle jitter added after turning
inline constexpr ValueSlot ease_rate{17};  // easing rate (0 = take target at once)
inline constexpr ValueSlot hand_swing_speed{18};  // hand swing speed deg/s
inline constexpr ValueSlot velocity_x{19};  // loose part velocity x; 666 marker; turn gate
inline constexpr ValueSlot turn_rate{19};  // turn rate per second (0 at once)
inline constexpr ValueSlot swing_reach{20};  // hand swing reach; loose part velocity y; link fraction
inline constexpr ValueSlot push{20};  // part 2: target push per update along heading
inline constexpr ValueSlot segment_flag{21};  // 1 = body segment on the track
}  // namespace BladeMachine

// The area-one arena boss.
namespace Arena {
inline constexpr ValueSlot seen_once{0};  // 0 until body group saw piece, then 1 (follows idle)
inline constexpr ValueSlot part_number{1};  // names the part (arena: 0 body, 1..14 pieces)
inline constexpr ValueSlot prop_kind{2};  // room 12 prop part (1 or 2)
inline constexpr ValueSlot offset1_x{5};  // first x offset added to target
inline constexpr ValueSlot offset1_y{6};  // first y offset; spear reach; cannon motion
inline constexpr ValueSlot offset2_x{7};  // second x offset added to target
inline constexpr ValueSlot offset2_y{8};  // second y offset added to target
inline constexpr ValueSlot angle_offset1{9};  // angle offset; swing offset of pieces 7, 8
inline constexpr ValueSlot angle_offset2{10};  // angle offset
inline constexpr ValueSlot angle_offset3{11};  // angle offset
inline constexpr ValueSlot joint_offset1{12};  // joint angle offset of pieces 3, 4 (swing)
inline constexpr ValueSlot joint_offset2{13};  // joint angle offset of pieces 3, 4
inline constexpr ValueSlot rest_y{14};  // rest y; cannon fired flag; plate blink clock; room 12 sway phase
inline constexpr ValueSlot home_x{15};  // body home x; pinned flag of pieces 3, 4
}  // namespace Arena

// The and its machine (area three).
namespace ShockMachine {
inline constexpr ValueSlot part{1};  // part 0..17; negative = debris
inline constexpr ValueSlot arm_follow{2};  // arm follow flag
inline constexpr ValueSlot body_x{3};  // body x at creation/copy
inline constexpr ValueSlot core_home_x{3};  // core home x
inline constexpr ValueSlot body_y{4};  // body y; runner y
inline constexpr ValueSlot home_y{4};  // home y (core and arms)
inline constexpr ValueSlot drum_spark_timer{5};  // drum spark timer
inline constexpr ValueSlot wobble_amplitude{5};  // arm wobble amplitude
inline constexpr ValueSlot arm_pose{6};  // arm pose 0..2
inline constexpr ValueSlot arm_target_x{7};  // arm target x
inline constexpr ValueSlot runner_x{7};  // runner x at creation; drum charge
inline constexpr ValueSlot drum_fired{8};  // drum fired flag
inline constexpr ValueSlot current_angle{9};  // current angle deg
inline constexpr ValueSlot shown_angle{9};  // shown angle; debris x speed
inline constexpr ValueSlot extra_angle{10};  // extra angle to parent direction
inline constexpr ValueSlot shown_extra_angle{10};  // eased toward value 16; debris y speed
inline constexpr ValueSlot target_angle{11};  // target angle; debris gravity
inline constexpr ValueSlot extra_distance{12};  // extra distance from parent
inline constexpr ValueSlot shown_distance{12};  // eased toward value 13
inline constexpr ValueSlot target_distance{13};  // target of value 12
inline constexpr ValueSlot arm_state{14};  // arm state; cog engaged; lever flip clock
inline constexpr ValueSlot drum_anim_state{14};  // drum animation state 0..2
inline constexpr ValueSlot arm_phase{15};  // arm wobble phase/attack clock; lever spin
inline constexpr ValueSlot runner_random{15};  // runner random 0..359
inline constexpr ValueSlot target_extra_angle{16};  // target of value 10
inline constexpr ValueSlot cannon_clock{17};  // arm cannon clock; part 10 exposed lever
inline constexpr ValueSlot drum_power{18};  // drum power 0 off 1 on
inline constexpr ValueSlot aim_x{19};  // arm aim point x
inline constexpr ValueSlot aim_y{20};  // arm aim point y
inline constexpr ValueSlot lever_blocked{21};  // lever blocked flag
}  // namespace ShockMachine

// The mountain cave boss (the eye, its arms, chain, tendon and orbit piece).
namespace MountainBoss {
inline constexpr ValueSlot chain_setup_done{0};  // chain set-up done 0/1
inline constexpr ValueSlot piece_index{1};  // piece index 0..10 (2 core, 9 tendon, 10 orbit)
inline constexpr ValueSlot piece_group{2};  // group 0 core, 1 arms, 2 chain, 4 tendon/orbit
inline constexpr ValueSlot pos_x{3};  // current position x (placed rounded)
inline constexpr ValueSlot pos_y{4};  // current position y
inline constexpr ValueSlot target_x{5};  // target x; tendon start x
inline constexpr ValueSlot target_y{6};  // target y; tendon start y; grows in death melt
inline constexpr ValueSlot base_angle{9};  // chain link base angle; orbit angle of piece 10
inline constexpr ValueSlot angle{10};  // piece angle; core side 0 floor 90 left 180 ceil 270 right
inline constexpr ValueSlot angle_offset{11};  // display angle = value 10 + value 11
inline constexpr ValueSlot length{12};  // chain link length; orbit distance of piece 10
inline constexpr ValueSlot extra_length{13};  // extra chain length
inline constexpr ValueSlot ease_flag{14};  // 0 jump to target, 1 ease (arms: 1 while moving)
inline constexpr ValueSlot swing_phase{15};  // swing phase
inline constexpr ValueSlot swing_amplitude{17};  // swing amplitude
inline constexpr ValueSlot impact_latch{18};  // arms impact latch; piece 10 smoke timer
inline constexpr ValueSlot gait_phase{19};  // core gait phase; arms contact flag; piece 10 tint timer
inline constexpr ValueSlot came_from{20};  // core side last left (start 180); arms swing/roll angle
inline constexpr ValueSlot pulse_phase{21};  // pulse phase; arms 1 while swung out/moving
}  // namespace MountainBoss

// The area-nine beast.
namespace Beast {
inline constexpr ValueSlot update_mark{1};  // 1 = let the point update move this part
inline constexpr ValueSlot kind{2};  // 1 hung on 13, 2 hand+arm, 4 pair 11/13, 0 others
inline constexpr ValueSlot pos_x{3};  // current point x
inline constexpr ValueSlot pos_y{4};  // current point y
inline constexpr ValueSlot offset_x{5};  // x added to attach position; detached: vx
inline constexpr ValueSlot offset_y{6};  // y added to attach position; detached: vy
inline constexpr ValueSlot target_x{7};  // target x
inline constexpr ValueSlot target_y{8};  // target y
inline constexpr ValueSlot attach_angle_add{9};  // angle added to the attach angle
inline constexpr ValueSlot angle_offset{10};  // angle offset (target = parent + 10 + 11)
inline constexpr ValueSlot angle_offset2{11};  // second angle offset / extra angle
inline constexpr ValueSlot radius_add{12};  // distance added to attach radius
inline constexpr ValueSlot part_id{14};  // part id 1..15 (= frame shown)
inline constexpr ValueSlot attach_radius{15};  // distance from parent
inline constexpr ValueSlot twitch{16};  // twitch angle, decays 50 deg/s
inline constexpr ValueSlot attach_angle{17};  // attach angle relative to parent
inline constexpr ValueSlot parent_id{18};  // parent part id (6 body, 13)
inline constexpr ValueSlot attach_order{19};  // order 1..3 of parts hung on 13
inline constexpr ValueSlot pos_ease{20};  // position easing rate (0 at once)
inline constexpr ValueSlot angle_ease{21};  // angle easing rate (0 at once)
inline constexpr ValueSlot target_angle{22};  // target angle
inline constexpr ValueSlot phase_group{23};  // 1 body phase, 2 climbing, 0 detached
inline constexpr ValueSlot chain_index{24};  // climbing chain order (parts 11..15: 5..1)
}  // namespace Beast

// The omega rig of the mountain boat fight.
namespace Omega {
inline constexpr ValueSlot index{1};  // index within its kind
inline constexpr ValueSlot kind{2};  // 1 inner ring, 2 second ring, 3 mid, 4 eye, 5 outer; boat piece 1/2
inline constexpr ValueSlot ring_angle{9};  // ring angle
inline constexpr ValueSlot eye_tilt{10};  // the eye's display angle
inline constexpr ValueSlot offset_x{12};  // x offset from eye centre
inline constexpr ValueSlot offset_y{13};  // y offset from eye centre
inline constexpr ValueSlot debris{15};  // 0 rig part, 1 debris
inline constexpr ValueSlot vx{17};  // horizontal speed
inline constexpr ValueSlot rock_phase{18};  // rocking/spin phase; debris: vertical speed
inline constexpr ValueSlot rock_boost{19};  // rocking boost; debris: spin speed
inline constexpr ValueSlot bounced{20};  // 1 once bounced
inline constexpr ValueSlot fade{21};  // fade 0..255
}  // namespace Omega

// The city creature.
namespace CityCreature {
// 0/1 legs, 2 tail, 3 rear, 4 main body, 5 chest, 6 head, 100 scene, 200 ball
inline constexpr ValueSlot kind{2};
inline constexpr ValueSlot offset_x{5};  // x offset (head-down: bounce count)
inline constexpr ValueSlot offset_y{6};  // y offset (head-down: horizontal speed)
inline constexpr ValueSlot fall_vy{7};  // head-down collapse: vertical speed
inline constexpr ValueSlot base_angle{9};  // base angle of the sprite
inline constexpr ValueSlot angle_offset{10};  // angle offset added to value 9
inline constexpr ValueSlot circle_angle{11};  // base angle of the point on the circle
inline constexpr ValueSlot radius{12};  // circle radius
inline constexpr ValueSlot extra_radius{13};  // extra radius; ball parts radius factor
inline constexpr ValueSlot part_index{14};  // part index 0..16 (6 tail), ball 0..15
inline constexpr ValueSlot segment{15};  // segment number in leg or tail
inline constexpr ValueSlot extra_angle{16};  // extra angle added to value 11
inline constexpr ValueSlot mirror{17};  // facing -1/1 copied from "mo_maind"
inline constexpr ValueSlot ease_rate{18};  // position easing rate per second
inline constexpr ValueSlot turn_rate{19};  // turning rate per second
inline constexpr ValueSlot foot_contact{20};  // feet: 0 air, 1 touched, 2 handled
inline constexpr ValueSlot angle{22};  // current angle
}  // namespace CityCreature

// The summoner's creature (extra section).
namespace SummonerCreature {
inline constexpr ValueSlot copy_number{1};  // copy number within the part number 1..8
inline constexpr ValueSlot part_number{2};  // body-part number 1..12 (= animation frame)
inline constexpr ValueSlot mount_offset_x{5};  // x offset of mount point from centre
inline constexpr ValueSlot mount_offset_y{6};  // y offset of mount point from centre
inline constexpr ValueSlot mount_x{7};  // eased mount point x
inline constexpr ValueSlot mount_y{8};  // eased mount point y
inline constexpr ValueSlot mount_direction{9};  // mount direction degrees
inline constexpr ValueSlot mount_direction_add{10};  // added mount direction (pulsing offset)
inline constexpr ValueSlot swing_angle{11};  // swing angle added to display angle
inline constexpr ValueSlot mount_distance{12};  // mount distance x "rsize"
inline constexpr ValueSlot limb_length{13};  // limb length px
inline constexpr ValueSlot phase{14};  // phase degrees
inline constexpr ValueSlot swing_speed{15};  // limb swing speed; parts 3,5,6 tremble countdown
// display-angle offset, decays to 0 at 50/s; angle offset of display angle, decays toward 0;
// summoner
inline constexpr ValueSlot angle_offset{16};
inline constexpr ValueSlot swing_amplitude{17};  // limb swing amplitude
inline constexpr ValueSlot limb_direction{18};  // limb direction; tether: fall speed x
inline constexpr ValueSlot limb_direction_speed{19};  // limb direction speed; tether: fall speed y
inline constexpr ValueSlot orbit_phase{20};  // orbit/glow phase; tether: 1 = falling
inline constexpr ValueSlot wounded{21};  // 1 once wounded or broken
inline constexpr ValueSlot tremble{22};  // tremble added to display angle
}  // namespace SummonerCreature

// The final boss (the final area): its names are in game/areas/area10/area10.h.
}  // namespace BossPart

// N_Controller (type 245). The controller of a boss fight; its values mean different things in each
// fight, see the per-fight aliases.
namespace N_Controller {
inline constexpr ValueSlot value1{1};  // per fight
inline constexpr ValueSlot value3{3};  // per fight
inline constexpr ValueSlot value21{21};  // per fight
inline constexpr ValueSlot value22{22};  // per fight
inline constexpr ValueSlot value23{23};  // per fight
inline constexpr ValueSlot value24{24};  // per fight
inline constexpr ValueSlot value25{25};  // per fight
inline constexpr ValueSlot value26{26};  // per fight
inline constexpr ValueSlot value27{27};  // per fight
inline constexpr ValueSlot value28{28};  // per fight
inline constexpr ValueSlot value29{29};  // per fight
inline constexpr ValueSlot value30{30};  // per fight; the desert's burrowing-boss routines clear 30..33
inline constexpr ValueSlot value31{31};  // per fight
inline constexpr ValueSlot value32{32};  // per fight
inline constexpr ValueSlot value33{33};  // per fight
inline constexpr ValueSlot value35{35};  // per fight
inline constexpr ValueSlot value36{36};  // per fight
inline constexpr ValueSlot value37{37};  // per fight; the desert's first-boss reset clears it
inline constexpr ValueSlot value38{38};  // per fight
inline constexpr ValueSlot value39{39};  // per fight

// The area-one fighter and the desert room-23 boss.
namespace Fighter {
inline constexpr ValueSlot vertical_speed{1};  // vertical speed in pixels per second
inline constexpr ValueSlot target_id{3};  // id of the fighter's target NPC
inline constexpr ValueSlot gravity{21};  // gravity in pixels per second squared
// prop spin rate in degrees per second; the y that the paired boss parts take
inline constexpr ValueSlot spin_rate{22};
inline constexpr ValueSlot smoke_timer{23};  // stage-three smoke timer
inline constexpr ValueSlot side{24};  // side, -1 or 1 (-1 at creation)
inline constexpr ValueSlot rhythm{25};  // wind-up rhythm counter
inline constexpr ValueSlot stage_value{26};  // attack selector, hover y or blast count
}  // namespace Fighter

// The craft of the area-one timeline fight.
namespace TimelineCraft {
inline constexpr ValueSlot vertical_speed{1};  // vertical speed in pixels per second (down +)
inline constexpr ValueSlot fight_id{3};  // fight id
inline constexpr ValueSlot vertical_acceleration{21};  // vertical acceleration
inline constexpr ValueSlot marker_spin{22};  // marker spin speed in degrees per second
inline constexpr ValueSlot smoke_timer{23};  // smoke timer
inline constexpr ValueSlot defeat_clear{26};  // cleared at the defeat
}  // namespace TimelineCraft

// The desert's burrowing boss.
namespace Burrowing {
inline constexpr ValueSlot setup_done{1};  // 0 = the fight's start keys are inserted
inline constexpr ValueSlot ground_y{21};  // ground line: the body's first y + 78
inline constexpr ValueSlot base_y{22};  // resting line of the boss parts
inline constexpr ValueSlot facing{24};  // 1 or -1 mirror
inline constexpr ValueSlot stage_timer{25};  // time since the stage began
inline constexpr ValueSlot stage{26};  // 0 idle, 1..6 the stages
inline constexpr ValueSlot anchor_x{27};  // anchor x for the part rig
inline constexpr ValueSlot anchor_y{28};  // anchor y for the part rig
inline constexpr ValueSlot anchor_turn{29};  // rig turn (999 none)
inline constexpr ValueSlot mode{30};  // 0 off, 1 sway, 2 leap, 4 dive, 5 quake, 6 spin
inline constexpr ValueSlot mode_timer{31};  // time in the current hole mode
inline constexpr ValueSlot sway_angle{32};  // sway phase angle; quake shake speed
inline constexpr ValueSlot spin_angle{33};  // body turn in quake and spin
inline constexpr ValueSlot rumble_clock{35};  // quake rumble clock
inline constexpr ValueSlot dive_kind{36};  // dive direction factor, 1 or -1
inline constexpr ValueSlot step_side{37};  // which leg steps in the dive, 0 or 1 (1 at set-up)
inline constexpr ValueSlot stage_aux{39};  // per-stage auxiliary value
}  // namespace Burrowing

// The area-one arena boss.
namespace Arena {
inline constexpr ValueSlot clock{26};  // above 0 while the fight runs; the schedule clock
inline constexpr ValueSlot joint_x{27};  // joint x for the next piece
inline constexpr ValueSlot joint_y{28};  // joint y for the next piece
inline constexpr ValueSlot joint_angle{29};  // angle for the next piece (999 none)
inline constexpr ValueSlot attack{30};  // 0 idle, 1 step, 2 smash, 3 drop, 4 spear, 5 slam, -1, -2, -3
inline constexpr ValueSlot attack_timer{31};  // time since the current attack began
inline constexpr ValueSlot facing{32};  // -1, 0 or 1: direction of the next move
inline constexpr ValueSlot attack_seen{35};  // the attack whose start was handled
inline constexpr ValueSlot stage{36};  // fight stage 0..5
inline constexpr ValueSlot mode{37};  // 0 normal, 1 cannon, 2 weak shot, 99 stun
inline constexpr ValueSlot mode_timer{38};  // time since the current mode began
inline constexpr ValueSlot party_cleared{39};  // 0 until the first update, then 1
}  // namespace Arena

// The shock boss and its machine (area three).
namespace ShockMachine {
inline constexpr ValueSlot lever_message{1};  // cog number (14 or 15) from a lever hit, for one update
inline constexpr ValueSlot blink_clock{25};  // shock blink clock
inline constexpr ValueSlot mode{30};  // 0 idle, 1 sway, 4 smoking, 5 shudder
inline constexpr ValueSlot phase_angle{31};  // bob and sway phase in degrees
inline constexpr ValueSlot sway_amplitude{32};  // sway amplitude in degrees
inline constexpr ValueSlot fall_vx{37};  // x speed during the fall; the pilot's x offset
inline constexpr ValueSlot pilot_offset_x{37};  // the pilot's x offset
inline constexpr ValueSlot fall_vy{38};  // y speed during the fall; the pilot's y offset
inline constexpr ValueSlot pilot_offset_y{38};  // the pilot's y offset (0 follows the body)
}  // namespace ShockMachine

// What the shotgun companion (100) reads of a fight.
namespace Companion {
inline constexpr ValueSlot boss_state_flag{37};  // tested = 1
inline constexpr ValueSlot boss_progress{38};  // tested >= 350
}  // namespace Companion
}  // namespace N_Controller

// N_Corner (type 150). A fighter of the mass-attack boss, flown along arcs; also the actors of the
// credits room's corner paths.
namespace N_Corner {
inline constexpr ValueSlot actor_id{0};  // fighter id 1 or 2 (the corner number); -1 marks an afterimage
inline constexpr ValueSlot arc_start_x{1};  // arc start x
inline constexpr ValueSlot arc_start_y{2};  // arc start y
inline constexpr ValueSlot arc_end_x{3};  // arc end x; behaviour 1 reuses it as its dive angle
inline constexpr ValueSlot arc_end_y{4};  // arc end y
inline constexpr ValueSlot arc_control_x{5};  // arc control point x
inline constexpr ValueSlot arc_control_y{6};  // arc control point y
inline constexpr ValueSlot arc_progress{7};  // arc progress t, 0..1 (0 at the arc's start)
inline constexpr ValueSlot arc_speed{8};  // arc speed; 0 = not flying
inline constexpr ValueSlot behaviour_state{9};  // behaviour state 0..9
inline constexpr ValueSlot step_counter{10};  // step counter of the current behaviour
inline constexpr ValueSlot together_side{11};  // side (1 or -1) given to the together attack
inline constexpr ValueSlot emission_timer{12};  // emission timer of dust and puffs
inline constexpr ValueSlot afterimage_clock{13};  // afterimage clock
inline constexpr ValueSlot opacity{14};  // opacity percent (afterimages)
inline constexpr ValueSlot idle_timer{15};  // idle timer; -1 while choosing
inline constexpr ValueSlot landed{17};  // 1 = just landed from a flip; cleared at an arc's start
// the last animation frame for which a step or whoosh sound played
inline constexpr ValueSlot last_sound_frame{18};
inline constexpr ValueSlot hidden_waiting{19};  // 1 while tag_out_retreat holds it hidden at the side
// animation suffix: "" fighter 1, " B" fighter 2 (the "Flip" suffix)
inline constexpr StringSlot anim_suffix{0};
}  // namespace N_Corner

// N_Bluvanek (type 92). The fire boss's sprite and its afterimages.
namespace N_Bluvanek {
inline constexpr ValueSlot role{0};  // 0 the boss sprite, 1 an afterimage
inline constexpr ValueSlot opacity{1};  // an afterimage's opacity percent (initial 90)
}  // namespace N_Bluvanek

// R_Oduzereze (type 215). The second boss's display and its afterimages (final area).
namespace R_Oduzereze {
inline constexpr ValueSlot role{0};  // 0 the display of the second boss (the orbit centre), 1 an afterimage
inline constexpr ValueSlot opacity_clock{1};  // an afterimage's opacity clock (initial 100; starts at 120)
}  // namespace R_Oduzereze

// N_Obrenn (type 225). A scene character with a flash.
namespace N_Obrenn {
inline constexpr ValueSlot flash_scale{0};  // 1 after set-up; scales its flash
}  // namespace N_Obrenn

}  // namespace alt
