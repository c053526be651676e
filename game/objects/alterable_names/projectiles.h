#pragma once
// The enemy projectiles' own names for the per-kind slots of `Effects` (type 87): each kind keeps
// its speeds, timers and states in the generic slots ("variable" .. "variable9", "set" ...), and
// names them here. Both names address the same slot. Code that uses these names
// includes this file; the event kit includes no family of names.

#include "game/objects/alterable_names/world_objects.h"

namespace alt::Effects {

// Kind 12: a bomb lobbed in an arc; it moves itself (its movespeed stays 0).
namespace FallingBomb {
inline constexpr ValueSlot flash_clock{2};  // life: ticks of the 6-tick flash cycle
inline constexpr ValueSlot x_speed{6};  // movedir: pixels per second
inline constexpr ValueSlot y_speed{13};  // variable: pixels per second, positive downwards
inline constexpr ValueSlot fall_acceleration{14};  // variable2: 0 means the default
inline constexpr ValueSlot puff_timer{15};  // variable3: ticks
inline constexpr ValueSlot damage{16};  // variable4: 0 means the default
inline constexpr ValueSlot trail_timer{24};  // variable8: ticks
}  // namespace FallingBomb

// Kind 13: a bomb flying straight at high speed.
namespace RocketBomb {
inline constexpr ValueSlot flash_clock{2};  // life: ticks of the 6-tick flash cycle
// variable: 2 makes it drop hit boxes on the protagonist (copied into their target)
inline constexpr ValueSlot target{13};
inline constexpr ValueSlot trail_timer{15};  // variable3: ticks
// variable4: 1 = the enemy-hurting mode that bursts on walls; otherwise the protagonist hit box's
// damage (0 means the default). One slot for both, so an enemy-hurting bomb that also hurts the
// protagonist does so with 1.
inline constexpr ValueSlot mode_or_damage{16};
inline constexpr ValueSlot touched_wall{19};  // variable6: 1 once it met Solids
inline constexpr ValueSlot burst_held{24};  // variable8: not 0 keeps it flying after a wall
}  // namespace RocketBomb

// Kind 25: a lit bomb thrown in an arc (ballistic motion); kind 20: its deflect flash.
namespace ThrownBomb {
inline constexpr ValueSlot started{0};  // set: 1 after the first pass
inline constexpr ValueSlot x_speed{6};  // movedir (ballistic)
inline constexpr ValueSlot spin{12};  // angle: degrees per second
inline constexpr ValueSlot linked{13};  // variable: 1 = tied to an ExplosiveBody and its thrower
inline constexpr ValueSlot struck_ticks{14};  // variable2: 0 live, then ticks since the wrench strike
inline constexpr ValueSlot thrower_id{15};  // variable3: the throwing NPC's id
inline constexpr ValueSlot damage{16};  // variable4
inline constexpr ValueSlot y_speed{17};  // gravity (ballistic)
inline constexpr ValueSlot loop_frame{18};  // variable5: first frame of its two-frame loop
inline constexpr ValueSlot link_number{19};  // variable6: its ExplosiveBody's link number
}  // namespace ThrownBomb
namespace DeflectFlash {
inline constexpr ValueSlot body_link{14};  // variable2: the link number of what it belongs to
inline constexpr ValueSlot passes{24};  // variable8: from 1, counts passes; gone at 3
}  // namespace DeflectFlash

// Kind 30: an explosion whose size is scaled.
namespace ScaledExplosion {
inline constexpr ValueSlot flicker_timer{13};  // variable: ticks; the frame flips every 3
inline constexpr ValueSlot phase_clock{15};  // variable3: +30 a second; the active phase ends at 50
inline constexpr ValueSlot ended{16};  // variable4: 1 once the active phase is over
inline constexpr ValueSlot debris_timer{19};  // variable6: ticks
inline constexpr ValueSlot smoke_timer{23};  // variable7: ticks
inline constexpr ValueSlot scale{24};  // variable8: 0 means 1
inline constexpr ValueSlot darkened{29};  // variable9: 1 once its darkening was started
}  // namespace ScaledExplosion

// Kind 23: a glob spat in an arc (ballistic motion).
namespace SpitGlob {
inline constexpr ValueSlot started{0};  // set
inline constexpr ValueSlot fall{5};  // movespeed: minus the downward acceleration
inline constexpr ValueSlot x_speed{6};  // movedir (ballistic)
inline constexpr ValueSlot y_speed{17};  // gravity (ballistic)
}  // namespace SpitGlob

// Kind 33: a spinning bomb that bounces off walls, floors and ceilings.
namespace BouncingBomb {
inline constexpr ValueSlot started{0};  // set: 6 once it keeps its own exact position
inline constexpr ValueSlot exact_x{3};  // x
inline constexpr ValueSlot exact_y{4};  // y
inline constexpr ValueSlot x_speed{6};  // movedir: pixels per second
inline constexpr ValueSlot y_speed{13};  // variable: pixels per second
inline constexpr ValueSlot bounces_left{14};  // variable2
inline constexpr ValueSlot spin_angle{15};  // variable3: display angle
inline constexpr ValueSlot horizontal_flyer{23};  // variable7: 1 = no vertical motion, wall bounces count
}  // namespace BouncingBomb

// Kind 34: a slow missile with a double-helix trail.
namespace HelixMissile {
inline constexpr ValueSlot burst_at{11};  // death: it bursts once its life left is no more
inline constexpr ValueSlot speed{13};  // variable: pixels per second along its display angle
inline constexpr ValueSlot trail_timer{14};  // variable2: ticks
inline constexpr ValueSlot phase{15};  // variable3: helix phase in degrees
inline constexpr ValueSlot phase_speed{16};  // variable4: degrees per second
inline constexpr ValueSlot size{18};  // variable5: size factor
inline constexpr ValueSlot life_left{19};  // variable6: ticks
}  // namespace HelixMissile

// Kind 41: an energy ball the wrench sends back; kind 53: a grenade the wrench sends back.
namespace EnergyBall {
inline constexpr ValueSlot flash_made{13};  // variable: 1 once its deflect flash exists
inline constexpr ValueSlot flash_link{14};  // variable2: id shared with the flash
inline constexpr ValueSlot spark_timer{16};  // variable4: ticks
inline constexpr ValueSlot life_left{18};  // variable5: ticks
inline constexpr ValueSlot sent_back{19};  // variable6: 1 after the wrench
inline constexpr ValueSlot burst_now{23};  // variable7
}  // namespace EnergyBall
namespace Grenade {
inline constexpr ValueSlot spin{12};  // angle: kept at 1.5 times the speed
inline constexpr ValueSlot age{13};  // variable: ticks; it can burst on a wall from 20 on
inline constexpr ValueSlot smoke_timer{14};  // variable2: ticks
inline constexpr ValueSlot sent_back{15};  // variable3: 1 after the wrench
}  // namespace Grenade

// Kind 58: a frown shot; kind 60: a hover bomb; kind 61: a cluster bomb and its eight shots.
namespace FrownShot {
inline constexpr ValueSlot puff_timer{15};  // variable3: ticks
}  // namespace FrownShot
namespace HoverBomb {
inline constexpr ValueSlot rest_y{4};  // y: the height it bobs around, taken once
inline constexpr ValueSlot fuse{13};  // variable: ticks left
inline constexpr ValueSlot bob_phase{14};  // variable2: degrees
inline constexpr ValueSlot blink_timer{15};  // variable3: ticks of its last 80
inline constexpr ValueSlot sparkle_timer{16};  // variable4: ticks
}  // namespace HoverBomb
namespace ClusterBomb {
inline constexpr ValueSlot fuse{13};  // variable: ticks left
inline constexpr ValueSlot is_shot{14};  // variable2: 0 the bomb, 1 one of its shots
inline constexpr ValueSlot ember_timer{15};  // variable3: ticks
inline constexpr ValueSlot sparkle_timer{16};  // variable4: ticks (a shot's trail timer)
}  // namespace ClusterBomb

// Kind 72: a thrown knife.
namespace Knife {
inline constexpr ValueSlot trail_timer{13};  // variable
inline constexpr ValueSlot halting{14};  // variable2: 1 = slows to a stop, then speeds up again
inline constexpr ValueSlot halt_phase{15};  // variable3: 0 slowing, 1 speeding up
inline constexpr ValueSlot deflected{16};  // variable4: 1 after the wrench
inline constexpr ValueSlot no_hit_box{19};  // variable6: not 0 = harmless
}  // namespace Knife

// Kind 73: a rocket.
namespace Rocket {
inline constexpr ValueSlot explosion_ticks{13};  // variable
inline constexpr ValueSlot smoke_timer{14};  // variable2: smoke while flying, first puffs while exploding
inline constexpr ValueSlot second_puff_timer{15};  // variable3
inline constexpr ValueSlot deflected{16};  // variable4: 1 after the wrench
inline constexpr ValueSlot state{23};  // variable7: 0 flying, 1 touched a wall, 2 exploding
inline constexpr ValueSlot bounce_next{24};  // variable8: 1 = bounce off the next wall
}  // namespace Rocket

// Kind 76: a red shot that swings over a half circle and then homes in.
namespace RedShot {
inline constexpr ValueSlot heading{13};  // variable: swing angle, then flight direction (degrees)
inline constexpr ValueSlot side{14};  // variable2: -1 or 1, 0 until chosen
inline constexpr ValueSlot phase{15};  // variable3: 0 not launched, 1 swinging, 2 flying
inline constexpr ValueSlot centre_x{18};  // variable5: centre of the swing
inline constexpr ValueSlot centre_y{19};  // variable6
inline constexpr ValueSlot no_aim{22};  // slowdown: not 0 = take no aim at the end of the swing
inline constexpr ValueSlot speed{23};  // variable7: pixels per second
inline constexpr ValueSlot aim{24};  // variable8: the direction it turns to
inline constexpr ValueSlot burst_now{29};  // variable9
}  // namespace RedShot

}  // namespace alt::Effects
