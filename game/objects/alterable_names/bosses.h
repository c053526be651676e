#pragma once
// Alterable slot names of bosses: the jointed boss parts, the fight controllers and the boss
// sprites. Code that uses these names includes this
// file; the event kit includes no family of names.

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

// The section bosses' own names of these slots are in their areas' headers (area01.h ..
// area10.h, extra.h), as aliases of the neutral names.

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
