#pragma once
// Alterable slot names of objects of the world: actors, effects, random objects, gadgets, walls,
// doors and zones. Code that uses these names includes this
// file; the event kit includes no family of names.

#include <cstdint>

#include "game/objects/alterable_slot.h"

namespace alt {

// Demo (type 3). An actor driver: walks, animates and shakes the scene actor it is paired with.
// Its slots also have these names in property lists ("#name", "!name"); they run from 0 without gaps.
namespace Demo {
inline constexpr ValueSlot uid{0};  // identity value of the driven sprite
// actor number within the scene / actor id (1986 banner actor; 26,27 villagers)
inline constexpr ValueSlot id{1};
inline constexpr ValueSlot direction{2};  // facing: 1 right, -1 left
inline constexpr ValueSlot movex{3};  // target x of a walk
inline constexpr ValueSlot speedx{4};  // speed towards movex; 0 = arrived
inline constexpr ValueSlot movey{5};  // target y
inline constexpr ValueSlot speedy{6};  // speed towards movey
inline constexpr ValueSlot animstart{7};  // loop start frame
inline constexpr ValueSlot animend{8};  // loop end frame
inline constexpr ValueSlot nextanim{9};  // animation hand-over mode
inline constexpr ValueSlot shake{10};  // shake amplitude of actors
inline constexpr ValueSlot width{11};  // actor width factor
inline constexpr ValueSlot height{12};  // actor height factor
inline constexpr ValueSlot destroy{13};  // 1 = destroy driver and actors
inline constexpr ValueSlot forceframe{14};  // frame to force on actors
inline constexpr ValueSlot forceframe2{15};  // frame forced while animation unchanged
inline constexpr ValueSlot stopped{16};  // 1/2 once horizontal/vertical move arrived
inline constexpr ValueSlot variable{17};  // general variable (fall speed etc.)
inline constexpr ValueSlot staygrounded{18};  // 1 = keep actor on the Solids
inline constexpr ValueSlot patrolrange{19};
inline constexpr ValueSlot patrolspeed{20};
inline constexpr ValueSlot movetime{21};  // cutscene time set when move stops
inline constexpr ValueSlot skip{22};  // 1 = cancel move
inline constexpr ValueSlot animspeed{23};  // animation speed
inline constexpr ValueSlot eyesfollow{24};  // 1 eyes follow protagonist
inline constexpr ValueSlot gravity{25};  // gravity
inline constexpr ValueSlot fallspeed{26};  // fall speed
inline constexpr ValueSlot frametrigger{27};  // set by #FrameTrigger
inline constexpr ValueSlot frametriggerid{28};
// set to -1 when #FrameTrigger is written by the Demo editor
inline constexpr ValueSlot frametriggerdone{29};
inline constexpr ValueSlot movex2{30};  // relative x move request
inline constexpr ValueSlot shaketime{31};  // shake countdown (ticks)
inline constexpr StringSlot animation{0};  // animation to show
inline constexpr StringSlot animwas{1};  // last applied animation
inline constexpr StringSlot patrol{2};  // patrol text (initial "0")
inline constexpr int32_t kValueCount = 32;
inline constexpr int32_t kStringCount = 3;
}  // namespace Demo

// Randoms (type 33). A random object: hit boxes (`type` 0) and effect generators (`type` 5). Its
// numbered values mean one thing to a hit box and another to each kind of generator: the users'
// names are below.
// Its slots also have these names in property lists ("#name", "!name"); they run from 0 without gaps.
namespace Randoms {
inline constexpr ValueSlot xgo{0};
inline constexpr ValueSlot ygo{1};
inline constexpr ValueSlot id{2};  // id of the shot or attack that made a hit box
inline constexpr ValueSlot type{3};  // random_type::
inline constexpr ValueSlot value1{4};  // initial 1
inline constexpr ValueSlot value2{5};
inline constexpr ValueSlot value3{6};
inline constexpr ValueSlot xy{7};
inline constexpr ValueSlot set{8};  // 0 until first update, then 1 (generator kind 13: 2)
inline constexpr ValueSlot value4{9};
inline constexpr ValueSlot value5{10};  // written by goop drops (180, 150+rand(50))
inline constexpr ValueSlot grey{11};  // written 1 by goop drops
inline constexpr ValueSlot value6{12};
inline constexpr ValueSlot directional{13};  // directional hit flag (1 on shot hit boxes)
inline constexpr ValueSlot value7{14};
inline constexpr ValueSlot damagetype{15};  // damage type number (key DamageType); initial 1
inline constexpr ValueSlot water{16};
inline constexpr ValueSlot value8{17};
inline constexpr ValueSlot value9{18};
inline constexpr ValueSlot value10{19};
inline constexpr ValueSlot value11{20};
inline constexpr ValueSlot value12{21};
inline constexpr ValueSlot cutscenemade{22};  // 1 when made while the protagonist is in a cutscene
inline constexpr StringSlot string{0};  // named string slot
inline constexpr StringSlot string2{1};  // named string slot
inline constexpr int32_t kValueCount = 23;
inline constexpr int32_t kStringCount = 2;

// A hit box (`type` random_type::hitbox), by the keys of its property list.
namespace HitBox {
inline constexpr ValueSlot life = value1;  // key Life: grows 60 a second; the box goes once it is spent
inline constexpr ValueSlot damage = value2;  // key Damage; goop drops 1
inline constexpr ValueSlot target = value3;  // hit_target::
inline constexpr ValueSlot post_invincible = value4;  // key PostInvincible: the invincibility it gives
inline constexpr ValueSlot marked = value5;  // 1 on the protagonist's attacks
inline constexpr ValueSlot attack = value6;  // attack_kind::
}  // namespace HitBox

// An effect generator (`type` random_type::generator): what every kind keeps.
namespace Generator {
inline constexpr ValueSlot clock = value1;  // ages 60 a second (kinds 14 and 15 count particles in it)
inline constexpr ValueSlot kind = value2;  // generator_kind::
}  // namespace Generator

// Kind 1: a moving emitter of explosions and smoke.
namespace Generator::Trail {
inline constexpr ValueSlot heading = value3;
inline constexpr ValueSlot speed = value4;
inline constexpr ValueSlot distance_left = value5;  // gone at 0
inline constexpr ValueSlot mode = value6;  // 0 explosion and smoke puffs, 1 a frame every few ticks
inline constexpr ValueSlot frame = value7;  // mode 1's frame
inline constexpr ValueSlot drift_speed = value8;
inline constexpr ValueSlot drift_direction = value9;
inline constexpr ValueSlot frame_every = value10;  // mode 1, in ticks
inline constexpr ValueSlot spread = value11;  // mode 0's spread factor, mode 1's half spread
inline constexpr ValueSlot frame_clock = value12;
inline constexpr ValueSlot large_clock = xy;  // mode 0's larger pair
inline constexpr ValueSlot fade = directional;  // the puffs' fade
}  // namespace Generator::Trail

// Kind 2: a ring of eight sparks.
namespace Generator::SparkRing {
inline constexpr ValueSlot speed = value5;
}  // namespace Generator::SparkRing

// Kind 3: four dust puffs to both sides.
namespace Generator::DustPuffs {
inline constexpr ValueSlot blue = value4;  // 1: blue puffs
inline constexpr ValueSlot divisor = value5;  // the puffs' size and speed divided by it
}  // namespace Generator::DustPuffs

// Kind 4: a fan of five sparks, then a smoke trail.
namespace Generator::SparkFan {
inline constexpr ValueSlot heading = value3;
}  // namespace Generator::SparkFan

// Kind 5: falling debris.
namespace Generator::Debris {
inline constexpr ValueSlot scale = value5;
}  // namespace Generator::Debris

// Kind 6: a poison cloud that hurts the protagonist.
namespace Generator::PoisonCloud {
inline constexpr ValueSlot heading = value3;
inline constexpr ValueSlot speed = value4;
inline constexpr ValueSlot distance_left = value5;  // gone at 0; the puffs shrink with it
inline constexpr ValueSlot unseen = value6;  // not 0: no puffs
inline constexpr ValueSlot hit_clock = grey;
}  // namespace Generator::PoisonCloud

// Kinds 7 and 8: a bomb blast.
namespace Generator::BombBlast {
inline constexpr ValueSlot protagonist_damage = value5;
inline constexpr ValueSlot enemy_damage = value6;
inline constexpr ValueSlot scale = value12;  // at least 1
}  // namespace Generator::BombBlast

// Kind 9: a smoke column with embers.
namespace Generator::SmokeColumn {
inline constexpr ValueSlot ember_clock = value3;
inline constexpr ValueSlot width = value5;
inline constexpr ValueSlot size = value6;  // 1: larger puffs too, 2: embers too
inline constexpr ValueSlot life = value7;  // counts down; gone at 0
inline constexpr ValueSlot large_clock = xy;
}  // namespace Generator::SmokeColumn

// Kind 10: a projectile with a trail.
namespace Generator::Projectile {
inline constexpr ValueSlot heading = value3;
inline constexpr ValueSlot speed = value4;
inline constexpr ValueSlot distance_left = value5;
inline constexpr ValueSlot scale = value6;
inline constexpr ValueSlot trail_clock = value7;
inline constexpr ValueSlot glow_clock = value9;
inline constexpr ValueSlot spark_clock = value10;
inline constexpr ValueSlot sparks = damagetype;  // 1: sparks along the trail
}  // namespace Generator::Projectile

// Kind 11: the fire wave.
namespace Generator::FireWave {
inline constexpr ValueSlot speed = value3;  // horizontal, signed
inline constexpr ValueSlot erupt_clock = value4;
inline constexpr ValueSlot size = value5;
inline constexpr ValueSlot life = value6;  // counts down; gone at 0
inline constexpr ValueSlot damage = value7;  // of each eruption's hit box
inline constexpr ValueSlot running = value11;  // 0: a single eruption where it stands
inline constexpr ValueSlot passes = value12;  // counts its first passes: it follows the ground from the fourth
inline constexpr ValueSlot age = xy;
}  // namespace Generator::FireWave

// Kind 13: a lightning beam from the generator to a target.
namespace Generator::LightningBeam {
inline constexpr ValueSlot target = value3;  // -1 the protagonist, an NPC's id, 0 the point it keeps
inline constexpr ValueSlot protagonist_damage = value4;
inline constexpr ValueSlot enemy_damage = value5;
inline constexpr ValueSlot target_x = value6;
inline constexpr ValueSlot target_y = value7;
inline constexpr ValueSlot end_x = value8;  // where the trace stopped
inline constexpr ValueSlot end_y = value9;
inline constexpr ValueSlot no_flash = value12;  // not 0: no flash of the view at its start
inline constexpr ValueSlot life = directional;  // counts down; gone at 0 (the endless mark stays)
inline constexpr ValueSlot stops_at = damagetype;  // 0 walls, 1 obstacle boxes: what stops the trace besides platforms
}  // namespace Generator::LightningBeam

// Kinds 14 and 15: particles, emitted at a rate or all at once (14) or in a ring (15).
namespace Generator::Particles {
inline constexpr ValueSlot count = value1;  // particles left
inline constexpr ValueSlot size = value3;  // at least 1
inline constexpr ValueSlot rate = value4;  // kind 14: particles a second (0: all at once)
inline constexpr ValueSlot ring_angle = value4;  // kind 15: the next particle's direction
inline constexpr ValueSlot frame = value6;
inline constexpr ValueSlot particle_kind = value7;  // the particles' effect kind
inline constexpr ValueSlot speed = value8;
inline constexpr ValueSlot slowdown = value9;
inline constexpr ValueSlot direction = value10;  // kind 14: 0 any, else within `spread` of it
inline constexpr ValueSlot fade = value10;  // the particles' fade: the same value as the direction
inline constexpr ValueSlot spread = value11;
inline constexpr ValueSlot emit_clock = value12;
inline constexpr ValueSlot animation_speed = grey;
inline constexpr ValueSlot resize = directional;
inline constexpr ValueSlot spin = damagetype;
}  // namespace Generator::Particles

// Kind 16: the charging flash.
namespace Generator::ChargingFlash {
inline constexpr ValueSlot life = value3;  // counts down; the end flash at 0
inline constexpr ValueSlot streak_clock = value4;
inline constexpr ValueSlot last_angle = value5;  // where the last streak came from
}  // namespace Generator::ChargingFlash

// Kind 17: a falling burning body.
namespace Generator::BurningBody {
inline constexpr ValueSlot speed_x = value3;
inline constexpr ValueSlot gravity = value4;
inline constexpr ValueSlot fall_speed = value5;
inline constexpr ValueSlot frame = value6;
inline constexpr ValueSlot spread = value7;
inline constexpr ValueSlot emit_every = value8;
inline constexpr ValueSlot fade = value9;
inline constexpr ValueSlot life = value10;  // counts down; gone at 0
inline constexpr ValueSlot emit_clock = value11;
}  // namespace Generator::BurningBody

// Kind 18: a charge-up, then a fired shot.
namespace Generator::ChargedShot {
inline constexpr ValueSlot scale = value3;
inline constexpr ValueSlot speed = value4;
inline constexpr ValueSlot shot_variable = value6;  // the fired shot's `variable`
}  // namespace Generator::ChargedShot

// Kind 19: a smouldering source.
namespace Generator::Smoulder {
inline constexpr ValueSlot pace = value3;  // grows with the clock; a puff takes 10 to 12
}  // namespace Generator::Smoulder

// Kind 20: twin spark fans with smoke columns.
namespace Generator::TwinFans {
inline constexpr ValueSlot smoke = value4;  // 1: smoke in place of the explosions
inline constexpr ValueSlot divisor = value5;  // the fans' size and speed divided by it
}  // namespace Generator::TwinFans

// Kind 21: the goop burst.
namespace Generator::GoopBurst {
inline constexpr ValueSlot spread = value4;
inline constexpr ValueSlot amount = value5;
}  // namespace Generator::GoopBurst

}  // namespace Randoms

// Effects (type 87). An effect: a projectile, a particle or a piece of scenery with a behaviour
// chosen by its kind.
// Its slots also have these names in property lists ("#name", "!name"); they run from 0 without gaps.
namespace Effects {
inline constexpr ValueSlot set{0};  // per-kind state
inline constexpr ValueSlot type{1};  // the effect kind (effect_kind::)
inline constexpr ValueSlot life{2};  // age +60/s; capped at 100 while death is 0
inline constexpr ValueSlot x{3};  // exact x to take while life is 0 (0 keep)
inline constexpr ValueSlot y{4};  // exact y to take while life is 0 (0 keep)
inline constexpr ValueSlot movespeed{5};  // speed px/s along movedir; negative = ballistic
inline constexpr ValueSlot movedir{6};  // direction degrees; ballistic x speed
inline constexpr ValueSlot opacity{7};  // opacity percent, starts 100 (alpha = opacity-to-alpha)
inline constexpr ValueSlot subopacity{8};  // opacity lost per second
inline constexpr ValueSlot resize{9};  // width gained per second
inline constexpr ValueSlot animdestroy{10};  // 1 destroyed when animation finished
inline constexpr ValueSlot death{11};  // life at which destroyed; 0 never
inline constexpr ValueSlot angle{12};  // display rotation deg/s
inline constexpr ValueSlot variable{13};  // per-kind value (e.g. text/flag trigger token, room-set-up x)
inline constexpr ValueSlot variable2{14};  // per-kind value (e.g. elevator stop marker: 1 = start stop)
inline constexpr ValueSlot variable3{15};  // per-kind value; 0 -> -1 by randomize_angle_once
inline constexpr ValueSlot variable4{16};  // > 0: orbit radius grows
inline constexpr ValueSlot gravity{17};  // y speed px/s of ballistic motion
inline constexpr ValueSlot variable5{18};  // per-kind value (shot magnet reach; charge field radius)
// per-kind value (ladder top platform; parry sets 1 on projectiles)
inline constexpr ValueSlot variable6{19};
inline constexpr ValueSlot damager{20};  // contact damage to protagonist (0 harmless)
inline constexpr ValueSlot cutscene{21};  // per-kind value; -55 cover/fade effects; kind 51: 97, 98, 99
inline constexpr ValueSlot slowdown{22};  // speed lost per second
inline constexpr ValueSlot variable7{23};
inline constexpr ValueSlot variable8{24};  // per-kind value (ladder: 1 while protagonist on it)
inline constexpr ValueSlot cutscenemade{25};  // >0 removed while protagonist in cutscene state
inline constexpr ValueSlot dontdestroy{26};  // 1 exempts from cutscene removal and survives room change
inline constexpr ValueSlot fixheight{27};  // height held at this value while growing
inline constexpr ValueSlot fixwidth{28};  // width held while growing, growth goes to height
inline constexpr ValueSlot variable9{29};  // per-kind value; read by utility events
inline constexpr StringSlot string{0};  // per-kind text, starts "0" (flag trigger: StoryFlags key)
inline constexpr int32_t kValueCount = 30;
inline constexpr int32_t kStringCount = 1;
// The transition page's blades (kind 161616): the distance from the cover's centre point and the
// direction they keep at it.
namespace TransitionBlade {
inline constexpr ValueSlot distance{15};
inline constexpr ValueSlot direction{19};
}  // namespace TransitionBlade
// The pause map's room marker (value 1 -666) and elevator cursors (-668): the blink clock, and the
// room marker's one-shot mark of its pulse ring.
namespace MapMarker {
inline constexpr ValueSlot blink{6};
inline constexpr ValueSlot pulsed{24};
}  // namespace MapMarker
namespace SpeakerMarker {  // kind 5 (speech_bubble_pointer), the marker of a dialogue box's speaker
inline constexpr ValueSlot box_id{6};  // the box's id; the panel's id for panel decorations
inline constexpr ValueSlot speaker{13};  // the speaking Demo's id
}  // namespace SpeakerMarker

// Kind 21, the stepped ray (also the enemies' sight probe).
namespace SteppedRay {
inline constexpr ValueSlot dodgeable{6};  // 0: the protagonist's dodge ability can make it miss; a probe's sight
inline constexpr ValueSlot shooter{13};  // id of the NPC that made it, never hit by its own ray
inline constexpr ValueSlot last_step{14};  // the walk makes this (truncated) + 1 steps
inline constexpr ValueSlot direction{15};  // step direction degrees
inline constexpr ValueSlot target{16};  // -1 protagonist, -589 marked HUD piece, > 0 any other NPC, 0 none
inline constexpr ValueSlot horizontal_sign{17};  // sign of the step's horizontal part
inline constexpr ValueSlot result{18};  // the target once hit
inline constexpr ValueSlot walk{19};  // 0 new, 1 walked, 2 stopped
inline constexpr ValueSlot step_length{23};  // pixels a step; 0 means 16
inline constexpr ValueSlot player_contact{24};  // 1 report a touch of the protagonist; 2 once touched
}  // namespace SteppedRay
}  // namespace Effects

// Gadget (type 162). A world gadget; the meaning of most values depends on its kind (value 0), see
// the kind aliases.
namespace Gadget {
inline constexpr ValueSlot kind{0};  // gadget kind (gadget_kind::)
// the gadget's number or link id (from next_object_id); parts, platforms and bodies point at it
inline constexpr ValueSlot id{1};
inline constexpr ValueSlot setup_stage{2};  // 0 new, 1 numbered, 2 set up; kinds go on to 3 and up
inline constexpr ValueSlot value3{3};  // per kind
inline constexpr ValueSlot value4{4};  // per kind
inline constexpr ValueSlot value5{5};  // per kind
inline constexpr ValueSlot value6{6};  // per kind
inline constexpr ValueSlot value7{7};  // per kind
inline constexpr ValueSlot value8{8};  // per kind
inline constexpr ValueSlot value9{9};  // per kind
inline constexpr ValueSlot value10{10};  // per kind
inline constexpr ValueSlot value11{11};  // per kind; the impact wave sets it to 1 on gadgets it hits
inline constexpr ValueSlot value12{12};  // per kind
// per kind; kind 0 with 1 here is destroyed by the final boss's pose reset
inline constexpr ValueSlot value13{13};
inline constexpr ValueSlot value14{14};  // per kind
inline constexpr ValueSlot value15{15};  // per kind
inline constexpr ValueSlot value16{16};  // per kind
inline constexpr ValueSlot value17{17};  // per kind
inline constexpr ValueSlot value18{18};  // per kind
inline constexpr ValueSlot value19{19};  // per kind
inline constexpr ValueSlot value20{20};  // per kind
inline constexpr ValueSlot value21{21};  // per kind
inline constexpr ValueSlot value22{22};  // per kind
inline constexpr ValueSlot value23{23};  // per kind
// parameter text: a comma list read at set-up (record text, request, key)
inline constexpr StringSlot params{0};

// Kind 0 as a wrench point or bolt.
namespace WrenchPoint {
inline constexpr ValueSlot hooked{3};  // 1 while marked or hooked by the wrench (zero_player_state clears it)
inline constexpr ValueSlot bolt_id{11};  // the point's or bolt's id
inline constexpr ValueSlot turnable{12};  // 0 = the bolt may be turned
inline constexpr ValueSlot keep_mark{19};  // 1 = the mark stays while the protagonist hangs
inline constexpr ValueSlot battery_bolt{20};  // 1 = a battery bolt
}  // namespace WrenchPoint

// Kind 10 as the save statue.
namespace SaveStatue {
inline constexpr ValueSlot at_statue{7};  // 1 while the protagonist stands at it
inline constexpr ValueSlot statue_type{22};  // statue type ("statuetype")
}  // namespace SaveStatue

// Kinds 36 and 37, a train's cars and doors (the doors are cars too).
namespace Train {
inline constexpr ValueSlot distance_left{7};  // pulling in: pixels still to travel
inline constexpr ValueSlot home_x{8};  // pulling in: the car's x at rest
inline constexpr ValueSlot boarded{9};  // a door: 1 once boarded
inline constexpr ValueSlot travel_direction{10};  // a door: 1 or -1, the way a train leaving from it goes
}  // namespace Train

// Kind 49 as an item an NPC can hold (the first area's chargers and spin chargers hold it as a
// shield).
namespace Item {
inline constexpr ValueSlot holder_id{7};  // id of the holding NPC (0 free)
inline constexpr ValueSlot angle{8};  // advancing angle; a shield's holder pulses with sin(2 x this)
inline constexpr ValueSlot knocked_loose{10};  // positive when knocked loose (a shield broken)
}  // namespace Item

// The pillars and pillar tops of the area-one fights (kinds -5, -6, -7).
namespace Pillar {
inline constexpr ValueSlot target_y{3};  // target y of the pillar top
inline constexpr ValueSlot sway{7};  // sway phase; hump flag
inline constexpr ValueSlot follows_apex{8};  // follows the hump profile
inline constexpr ValueSlot fast_follow{9};  // 1 for a faster approach
}  // namespace Pillar

// Kind 28 as grass of the hunt.
namespace HidingGrass {
inline constexpr ValueSlot hiding{7};  // 1 = hiding grass
inline constexpr ValueSlot deep{8};  // 1 = deep grass
inline constexpr ValueSlot leaf_timer{15};  // leaf timer
inline constexpr ValueSlot walk_point_cooldown{19};  // a walk point is eligible while 0 or less
}  // namespace HidingGrass

// Kind 28 as a track waypoint.
namespace Waypoint {
inline constexpr ValueSlot path_id{7};  // path id
inline constexpr ValueSlot index{8};  // waypoint index
inline constexpr ValueSlot reverse{9};  // 1 = reverse after it
}  // namespace Waypoint

// Kind -85, the beast's core.
namespace BeastCore {
inline constexpr ValueSlot number{7};  // core number
inline constexpr ValueSlot host_part{8};  // id of the host part
inline constexpr ValueSlot orbit_angle{9};  // orbit angle
inline constexpr ValueSlot orbit_radius{10};  // orbit radius
inline constexpr ValueSlot pulse_angle{11};  // pulse angle
inline constexpr ValueSlot in_front{19};  // 1 while in front
}  // namespace BeastCore

// The final boss's grab point (kind 0).
namespace GrabPoint {
inline constexpr ValueSlot x{4};  // receives its x
inline constexpr ValueSlot y{5};  // receives its y
inline constexpr ValueSlot grab_point{13};  // 1 marks the grab point
}  // namespace GrabPoint

// Kind 20.
namespace AreaKeyCarrier {
inline constexpr StringSlot area_key{0};  // first token = room's area key (copied to scratch_list)
}  // namespace AreaKeyCarrier

// Kind 53.
namespace HelpBubble {
inline constexpr ValueSlot zone_width{7};  // zone width px
inline constexpr ValueSlot zone_height{8};  // zone height px
inline constexpr ValueSlot picture_frame{10};  // frame of "Help 0"
inline constexpr ValueSlot blink{11};  // >0 picture blinks
inline constexpr ValueSlot left{14};  // left edge of open bubble
inline constexpr ValueSlot bottom{15};  // bottom edge of open bubble
inline constexpr ValueSlot pieces_made{16};  // 1 once pieces created
inline constexpr ValueSlot in_zone{17};  // 1 protagonist in zone this update
inline constexpr ValueSlot state{18};  // 0 closed, 1 opening/open, 2 closing
inline constexpr ValueSlot progress{19};  // opening 0..1, closing 1..2
inline constexpr ValueSlot blink_clock{20};  // blink clock
inline constexpr ValueSlot bob_angle{21};  // bob angle degrees
inline constexpr ValueSlot prompt_clock{22};  // prompt clock 0..4
inline constexpr StringSlot params{0};  // tokens 5-7 button prompts (button+x+pattern)
}  // namespace HelpBubble

// Kind 34.
namespace GasCloud {
inline constexpr ValueSlot stage{2};  // 2 waiting, 3 set up
inline constexpr ValueSlot x{4};  // x at set-up
inline constexpr ValueSlot y{5};  // y at set-up
inline constexpr ValueSlot scale{7};  // width / image width at set-up
inline constexpr ValueSlot size_phase{8};  // size phase degrees
inline constexpr ValueSlot spin{9};  // spin deg/s
inline constexpr ValueSlot base_opacity{10};  // base opacity %
inline constexpr ValueSlot opacity_phase{11};  // opacity phase degrees
inline constexpr StringSlot colour{0};  // token 1 colour 0xBBGGRR
}  // namespace GasCloud

// Kind 31.
namespace Generator {
inline constexpr ValueSlot battery_link{7};  // battery link number; wired lamps' value 11
inline constexpr ValueSlot charge_rate{8};  // charge rate
inline constexpr ValueSlot drain_rate{9};  // drain rate % per second (0 never)
inline constexpr ValueSlot hold_time{10};  // hold time frames
inline constexpr ValueSlot gauge_made{11};  // gauge created
inline constexpr ValueSlot charge{12};  // charge 0..1
inline constexpr ValueSlot hold_timer{13};  // hold timer frames
inline constexpr ValueSlot permanent{14};  // 1 remember charge in StoryFlags when full
inline constexpr ValueSlot shown_charge{15};  // shown charge
inline constexpr ValueSlot light_linked{16};  // >0 takes part in green-light step
inline constexpr ValueSlot power_state{16};  // 0 off, 1 switching on, 2 on, -1 switching off
inline constexpr ValueSlot fed{17};  // fed by electricity this frame
inline constexpr ValueSlot darkness{18};  // subtractive := 100 - v18 while full
inline constexpr StringSlot params{0};  // token 1 green-light link, token 2 battery key number
}  // namespace Generator

// Kind 54.
namespace Schematic {
inline constexpr ValueSlot hop_phase{7};  // hop phase degrees
inline constexpr ValueSlot rest_y{8};  // resting y; 0 not yet taken
inline constexpr ValueSlot look_chosen{21};  // 1 once look chosen
inline constexpr StringSlot params{0};  // token 1 name text id, tokens 2-5 component numbers
}  // namespace Schematic

// Kind 1.
namespace BoxBody {
inline constexpr ValueSlot npc_id{1};  // box NPC id (= gadget id)
inline constexpr ValueSlot glint_timer{7};  // glint timer ticks
inline constexpr ValueSlot airborne_mark{13};  // airborne mark (breakable, heavy)
inline constexpr ValueSlot heavy{14};  // 1 heavy box (landing thud, snow drift)
inline constexpr ValueSlot no_slide{15};  // 1 no sliding on ground
inline constexpr ValueSlot breakable{16};  // 1 breakable
inline constexpr ValueSlot heat_timer{17};  // 0 not heatable, 1 cool, >1 heated
inline constexpr ValueSlot steam{18};  // steam accumulator while heated
inline constexpr ValueSlot hit_damage{19};  // airborne hit box damage; 0 -> 60
inline constexpr ValueSlot place_x{20};  // placement x, part of box key
inline constexpr ValueSlot place_y{21};  // placement y, part of box key
inline constexpr ValueSlot is_keybox{22};  // 1 = key box
}  // namespace BoxBody

// Kind 35.
namespace SpringTarget {
inline constexpr ValueSlot identity{1};  // identity shared with NPC body and tether
inline constexpr ValueSlot stage{2};  // 2 waiting, 3 set up
inline constexpr ValueSlot anchor_x{4};  // anchor x
inline constexpr ValueSlot anchor_y{5};  // anchor y
inline constexpr ValueSlot swing_dir{7};  // swing direction degrees
inline constexpr ValueSlot swing_amp{8};  // swing amplitude px
inline constexpr ValueSlot swing_phase{9};  // swing phase degrees
inline constexpr ValueSlot blink{10};  // blink counter frames
inline constexpr ValueSlot orbit_angle_x{11};  // orbit angle x (token 4)
inline constexpr ValueSlot orbit_angle_y{12};  // orbit angle y (token 7)
inline constexpr ValueSlot orbit_speed_x{13};  // orbit speed x (token 2)
inline constexpr ValueSlot orbit_speed_y{14};  // orbit speed y (token 5)
inline constexpr ValueSlot orbit_radius_x{15};  // orbit radius x (token 3)
inline constexpr ValueSlot orbit_radius_y{16};  // orbit radius y (token 6)
inline constexpr ValueSlot orbit_centre_x{17};  // orbit centre x
inline constexpr ValueSlot orbit_centre_y{18};  // orbit centre y
inline constexpr ValueSlot orbiting{21};  // 1 when orbit speed non-zero
}  // namespace SpringTarget

// Kind 48.
namespace AlienController {
inline constexpr ValueSlot stage{2};  // 2 waiting, 3 set up
inline constexpr ValueSlot burst_done{7};  // first-frame burst done
inline constexpr ValueSlot goo_timer{8};  // goo timer frames
inline constexpr ValueSlot puff_timer{9};  // puff timer frames
inline constexpr ValueSlot surface{10};  // 0 stay, 1 snap to floor, -1 snap to ceiling
inline constexpr ValueSlot age{12};  // age frames; hatches at 120
inline constexpr ValueSlot npc_type{13};  // NPC type that hatches
inline constexpr ValueSlot size{18};  // passed to enemy controller (value 18)
inline constexpr ValueSlot no_successor{21};  // 0 enemy controller replaces it
}  // namespace AlienController

// Kind 19.
namespace PolarityBar {
inline constexpr ValueSlot stage{2};  // 2 due, 3 home nut made, 4 far nut made
inline constexpr ValueSlot polarity{7};  // +1 Blue Bar, -1 Red Bar
inline constexpr ValueSlot home_x{8};  // home x
inline constexpr ValueSlot home_y{9};  // home y
inline constexpr ValueSlot shine_timer{10};  // shine timer frames
inline constexpr ValueSlot impact_hit{11};  // 1 after impact wave hit (impact_wave_effect sets)
inline constexpr ValueSlot flipped{12};  // 0 home, 1 far end
inline constexpr ValueSlot flip_marker{13};  // marker during flip
}  // namespace PolarityBar

// Kind 40.
namespace CarrierBox {
inline constexpr ValueSlot stage{2};  // 2 waiting, 3 set up
inline constexpr ValueSlot box_frozen{9};  // 0 box follows gadget
}  // namespace CarrierBox

// Kind 44.
namespace TrilightGate {
inline constexpr ValueSlot stage{2};  // 2 ready, 3 set up
inline constexpr ValueSlot x{4};  // x at set-up
inline constexpr ValueSlot rest_y{5};  // closed rest y
inline constexpr ValueSlot link{7};  // link number (trilight key)
inline constexpr ValueSlot trigger_offset{16};  // trigger offset
}  // namespace TrilightGate

// Kind 41.
namespace KnockLooseBlock {
inline constexpr ValueSlot stage{2};  // 2 waiting, 3 set up
inline constexpr ValueSlot player_below{7};  // protagonist below (0/1)
inline constexpr ValueSlot release_clock{8};  // frames since release; area sets 1 to release
inline constexpr ValueSlot drift{9};  // drift; area sets 1 to mark
inline constexpr ValueSlot vspeed{10};  // vertical speed
}  // namespace KnockLooseBlock

// Kind 33.
namespace PulleyPlatform {
inline constexpr ValueSlot stage{2};  // 2, then 3 once box exists
inline constexpr ValueSlot home_x{4};  // home x
inline constexpr ValueSlot home_y{5};  // home y
inline constexpr ValueSlot pulley{7};  // pulley number followed
inline constexpr ValueSlot track_length{8};  // track length
inline constexpr ValueSlot track_dir{9};  // track direction degrees
inline constexpr ValueSlot driven{10};  // set 1 by drive_pulley_platforms; root clears each update
inline constexpr ValueSlot fraction{11};  // travel fraction p3
inline constexpr ValueSlot stop_reported{12};  // 1 when pulley reports stop
inline constexpr ValueSlot prev_x{13};  // x before move this update
inline constexpr ValueSlot prev_y{14};  // y before move this update
inline constexpr ValueSlot stay_far{18};  // 1 stays at far end
}  // namespace PulleyPlatform

// Kind 0.
namespace Pulley {
inline constexpr ValueSlot stage{2};  // 2 due, 3 done
inline constexpr ValueSlot hanging{3};  // 1 while protagonist hangs from it
inline constexpr ValueSlot origin_x{4};  // origin x (track start / rope top)
inline constexpr ValueSlot origin_y{5};  // origin y
inline constexpr ValueSlot lamp_chest{11};  // chest number (chest's value 21); cleared when lamp goes out
inline constexpr ValueSlot link{11};  // number linking still to generator, door or chest
inline constexpr ValueSlot padlocked{12};  // 1 = locked by a padlock
inline constexpr ValueSlot angle_or_rise{12};  // track angle deg (track) / top rise speed (rope) (token 2)
inline constexpr ValueSlot marked{12};  // set 1 by link functions
inline constexpr ValueSlot speed{13};  // track speed / sinking speed; 0 at rest (token 3)
inline constexpr ValueSlot length{14};  // track / travel length (token 4)
inline constexpr ValueSlot track_dir{15};  // direction along track +1/-1
inline constexpr ValueSlot travelled{16};  // distance travelled (track) / current rise speed (rope)
inline constexpr ValueSlot prev_x{17};  // x before step; rope: rise delay frames
inline constexpr ValueSlot prev_y{18};  // y before step; rope: completion 0 free,1 bottom,2 reported
inline constexpr ValueSlot form{19};  // 0 track pulley, 1 rope pulley (token 6)
inline constexpr ValueSlot lamp{20};  // 1 = bulb-chest lamp
// away-from-top latch; also bulb-linked gadget mark (value 20 = 1)
inline constexpr ValueSlot away_latch{20};
inline constexpr ValueSlot creak{21};  // creak accumulator frames
}  // namespace Pulley

// Kind 7.
namespace Roadblock {
inline constexpr ValueSlot stage{2};  // 2 params due, 3 params read, 4 box made
inline constexpr ValueSlot angle{3};  // travel angle degrees (token 3)
inline constexpr ValueSlot x{4};  // tracked exact x
inline constexpr ValueSlot y{5};  // tracked exact y
inline constexpr ValueSlot placed{6};  // set 1 by room loader
inline constexpr ValueSlot speed{7};  // >0 opening speed; 0 rest; <0 closing timer, -105 sliding back
inline constexpr ValueSlot start_x{8};  // start x
inline constexpr ValueSlot start_y{9};  // start y
inline constexpr ValueSlot distance{10};  // travel distance (token 5)
inline constexpr ValueSlot open_state{11};  // 0 normal, 1 open for good, 2 look applied
inline constexpr ValueSlot return_speed{12};  // return speed (token 2)
inline constexpr ValueSlot hold{13};  // non-zero skips closing tremble
inline constexpr ValueSlot close_rate_mod{14};  // closing timer runs (60 - v14)/s (token 4)
inline constexpr ValueSlot carry_bonus{15};  // carry bonus speed (token 8)
}  // namespace Roadblock

// Kind 7 as a platform that a finished ledge climb lands on.
namespace ClimbPlatform {
inline constexpr ValueSlot takes_climb{13};  // 1 = the next finished ledge climb lands on its top
}  // namespace ClimbPlatform

// Kind 3.
namespace BashableRock {
inline constexpr ValueSlot stage{2};  // 2 standing, 3 breaking, 4 broken and flying
inline constexpr ValueSlot glint_clock{3};  // glint clock ticks
inline constexpr ValueSlot flight_speed{7};  // flight speed of broken rock
inline constexpr ValueSlot flight_dir{8};  // flight direction degrees
inline constexpr ValueSlot vspeed{9};  // vertical speed of broken rock
inline constexpr ValueSlot hard{12};  // 1 = hard rock (frame 17)
inline constexpr ValueSlot orbit_angle{13};  // orbit angle (orbiting rock)
inline constexpr ValueSlot tilt_phase{14};  // orbit tilt phase degrees
inline constexpr ValueSlot orbiting{16};  // 1 = orbiting rock (no companion box)
inline constexpr ValueSlot unhittable{17};  // 1 = cannot be hit this update
inline constexpr ValueSlot fuse_cut{18};  // 1 cuts overlapping bomb fuse (setter unknown)
inline constexpr ValueSlot orbit_radius{19};  // orbit radius 64..256
inline constexpr ValueSlot growth{20};  // growth factor 0..1
inline constexpr ValueSlot smoke_done{21};  // appearance smoke made
inline constexpr ValueSlot remove{23};  // 1 = remove with its box
}  // namespace BashableRock

// Kind 22.
namespace PolaritySwitch {
inline constexpr ValueSlot stage{2};  // 2 due, 3 done
inline constexpr ValueSlot pressed{7};  // pressed this update
inline constexpr ValueSlot latched{8};  // 1 down, 0 up
}  // namespace PolaritySwitch

// Kind 12.
namespace Wheel {
inline constexpr ValueSlot stage{2};  // 2 params due, 3 read
inline constexpr ValueSlot turned{3};  // 1 after driven turn
inline constexpr ValueSlot mode{4};  // 0 driven, 1 constant spinner (token 9)
inline constexpr ValueSlot locked{6};  // 1 locked
inline constexpr ValueSlot spin_speed{7};  // spin speed deg/s
inline constexpr ValueSlot base_speed{8};  // base speed (token 2)
inline constexpr ValueSlot return_speed{9};  // return speed deg/s (token 3)
inline constexpr ValueSlot angle{10};  // tracked angle degrees
inline constexpr ValueSlot record{11};  // token 7 (record lock, drop quads)
inline constexpr ValueSlot lock_marked{22};  // 1 lock has been marked
}  // namespace Wheel

// Kind 17.
namespace BlowBlock {
inline constexpr ValueSlot subnumber{3};  // sub-number (token 2), part of blow-door key
inline constexpr ValueSlot x{4};  // exact x
inline constexpr ValueSlot y{5};  // exact y
inline constexpr ValueSlot decel{6};  // deceleration px/s^2 (token 3)
inline constexpr ValueSlot spring_back{7};  // 1 spring-back block (token 4)
inline constexpr ValueSlot direction{8};  // travel direction degrees (token 6)
inline constexpr ValueSlot permanent{9};  // 1 permanent group (token 10)
inline constexpr ValueSlot group{10};  // group id (token 1)
inline constexpr ValueSlot done{11};  // 1 recorded permanent block, no longer reacts
inline constexpr ValueSlot speed{12};  // signed speed along direction; <0 moving back
inline constexpr ValueSlot launch_speed{14};  // launch speed (token 8); return limit
inline constexpr ValueSlot blocked{15};  // blocked mark of current motion step
inline constexpr ValueSlot hit_distance{16};  // distance to blast this update; 0 not hit
inline constexpr ValueSlot reaction{17};  // 1 reactive, 0 inert solid, -1 ghost (frame 29)
inline constexpr ValueSlot no_carry{18};  // must be 0 to carry protagonist
inline constexpr ValueSlot spring_stopped{19};  // 1 returning block stopped by movement box; root clears
}  // namespace BlowBlock

// Kind 25.
namespace Elevator {
inline constexpr ValueSlot riding{3};  // 1 from start of a ride
inline constexpr ValueSlot cage_exists{9};  // 1 while cage boxes exist
inline constexpr ValueSlot rumble_timer{10};  // rumble timer frames
inline constexpr ValueSlot gates_frozen{14};  // gates updated only while 0
inline constexpr ValueSlot call_y{20};  // call target y
inline constexpr ValueSlot call_dir{21};  // +1 down, -1 up, 0 rest
}  // namespace Elevator

// Kind 5.
namespace Heart {
inline constexpr ValueSlot taken{3};  // 1 once taken
inline constexpr ValueSlot bob_phase{7};  // bob phase degrees
inline constexpr ValueSlot centre_y{8};  // centre line y (y when created)
inline constexpr ValueSlot lifetime{11};  // lifetime ticks; negative permanent
}  // namespace Heart

// Kind 8.
namespace Key {
inline constexpr ValueSlot taken{3};  // 1 once picked up
inline constexpr ValueSlot body_x{4};  // x where body is made
inline constexpr ValueSlot body_y{5};  // y where body is made (body 25 px lower)
inline constexpr ValueSlot start_speed2{7};  // body NPC start speed2 (-800 enemy drop)
inline constexpr ValueSlot record{8};  // 1 record key saved in StoryFlags
inline constexpr ValueSlot flash_done{9};  // appearance flash done
inline constexpr ValueSlot picked{10};  // set 1 at pickup
}  // namespace Key

// Kind 23.
namespace TeslaCoil {
// power channel number (token 1); released by tesla_channel_release for any kind
inline constexpr ValueSlot channel{3};
inline constexpr ValueSlot number{3};  // stalk number
// 1 zapping this update (any kind with value 7 = 0 releases its channel)
inline constexpr ValueSlot zapping{7};
inline constexpr ValueSlot glow_timer{8};  // glow timer frames
inline constexpr ValueSlot range{9};  // range px (token 2); 0 -> 384
inline constexpr ValueSlot puff_timer{10};  // puff timer while zapping
inline constexpr ValueSlot stop_puff_due{11};  // 1 while stop puff due
inline constexpr ValueSlot target_kind{12};  // 0 none, 1 protagonist, 2 effect 36/30, 3 effect -16813
inline constexpr ValueSlot target_x{13};  // target x
inline constexpr ValueSlot target_y{14};  // target y
inline constexpr ValueSlot lift_record{18};  // record number of linked lift (token 3)
}  // namespace TeslaCoil

// Kind 24.
namespace TeslaLift {
// power channel number (token 1); released by tesla_channel_release for any kind
inline constexpr ValueSlot channel{3};
inline constexpr ValueSlot origin_x{4};  // origin x
inline constexpr ValueSlot origin_y{5};  // origin y
inline constexpr ValueSlot out_speed{7};  // outward speed (token 3)
inline constexpr ValueSlot angle{8};  // track angle (token 4)
inline constexpr ValueSlot length{9};  // track length (token 5)
inline constexpr ValueSlot return_top_speed{10};  // top return speed (token 6)
inline constexpr ValueSlot return_accel{11};  // return acceleration (token 7)
inline constexpr ValueSlot distance{12};  // distance from origin along track
inline constexpr ValueSlot return_speed{13};  // current return speed
inline constexpr ValueSlot blocked{14};  // 1 blocked this step
inline constexpr ValueSlot last_motion{15};  // 1 outward, 2 returning
inline constexpr ValueSlot stay{19};  // 1 stays at far end
inline constexpr ValueSlot skip_carry{20};  // skip-carry counter 2,1,0
}  // namespace TeslaLift

// Kind 50.
namespace Stalk {
inline constexpr ValueSlot root_x{4};  // root x (segment 0)
inline constexpr ValueSlot root_y{5};  // root y (segment 0)
inline constexpr ValueSlot number{7};  // stalk number k
inline constexpr ValueSlot rest_angle{8};  // resting angle degrees
inline constexpr ValueSlot state{10};  // 1 armed, 2 raised, 20-60 bursting, 60+ over
inline constexpr ValueSlot spin{11};  // spin angle once burst
inline constexpr ValueSlot sway_phase{13};  // sway phase degrees
inline constexpr ValueSlot segment_index{15};  // segment index 0..6
inline constexpr ValueSlot smoke_clock{16};  // smoke clock once burst
}  // namespace Stalk

// Kind 38.
namespace Bird {
inline constexpr ValueSlot vaccel{7};  // vertical acceleration; 0 perching
inline constexpr ValueSlot vspeed{8};  // vertical speed
inline constexpr ValueSlot hspeed{9};  // horizontal speed
inline constexpr ValueSlot variant{11};  // 0 perching, 1 passing
inline constexpr ValueSlot took_off{16};  // 1 on take-off
}  // namespace Bird

// Kind 39, a tree's trunk: its display angle swings as amplitude x sin(phase) + rest angle.
namespace SwayingTrunk {
inline constexpr ValueSlot growth_scale{7};  // size over twice the image, grows towards 1
inline constexpr ValueSlot swing_amplitude{8};  // degrees
inline constexpr ValueSlot swing_phase{10};  // degrees
inline constexpr ValueSlot phase_speed{11};  // degrees per second
inline constexpr ValueSlot rest_angle{19};  // degrees
inline constexpr ValueSlot hides_base{21};  // 1: the base, and the two low pieces made then, are hidden
}  // namespace SwayingTrunk

// Kind 11.
namespace Chest {
inline constexpr ValueSlot use_mark{7};  // 1 while protagonist stands at it
inline constexpr ValueSlot item{8};  // item number >0
inline constexpr ValueSlot sparkle_timer{9};  // sparkle countdown ticks
inline constexpr ValueSlot reward_timer{10};  // reward timer ticks; 0 idle, 1 at opening
inline constexpr ValueSlot loot_class{11};  // 0 component chest, >=1 other loot
inline constexpr ValueSlot state{12};  // -2 unlock pending, -1 not openable, 0 closed, 1 opened
inline constexpr ValueSlot bulb_id{21};  // bulb id
inline constexpr ValueSlot lamp_lit{22};  // lamp lit 1 / unlit 0
}  // namespace Chest

// Kind 26.
namespace ElevatorDoor {
inline constexpr ValueSlot open{7};  // 1 open, 0 closed
inline constexpr ValueSlot home_y{8};  // home y (closed)
}  // namespace ElevatorDoor

// Kind 49.
namespace EnemyController {
inline constexpr ValueSlot npc_id{7};  // id of controlled NPC; 0 none
inline constexpr ValueSlot pulse{8};  // pulse phase degrees
inline constexpr ValueSlot attached{9};  // attached this frame
inline constexpr ValueSlot fall_state{10};  // 0 riding, 1 just detached, 2 falling
inline constexpr ValueSlot vspeed{11};  // vertical speed while falling
inline constexpr ValueSlot gravity{12};  // gravity while falling
inline constexpr ValueSlot trail_timer{13};  // trail timer frames
inline constexpr ValueSlot size{18};  // size factor (0 -> 1)
}  // namespace EnemyController

// Kind 58.
namespace GuideFly {
inline constexpr ValueSlot route{7};  // route number; 0 always shown
inline constexpr ValueSlot stage{8};  // 0 new, 1 kept, 2 glow created
inline constexpr ValueSlot hover_angle{9};  // hover angle degrees
inline constexpr ValueSlot home_x{10};  // home x
inline constexpr ValueSlot home_y{11};  // home y
}  // namespace GuideFly

// Kind 59.
namespace GuideFlyHover {
inline constexpr ValueSlot route{7};  // route number; 0 always shown
inline constexpr ValueSlot stage{8};  // 0 new, 1 kept, 2 glow created
inline constexpr ValueSlot hover_angle{9};  // hover angle degrees
inline constexpr ValueSlot hover_centre_x{10};  // hover centre x
inline constexpr ValueSlot hover_centre_y{11};  // hover centre y
}  // namespace GuideFlyHover

// Kind 45.
namespace TrilightLamp {
inline constexpr ValueSlot link{7};  // link number (trilight key)
}  // namespace TrilightLamp

// Kind 46.
namespace GlowFade {
inline constexpr ValueSlot phase{7};  // fade phase 0..100
}  // namespace GlowFade

// Kind 42.
namespace GreenLight {
inline constexpr ValueSlot link{7};  // link number (generator string token 1)
inline constexpr ValueSlot powered{8};  // powered this frame
inline constexpr ValueSlot done{10};  // 1 Greenlight Done look
}  // namespace GreenLight

// Kind 13.
namespace DoorOpener {
inline constexpr ValueSlot cooldown{7};  // cooldown counting down 60/s
inline constexpr ValueSlot spin_speed{8};  // spin speed deg/s
inline constexpr ValueSlot link_id{11};  // linked roadblock or wheel id
inline constexpr ValueSlot elevator_number{11};  // elevator number of breakable piece (= opener_link_id)
inline constexpr ValueSlot disabled{12};  // must be 0 for hit; wheel lock/padlock sets 1
inline constexpr ValueSlot padlocked{12};  // 1 = locked by a padlock
inline constexpr ValueSlot marked{12};  // set 1 by link functions
}  // namespace DoorOpener

// Kind 27.
namespace SpringPad {
inline constexpr ValueSlot bounce_timer{7};  // bounce timer frames; 0 rest
inline constexpr ValueSlot anim_speed{8};  // animation speed during bounce
inline constexpr ValueSlot launched{10};  // 1 after launch until protagonist lands
inline constexpr ValueSlot dive_switched{11};  // 1 once a ground-pound dive switched it
}  // namespace SpringPad

// Kind 14.
namespace RedBlock {
inline constexpr ValueSlot break_now{7};  // 1 = break now
inline constexpr ValueSlot broken{18};  // 1 = broken
inline constexpr ValueSlot by_player{19};  // 1 = broken by protagonist's move
inline constexpr ValueSlot chain{20};  // 1 = chain block, leaves probe
}  // namespace RedBlock

// Kind 32.
namespace Rocket {
inline constexpr ValueSlot vertical{7};  // 1 reacts to view vertical distance, 0 horizontal
inline constexpr ValueSlot armed{8};  // 1 armed
inline constexpr ValueSlot glow_angle{9};  // glow angle degrees
inline constexpr ValueSlot launch_clock{10};  // 0 idle, >0 creeping, >=200 flying, >=300 gone
inline constexpr ValueSlot smoke_clock{11};  // smoke clock ticks
inline constexpr ValueSlot extra_vspeed{17};  // extra vertical speed while flying
}  // namespace Rocket

// Kind 18.
namespace ElectricTrap {
inline constexpr ValueSlot number{7};  // trap number (token 1)
inline constexpr ValueSlot no_bolts{8};  // 0 lays bolts and cycles (token 2)
inline constexpr ValueSlot off_length{9};  // off phase B ticks (token 4)
inline constexpr ValueSlot live_length{10};  // live phase A ticks (token 5); 0 always live
inline constexpr ValueSlot clock{11};  // cycle clock T ticks
inline constexpr ValueSlot off_phase{12};  // 1 from off phase start until restart
inline constexpr ValueSlot kill_timer{21};  // counts down; -99 removes trap
}  // namespace ElectricTrap

// Kind 10.
namespace PuffVent {
inline constexpr ValueSlot use_mark{7};  // 1 while protagonist stands at it
inline constexpr ValueSlot accumulator{8};  // puff accumulator ticks
}  // namespace PuffVent

// Kind 51.
namespace ForestWalker {
inline constexpr ValueSlot speed{7};  // walking speed signed
inline constexpr ValueSlot seen{8};  // 1 once in view
inline constexpr ValueSlot in_view{9};  // 1 in view this update
inline constexpr ValueSlot goop_counter{10};  // goop counter
inline constexpr ValueSlot tree_counter{11};  // tree counter
inline constexpr ValueSlot tree_group{12};  // next tree group 1..4
inline constexpr ValueSlot no_ground_steps{20};  // steps without ground
inline constexpr ValueSlot start_delay{21};  // start delay ticks
}  // namespace ForestWalker

// Kind 29.
namespace Warp {
inline constexpr ValueSlot role{7};  // 0 warp sign, 1 warp dial
inline constexpr ValueSlot destination{8};  // selected destination (1-based) = frame
inline constexpr ValueSlot spin{10};  // remaining spin degrees
inline constexpr ValueSlot started{20};  // 1 after first destination taken
}  // namespace Warp

// Kind 55: the banner of the banner quest.
namespace Banner {
inline constexpr ValueSlot raised{7};  // 2 while the banner is raised
inline constexpr ValueSlot number{8};  // the banner's number in the quest
}  // namespace Banner

// Kind 52.
namespace Workbench {
inline constexpr ValueSlot at{8};  // 1 while protagonist stands at bench
}  // namespace Workbench

// Kind 30.
namespace Lamp {
inline constexpr ValueSlot number{7};  // the number a link indicator switches it by
inline constexpr ValueSlot lights_made{8};  // 1 once light pieces exist
inline constexpr ValueSlot start_dark{9};  // 0 starts lit and cycles; else dark, no cycle
inline constexpr ValueSlot lit_time{10};  // lit time of cycle
inline constexpr ValueSlot dark_time{11};  // dark time of cycle
inline constexpr ValueSlot lit{12};  // 1 lit, 0 dark
inline constexpr ValueSlot flicker{13};  // flicker clock; 0 none
inline constexpr ValueSlot cycle_clock{14};  // cycle clock
inline constexpr ValueSlot phase{15};  // 0 lit part, 1 dark part
inline constexpr ValueSlot cycling{16};  // 1 cycling enabled
}  // namespace Lamp

// Kind 15.
namespace Hatch {
inline constexpr ValueSlot open{9};  // 1 = open, box removed
}  // namespace Hatch

// Kind 17.
namespace Catcher {
inline constexpr ValueSlot number{1};  // the gadget's number (copied to "me-move1")
inline constexpr ValueSlot angle{8};  // angle in degrees (throw side with value 12)
inline constexpr ValueSlot active{12};  // set back to 0 by world gadgets when done
}  // namespace Catcher

// Kind -381.
namespace WormSegment {
inline constexpr ValueSlot setup_mark{2};  // below 10 not set up, 10 set up
inline constexpr ValueSlot chain_index{7};  // index in chain (0 head)
inline constexpr ValueSlot scale{8};  // scale factor 1
inline constexpr ValueSlot base_y{9};  // base y, sinks 10 px/s
inline constexpr ValueSlot wave_angle{10};  // wave angle degrees
inline constexpr ValueSlot size{11};  // size
}  // namespace WormSegment

// Kind 50.
namespace StalkSegment {
inline constexpr ValueSlot base_x{4};  // base x
inline constexpr ValueSlot base_y{5};  // base y
inline constexpr ValueSlot number{7};  // stalk number
inline constexpr ValueSlot last_segment{10};  // 1 on the seventh segment
inline constexpr ValueSlot segment_index{15};  // segment index 0..6
}  // namespace StalkSegment

// Kind 41.
namespace FloorPanel {
inline constexpr ValueSlot below_panel{7};  // 1 while protagonist is below the panel
inline constexpr ValueSlot pulled{8};  // set 1 by the brawler's pull
inline constexpr ValueSlot leap_target{9};  // 1 marks leap target; pull writes boss direction
}  // namespace FloorPanel

// Kind -3712.
namespace ControllerRoller {
inline constexpr ValueSlot owner_id{7};  // owner NPC's id
inline constexpr ValueSlot phase{8};  // phase 0 emerging, 2 rolling
inline constexpr ValueSlot rolled_distance{9};  // rolled distance toward next rolling sound
inline constexpr ValueSlot phase_timer{12};  // phase timer 1/60 s
inline constexpr ValueSlot speed_y{13};  // vertical speed while emerging
inline constexpr ValueSlot floor_y{14};  // floor y
}  // namespace ControllerRoller

// Kind -3713.
namespace ControllerCore {
inline constexpr ValueSlot owner_id{7};  // owner NPC's id
}  // namespace ControllerCore

// Kind -4044.
namespace GlassPanel {
inline constexpr ValueSlot shattered{7};  // 0 whole, 1 shattered
}  // namespace GlassPanel

// Kind -663.
namespace SeltrineMeasure {
inline constexpr ValueSlot sinking{7};  // 0 rising, 1 sinking
}  // namespace SeltrineMeasure

// Kind 40.
namespace SideMarker {
inline constexpr ValueSlot slide_factor{7};  // slide direction factor (-1, 1, 0)
inline constexpr ValueSlot rest_y{8};  // rest y
inline constexpr ValueSlot shaking{9};  // 1 while shaking before a slide
inline constexpr ValueSlot start_side{10};  // side it started on (-1, 0, 1)
}  // namespace SideMarker

// Kind 51.
namespace StalkTop {
inline constexpr ValueSlot number{7};  // stalk number
}  // namespace StalkTop

// Kind 32.
namespace FloorPiece {
inline constexpr ValueSlot loose{8};  // 1 = made loose
inline constexpr ValueSlot launch_clock{10};  // takes part only while below 200
inline constexpr ValueSlot worm_closeness{11};  // closeness to nearest worm part 0..1
inline constexpr ValueSlot worm_side{12};  // +1 worm level/above home, -1 below
inline constexpr ValueSlot height{13};  // target height
inline constexpr ValueSlot reach{14};  // reach (added to 64)
inline constexpr ValueSlot depth{15};  // depth (added to 32)
inline constexpr ValueSlot home_height{18};  // home height
}  // namespace FloorPiece

// Kind 18.
namespace Hazard {
inline constexpr ValueSlot level_ref{10};  // value 11 kept equal to it while not knocked out
inline constexpr ValueSlot level{11};  // equals value 10 while working, 0 when knocked out
inline constexpr ValueSlot live{12};  // 0 = it hurts the protagonist on contact
inline constexpr ValueSlot knocked_out{19};  // 1 = knocked out by the brawler's impact
inline constexpr ValueSlot damage{20};  // contact damage to the protagonist; below 0 an electric shock
inline constexpr StringSlot record_text{0};  // text of RoomMap item (12, scratch_x)
}  // namespace Hazard

// Kind 3.
namespace Rock {
inline constexpr ValueSlot variant{12};  // 1 with "cockb3" 1
inline constexpr ValueSlot angle{13};  // its angle (0..315)
inline constexpr ValueSlot flag{16};  // placement
}  // namespace Rock

// Kind 48.
namespace EnemySpawner {
inline constexpr ValueSlot timer{12};  // counts to 120
inline constexpr ValueSlot spawn_kind{13};  // kind of the NPC it creates
}  // namespace EnemySpawner
}  // namespace Gadget

// GadgetPiece (type 223). A decorative piece of a gadget (leaves, vines) that sways.
namespace GadgetPiece {
inline constexpr ValueSlot sway_offset{0};  // sway phase offset: 11 x the piece's index
inline constexpr ValueSlot sway_phase{1};  // sway phase in degrees (a shared random angle at creation)
inline constexpr ValueSlot grow_scale{2};  // grow-in scale 0..1
inline constexpr ValueSlot handled{3};  // 1 once handled
inline constexpr ValueSlot sway_amplitude{4};  // sway amplitude in degrees
inline constexpr ValueSlot sway_speed{5};  // sway speed in degrees per second
inline constexpr ValueSlot width_factor{6};  // 1, or -1 mirrored
inline constexpr ValueSlot instant{7};  // 1 shows it at full size at once
}  // namespace GadgetPiece

// GadgetMarker (type 241). A marker that runs over a gadget.
namespace GadgetMarker {
inline constexpr ValueSlot timer{0};  // timer of the running marker
inline constexpr ValueSlot state{1};  // 0 = running marker
}  // namespace GadgetMarker

// ObstacleBox (type 246). An invisible wall box: the walls of gadgets, arenas and staged boxes.
namespace ObstacleBox {
// link to the object whose value 1 equals it (its gadget, car, NPC or train); the creator's tag
inline constexpr ValueSlot link_id{0};
// wall id or box class: 1 rock or gadget box, 66 placed by the protagonist's code, 611 elevator
// cage, 612 stop gate, 668 rocket box, 66066 enemy-only wall
inline constexpr ValueSlot wall_id{1};
// blow-block group id; a lift floor's vertical speed; a floor segment's target angle
inline constexpr ValueSlot group_id{2};
// 1 = the protagonist can hang from or stand on it; enemies stand on it
inline constexpr ValueSlot hangable{3};
inline constexpr ValueSlot home_x{4};  // home x of a staged box; where the protagonist's code places it
inline constexpr ValueSlot home_y{5};  // home y of a staged box; where the protagonist's code places it
// a stop gate's elevator number; 2 marks a west wall; a floor segment's target width
inline constexpr ValueSlot elevator_number{6};
inline constexpr ValueSlot pull_point_y{11};  // y of the pull point read (cave floor)
}  // namespace ObstacleBox

// Door (type 260). A door: enters the room-change request in its string 0.
namespace Door {
inline constexpr ValueSlot door_number{0};  // first comma token of string 0
inline constexpr ValueSlot transition_timer{4};  // 0 idle, 1 entered, then grows by 60 x the frame time
inline constexpr ValueSlot opacity{5};  // opacity percent (100 at creation)
// 0 may be entered (its prompt considered); any other value locks it; 1 while a boat scene starts
inline constexpr ValueSlot locked{6};
// room-change request in the form of the location's string 11; field 1 the door number
inline constexpr StringSlot request{0};
}  // namespace Door

// TriggerZone (type 235). A zone that triggers a room event, a dialogue or an item when the
// protagonist touches it.
namespace TriggerZone {
inline constexpr ValueSlot kind{0};  // zone kind (trigger_zone_kind::); -5 once used
inline constexpr ValueSlot automatic{1};  // 1 = an automatic item zone (taken on contact)
inline constexpr ValueSlot actor_id{2};  // id of the Demo actor the zone belongs to and follows
// the zone's record: field 1 its kind, then the kind's fields (song cue, dialogue trigger row
// "5,text,dx,dy,speaker,...")
inline constexpr StringSlot record{0};
}  // namespace TriggerZone

// Platform (type 175). A platform linked to a gadget or a wheel.
namespace Platform {
inline constexpr ValueSlot link_id{0};  // link id (the gadget's value 1, or the wheel platform's variable)
inline constexpr ValueSlot kind{1};  // 1 = records in value 2 whether it is stood on
inline constexpr ValueSlot stood_on{2};  // stood-on mark; must be 1 for a wheel to carry it
}  // namespace Platform

// PulleyRope (type 82). The rope of a pulley.
namespace PulleyRope {
inline constexpr ValueSlot pulley_id{0};  // the pulley's Gadget value 1
inline constexpr ValueSlot base_height{1};  // rope height at creation
}  // namespace PulleyRope

// RoomProp (type 219). A room prop.
namespace RoomProp {
// a cave floor tile's target height; a pit wall prop's moved-this-lap flag
inline constexpr ValueSlot target{1};
}  // namespace RoomProp

// PlaceholderTypeG (type 164). Never created; destroyed with its box.
namespace PlaceholderTypeG {
inline constexpr ValueSlot box_id{0};  // box id
}  // namespace PlaceholderTypeG

}  // namespace alt
