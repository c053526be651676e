#pragma once
// Alterable slot names of enemies: the NPC logic box, the enemy bodies that draw and drive each
// kind, and thrown explosives. Code that uses these names includes this
// file; the event kit includes no family of names.

#include <cstdint>

#include "game/objects/alterable_slot.h"

namespace alt {

// NPC (type 86). An NPC: the logic box of an enemy, a companion or a story character.
// Its slots also have these names in property lists ("#name", "!name"); they run from 0 without gaps.
namespace NPC {
inline constexpr ValueSlot set{0};  // 0 not registered; 1 registered; 2 kind set up; 99 removed by memory
inline constexpr ValueSlot id{1};  // running object id from next_object_id
inline constexpr ValueSlot type{2};  // enemy kind
inline constexpr ValueSlot vulnerable{3};  // 1/2 normal, -1 room start, -10..-17 hurt, -100..-110 dying
inline constexpr ValueSlot health{4};  // hit points
inline constexpr ValueSlot maxhealth{5};  // max health; used by overkill bonus
inline constexpr ValueSlot speed{6};  // horizontal speed px/s, sign is direction
inline constexpr ValueSlot speed2{7};  // vertical speed px/s, positive downwards
inline constexpr ValueSlot maxspeed{8};  // limit of speed magnitude while accelerating
inline constexpr ValueSlot maxfall{9};  // limit of speed2
inline constexpr ValueSlot width{10};  // box width applied to sprite every update
inline constexpr ValueSlot height{11};  // box height applied to sprite every update
inline constexpr ValueSlot x{12};  // exact x position (spawn copy at registration)
inline constexpr ValueSlot y{13};  // exact y position (spawn copy at registration)
inline constexpr ValueSlot decelerate{14};  // horizontal accel/decel px/s^2; 0 no horizontal physics
inline constexpr ValueSlot gravity{15};  // vertical acceleration; 0 no vertical physics
inline constexpr ValueSlot moving{16};  // 1 accelerating, 0 slowing; probe counter for rollers
inline constexpr ValueSlot direction{17};  // 1 or -1; 0 turned into 1
inline constexpr ValueSlot colliding{18};  // 0 each update; +-1 after hitting a wall
inline constexpr ValueSlot enabled{19};  // 1 = physics runs / collides with walls
inline constexpr ValueSlot liftable{20};  // 0 ordinary, 3 no vertical physics, 4 thrown, >1 platform parked
inline constexpr ValueSlot stompable{21};  // 0/1 ordinary; >=2 ignores hit boxes; 3 hurt by stomp
inline constexpr ValueSlot air{22};  // 0 ground, 1 rising, 2 falling
inline constexpr ValueSlot variable{23};  // per-kind variant/free value
inline constexpr ValueSlot invincible{24};  // invincibility frames left, counts down per 1/60 s
inline constexpr ValueSlot angle{25};  // angle player aim point to NPC, or hit side code
inline constexpr ValueSlot hurtful{26};  // hurts the protagonist on contact
inline constexpr ValueSlot deathstyle{27};  // 0,1,2,10 death style (explosions, rays)
inline constexpr ValueSlot seeme{28};  // visible to sight flag
inline constexpr ValueSlot drop{29};  // heart roll: 1, 5 or 45 before death
inline constexpr ValueSlot fall{30};  // 1 standing, 2 walked off ledge, 0 airborne
inline constexpr ValueSlot checkagainst{31};  // horizontal motion only while 0; reset each update
inline constexpr ValueSlot weakangle{32};  // 0 none; 1..4 weak side; 5/6 horiz half; >=7 vert half
inline constexpr ValueSlot hitplatform{33};  // hitplatform
inline constexpr ValueSlot notenemy{34};  // non-zero exempts from crush test
inline constexpr ValueSlot invincisound{35};  // countdown of deflect sound (updates)
inline constexpr ValueSlot hardstomp{36};  // hardstomp
inline constexpr ValueSlot hitby{37};  // damage type of last hit; negated when deflected
// 0 off; -1 looking; -2 seen; -589 marker search; -590 marker seen
inline constexpr ValueSlot findplayer{38};
inline constexpr ValueSlot findinterval{39};  // sight probe clock in 1/60 s
inline constexpr ValueSlot roller{40};  // 0 walker, 1 roller, 2 roller on slope
inline constexpr ValueSlot goodsight{41};  // copied into probes; 0 = limited sight with ability10
inline constexpr ValueSlot deathpause{42};  // hit-stop factor on death
inline constexpr ValueSlot onscreen{43};  // 1 while in widened view rectangle
inline constexpr ValueSlot lastdamage{44};  // damage of last accepted hit
inline constexpr ValueSlot cutscene{45};  // cutscene
inline constexpr ValueSlot stompedwait{46};  // 30 after stomp, counts down per 1/60 s
inline constexpr ValueSlot quads{47};  // quads dropped on death
inline constexpr ValueSlot light{48};  // 0 untracked, 1 tracked dark, 2 tracked lit
inline constexpr ValueSlot usurper{49};  // physics runs only while below 2
inline constexpr ValueSlot usurpy{50};  // usurpy
inline constexpr ValueSlot usurperlive{51};  // usurperlive
inline constexpr StringSlot data{0};  // comma list of creation params; token1=1 keymaster
inline constexpr StringSlot weaknesses{1};  // comma list; token n = weakness to damage type n
inline constexpr StringSlot memory{2};  // enemy-kind-X-Y-area-room key in EnemyMemory
inline constexpr StringSlot weakmulti{3};  // comma list; token n = extra damage factor
inline constexpr StringSlot startpos{4};  // X+Y spawn position
inline constexpr int32_t kValueCount = 52;
inline constexpr int32_t kStringCount = 5;
}  // namespace NPC

// TowerShockerBody (type 1). Body of the tower shocker (kind 26).
namespace TowerShockerBody {
inline constexpr ValueSlot crawl_speed{1};  // current crawl speed, pixels per second
inline constexpr ValueSlot npc_id{3};  // id of its NPC
inline constexpr ValueSlot top_speed{14};  // top crawl speed
inline constexpr ValueSlot heading_offset{21};  // heading offset, 0 or 180
inline constexpr ValueSlot crawl_block{22};  // it crawls while 0
inline constexpr ValueSlot walk_time{23};  // walk time
inline constexpr ValueSlot discharge_time{24};  // discharge time
inline constexpr ValueSlot cycle_clock{25};  // cycle clock
inline constexpr ValueSlot turn_pause{26};  // turn pause
inline constexpr ValueSlot offset_x{27};  // x offset from its NPC
inline constexpr ValueSlot offset_y{28};  // y offset from its NPC
}  // namespace TowerShockerBody

// SpinChargerBody (type 5). Body of the spin charger (area one, kind 4).
namespace SpinChargerBody {
inline constexpr ValueSlot npc_id{3};  // id of its NPC
inline constexpr ValueSlot strolling{13};  // 1 walking, 0 standing while roaming
inline constexpr ValueSlot mode{21};  // 0 buried, 1 roam, 2 charge, 3 stood on, 5 dizzy, 6 leap
inline constexpr ValueSlot sink{22};  // vertical draw offset (90 buried, 24 spinning)
inline constexpr ValueSlot landing{23};  // 1 when the landing picture is due
inline constexpr ValueSlot clock{24};  // time in the attack or dizzy state
inline constexpr ValueSlot dive_angle{26};  // leap angle in degrees
inline constexpr ValueSlot edge_hit{27};  // 1 when the box crossed the frame edge
inline constexpr ValueSlot roll{28};  // last decision roll 0..99
inline constexpr ValueSlot roll_timer{29};  // time toward the next roll
inline constexpr ValueSlot alternation{30};  // 1 charge, 0 leap
}  // namespace SpinChargerBody

// TurnerBody (type 6). Body of the turner (area one, kind 5).
namespace TurnerBody {
inline constexpr ValueSlot npc_id{3};  // id of its NPC
inline constexpr ValueSlot state{21};  // 0 patrol, 1 alerted, 2 leap
inline constexpr ValueSlot spotted{22};  // 1 when the protagonist is in sight in this update
inline constexpr ValueSlot heading{23};  // -1 left, 1 right
inline constexpr ValueSlot clock{24};  // alert countdown; leap clock
inline constexpr ValueSlot dust_pile{26};  // skid time, a puff per 5
inline constexpr ValueSlot leap_target_x{27};  // leap target x
inline constexpr ValueSlot parried{28};  // 1 after a parry during the leap
}  // namespace TurnerBody

// ForestShockerBody (type 8). Body of the forest surface crawler (kind 22).
namespace ForestShockerBody {
inline constexpr ValueSlot walk_speed{1};  // walking speed (80)
inline constexpr ValueSlot npc_id{3};  // id of its NPC
inline constexpr ValueSlot walk_direction{21};  // walking direction, 1 or -1
inline constexpr ValueSlot offset_y{23};  // vertical offset from its NPC
inline constexpr ValueSlot offset_x{24};  // horizontal offset from its NPC
inline constexpr ValueSlot state{25};  // 0 resting, 1 walking, 2 shocking
inline constexpr ValueSlot rest_walk_timer{26};  // rest and walk timer
inline constexpr ValueSlot shock_timer{27};  // shock timer
}  // namespace ForestShockerBody

// N_Elite (type 10). Body of the tower elite (kind 27).
namespace N_Elite {
inline constexpr ValueSlot npc_id{0};  // id of its NPC
inline constexpr ValueSlot data_number{1};  // integer from its NPC's data; 9 = defeated for good
inline constexpr ValueSlot defeated{2};  // 0 active, 1 defeated
inline constexpr ValueSlot state{3};  // state 0..11 of the elite's behaviour
inline constexpr ValueSlot state_clock{4};  // state clock; in state 0 the last roll; 99 the landed flag
// per state: time to the next roll, the chosen spot x (-100 ready), the wait before the attack
inline constexpr ValueSlot state_value{5};
inline constexpr ValueSlot jumped{6};  // 1 after a repositioning jump
inline constexpr ValueSlot swing_thrown{7};  // 1 once the baton swing was thrown
inline constexpr ValueSlot effect_clock{8};  // effect clock (states 5 and 11)
inline constexpr ValueSlot counter_countdown{9};  // counter countdown (state 10)
inline constexpr StringSlot spawn_key{0};  // its NPC's x "+" y at set-up
}  // namespace N_Elite

// ForestEnemyBodyA (type 11). Body of the forest spinning orbiter (kind 24).
namespace ForestEnemyBodyA {
inline constexpr ValueSlot spin_rate{1};  // orbit angular speed (data token 1; 0 becomes 50)
inline constexpr ValueSlot npc_id{3};  // id of its NPC
inline constexpr ValueSlot orbit_centre_x{17};  // orbit centre x
inline constexpr ValueSlot orbit_centre_y{18};  // orbit centre y
inline constexpr ValueSlot phase{21};  // 0 before landing; 1 and up orbiting
inline constexpr ValueSlot orbit_angle{22};  // orbit angle
inline constexpr ValueSlot orbit_radius{23};  // orbit radius
inline constexpr ValueSlot trail_timer{24};  // trail timer
inline constexpr ValueSlot sound_timer{25};  // sound timer
inline constexpr ValueSlot sound_volume{26};  // sound volume in dB
inline constexpr ValueSlot burst_count{27};  // bursts lived through
}  // namespace ForestEnemyBodyA

// TowerEnemyBodyA (type 12). Body of the tower laser turret (kind 25).
namespace TowerEnemyBodyA {
inline constexpr ValueSlot npc_id{3};  // id of its NPC
inline constexpr ValueSlot blink_on_time{25};  // laser on-time
inline constexpr ValueSlot blink_off_time{26};  // laser off-time
inline constexpr ValueSlot blink_clock{27};  // blink-cycle clock
inline constexpr ValueSlot stun_timer{28};  // stun timer
inline constexpr ValueSlot spark_clock{29};  // spark clock
}  // namespace TowerEnemyBodyA

// N_Usselt (type 42). A bystander of the second fortress, revived by its boss.
namespace N_Usselt {
// 0 free, 1 held by the boss, 2 knocked away; 2 (with value 1 = 2000) revives the boss
inline constexpr ValueSlot state{0};
inline constexpr ValueSlot timer{1};  // timer or stage (pause, flight stage, stun count; 2000 seated)
}  // namespace N_Usselt

// GooSpitterBody (type 48). Body of the goo spitter (mountain kind 28).
namespace GooSpitterBody {
inline constexpr ValueSlot target_angular_speed{1};  // target angular speed (data token 2)
inline constexpr ValueSlot waypoints_counted{2};  // 1 once the path's waypoints are counted
inline constexpr ValueSlot npc_id{3};  // id of its NPC
inline constexpr ValueSlot angular_speed{14};  // current angular speed, degrees per second
inline constexpr ValueSlot anchor_x{17};  // anchor x
inline constexpr ValueSlot anchor_y{18};  // anchor y
inline constexpr ValueSlot radius_x{21};  // ellipse radius x
inline constexpr ValueSlot radius_y{22};  // ellipse radius y
inline constexpr ValueSlot path_id{23};  // path id
inline constexpr ValueSlot variant{24};  // variant (1 Eye)
inline constexpr ValueSlot contact_cooldown{25};  // contact cooldown
inline constexpr ValueSlot ellipse_angle{26};  // angle on the ellipse, 0..360
inline constexpr ValueSlot top_path_speed{27};  // top path speed
inline constexpr ValueSlot path_speed{28};  // current path speed
inline constexpr ValueSlot distance_left{29};  // distance to the current waypoint
inline constexpr ValueSlot waypoint_index{30};  // current waypoint index
inline constexpr ValueSlot heading{31};  // anchor heading in degrees
inline constexpr ValueSlot reverse_request{32};  // reverse request from a waypoint
inline constexpr ValueSlot waypoint_count{33};  // waypoints on the path
inline constexpr ValueSlot index_step{34};  // index step, +1 or -1
inline constexpr ValueSlot speed_phase{35};  // 0 accelerating, 1 approaching
inline constexpr ValueSlot fire_timer{36};  // fire timer
inline constexpr ValueSlot sound_volume{37};  // sound volume in dB
inline constexpr ValueSlot blinded_timer{38};  // blinded timer
inline constexpr ValueSlot blinded_puff_shown{39};  // 1 once the blinded puff was shown
}  // namespace GooSpitterBody

// N_Soldier (type 59). Body of the soldier (kind 18).
namespace N_Soldier {
inline constexpr ValueSlot npc_id{0};  // id of its NPC
inline constexpr ValueSlot mode{1};  // mode: 0 patrol .. 5 grenade, 99 defeated
inline constexpr ValueSlot patrol_or_target{2};  // patrol countdown; target x (-100 in position)
// last roll, step timer or landed flag; raised by each blocker volley
inline constexpr ValueSlot step_timer{3};
inline constexpr ValueSlot jumped{4};  // 1 after a mode-2 jump
inline constexpr ValueSlot onscreen{5};  // 1 while inside the on-screen rectangle
inline constexpr ValueSlot duck_timer{6};  // duck timer
inline constexpr ValueSlot duck_wish{7};  // duck wish, random(2)
inline constexpr ValueSlot stun_hold{8};  // attack animation held
inline constexpr ValueSlot persistence_code{9};  // from its NPC's data; 9 records the defeat
inline constexpr ValueSlot defeated{10};  // 1 once defeated
inline constexpr ValueSlot shot_fired{11};  // the firing cycle's shot is done
inline constexpr ValueSlot grenade_thrown{12};  // the current throw's grenade is done
inline constexpr StringSlot spawn_position{0};  // its logic box's "x+y" at creation
}  // namespace N_Soldier

// MountainWalkerBody (type 60). Body of the mountain walker (kind 30).
namespace MountainWalkerBody {
inline constexpr ValueSlot npc_id{3};  // id of its NPC
}  // namespace MountainWalkerBody

// RusherBody (type 79). Body of the rusher (kind 32).
namespace RusherBody {
inline constexpr ValueSlot npc_id{3};  // id of its NPC
inline constexpr ValueSlot state{21};  // 0 lurk, 1 hop, 2 charge
inline constexpr ValueSlot timer{22};  // time in the state
inline constexpr ValueSlot stepped{23};  // 1 once the footstep sounded
}  // namespace RusherBody

// FactionEnemyBody (type 80). Body of the faction shooter (kind 33).
namespace FactionEnemyBody {
inline constexpr ValueSlot npc_id{3};  // id of its NPC
inline constexpr ValueSlot crawl_angle{21};  // crawl direction in degrees
inline constexpr ValueSlot crawl_speed{22};  // crawl speed (100 pixels per second)
inline constexpr ValueSlot fixed{23};  // data token 2: not 0 = it does not crawl
inline constexpr ValueSlot shot_timer{24};  // shot cycle
inline constexpr ValueSlot shot_interval{25};  // shot interval (200; 160 in challenge mode)
}  // namespace FactionEnemyBody

// ThrowerBody (type 81). Body of the thrower (kind 34).
namespace ThrowerBody {
inline constexpr ValueSlot npc_id{3};  // id of its NPC
inline constexpr ValueSlot throw_timer{22};  // throw cycle
inline constexpr ValueSlot death_state{23};  // 0 alive, 1 death leap, 2 and up time since the crash
inline constexpr ValueSlot fixed{24};  // data token 2: not 0 = it never turns
}  // namespace ThrowerBody

// FirstAreaEnemyBody (type 70). Body of the area-one flyer (kind 6).
namespace FirstAreaEnemyBody {
inline constexpr ValueSlot speed{1};  // speed in pixels per second in state 2
// 0 flying in, 1 spinning up, 2 active (1 and up makes companion 100 attack; 2 and up striking)
inline constexpr ValueSlot state{2};
inline constexpr ValueSlot npc_id{3};  // id of its NPC (written to "100targeting")
// 0 hunter, 1 wanderer; the strike mode; the boat ride sets 0 every update
inline constexpr ValueSlot variant{5};
inline constexpr ValueSlot target_x{21};  // fly-in or wander target x
inline constexpr ValueSlot target_y{22};  // fly-in or wander target y
inline constexpr ValueSlot spin_rate{23};  // spin rate in degrees per second
inline constexpr ValueSlot heading{24};  // heading in degrees
inline constexpr ValueSlot seek_clock{25};  // the wanderer's seek clock; the strike timer
inline constexpr ValueSlot claimed_shooter{26};  // the claimed shooter body's value 3
}  // namespace FirstAreaEnemyBody

// DesertEnemyBody (type 99). Body of the desert launcher (kind 10).
namespace DesertEnemyBody {
inline constexpr ValueSlot wait_rate{1};  // wait rate (data token 2)
inline constexpr ValueSlot npc_id{3};  // id of its NPC
inline constexpr ValueSlot countdown{21};  // wait countdown; the jumper's vertical speed
inline constexpr ValueSlot launched{23};  // 0 waiting, 1 launched
inline constexpr ValueSlot jumper{24};  // 1 = the jumping variant
inline constexpr ValueSlot land_y{25};  // height to land at (jumper)
}  // namespace DesertEnemyBody

// SpitHopperBody (type 101). Body of the spit hopper (kind 7).
namespace SpitHopperBody {
inline constexpr ValueSlot npc_id{3};  // id of its NPC
// 0 wait, 1 hop request, 2 hop, 3 skid, 4 stomped, 6 spit, 88 swallowed
inline constexpr ValueSlot state{21};
inline constexpr ValueSlot state_timer{22};  // state timer
inline constexpr ValueSlot variant{23};  // 0 hopping, 1 spitting (from its NPC's variable)
inline constexpr ValueSlot holds_item{24};  // 1 while its NPC holds an item
}  // namespace SpitHopperBody

// ExplosiveBody (type 100). Body of a thrown explosive (bomb, napalm, EMP, shocker, egg, skull
// bomb); several values differ per explosive, see the aliases.
namespace ExplosiveBody {
inline constexpr ValueSlot npc_id{3};  // id of its explosive NPC
// 2 a bomb (may be swallowed; a set-off explosive), 3 napalm or EMP
inline constexpr ValueSlot body_class{5};
inline constexpr ValueSlot value21{21};  // per explosive
inline constexpr ValueSlot value22{22};  // per explosive
inline constexpr ValueSlot value23{23};  // per explosive (initial 1)
inline constexpr ValueSlot value24{24};  // per explosive
inline constexpr ValueSlot value25{25};  // per explosive; detonation sets 0
inline constexpr ValueSlot parried{26};  // 1 after a parry or a wrench strike hit it (1 at creation)
inline constexpr ValueSlot value27{27};  // per explosive
// above 0 destroys it; 1 = explode now (a bomb bursts or is sent back)
inline constexpr ValueSlot detonate{28};
inline constexpr ValueSlot value29{29};  // per explosive
inline constexpr ValueSlot target_x{30};  // skull bomb: target point x
inline constexpr ValueSlot target_y{31};  // skull bomb: target point y
inline constexpr ValueSlot hard_turn{32};  // skull bomb: 1 while more than 45 degrees off target
// skull bomb: fixed aim x (0 the protagonist); resting countdown; cleared on landing
inline constexpr ValueSlot aim_x{33};
inline constexpr ValueSlot aim_y{34};  // skull bomb: fixed aim y
inline constexpr ValueSlot trail_clock{35};  // skull bomb: trail clock
inline constexpr ValueSlot value36{36};  // per explosive (-880 at creation)
inline constexpr ValueSlot value37{37};  // per explosive
inline constexpr ValueSlot lob_param{38};  // skull bomb: copied to the lobbed shot's variable4
inline constexpr ValueSlot electrified{39};  // 1 = an electrified bomb
inline constexpr ValueSlot value40{40};  // per explosive
inline constexpr ValueSlot orphan_frames{41};  // frames since an NPC last claimed the body
inline constexpr ValueSlot challenge_extra{42};  // skull bomb: 1 for variable 99

// The thrown explosives: bomb, napalm, EMP, shocker, egg.
namespace Thrown {
inline constexpr ValueSlot no_wall_bounce{21};  // 1 suppresses the wall-hit reaction (shocker)
inline constexpr ValueSlot fall_speed{22};  // copy of the NPC's speed2 while airborne
inline constexpr ValueSlot bounces_left{23};  // bounces still to make on landing
inline constexpr ValueSlot airborne{24};  // 1 while airborne
inline constexpr ValueSlot fuse{25};  // frames left, counting down
inline constexpr ValueSlot blink_clock{27};  // a bomb's blinking clock
// shocker: body y at the last ground frame; bomb: 1 after entering a kind-16 gadget
inline constexpr ValueSlot start_y{36};
inline constexpr ValueSlot slowed{36};  // bomb: 1 after entering a kind-16 gadget
inline constexpr ValueSlot spark_clock{37};  // EMP and shocker spark clock
inline constexpr ValueSlot spark_timer{40};  // an electrified bomb's spark clock
inline constexpr ValueSlot bounce_speed{40};  // egg: speed2 of the last bounce
}  // namespace Thrown

// The skull bomb.
namespace SkullBomb {
inline constexpr ValueSlot target_mode{21};  // 0 steer to the target; any other value no steering; -1 parried
inline constexpr ValueSlot heading{22};  // heading in degrees
inline constexpr ValueSlot turn_rate{23};  // steering factor (0 becomes 5)
inline constexpr ValueSlot top_speed{24};  // top speed in pixels per second (0 becomes 500)
inline constexpr ValueSlot resting{25};  // 0 flying, 1 resting
inline constexpr ValueSlot speed{27};  // current speed in pixels per second
inline constexpr ValueSlot follow_npc{29};  // 1 = the target follows the NPC's centre
inline constexpr ValueSlot acceleration{36};  // pixels per second squared (0 becomes 500)
inline constexpr ValueSlot lob_at_protagonist{37};  // 1 = a lobbed shot aimed at the protagonist
}  // namespace SkullBomb
}  // namespace ExplosiveBody

// DesertSpawnerBody (type 250). Body of the desert spawner (kind 8).
namespace DesertSpawnerBody {
inline constexpr ValueSlot npc_id{3};  // id of its NPC
// 0 waiting, 1 stunned, 2 spawning; 2 resets it to frame 5 of "Default"
inline constexpr ValueSlot state{21};
inline constexpr ValueSlot state_timer{22};  // state timer (negative: cool-down; -70 after a reset)
inline constexpr ValueSlot aim_vertical{23};  // vertical aim term (pixels x 2)
inline constexpr ValueSlot aim_horizontal{24};  // horizontal aim term (pixels x 2)
inline constexpr ValueSlot thrown{25};  // 1 once the spawn's explosive was thrown
}  // namespace DesertSpawnerBody

// CityEnemyBody (type 136). Body of the city dasher (kind 36).
namespace CityEnemyBody {
inline constexpr ValueSlot speed{1};  // speed above the base 100 (data token 3)
inline constexpr ValueSlot npc_id{3};  // id of its NPC
inline constexpr ValueSlot state{21};  // 0 drift, 1 wind-up, 2 dash
inline constexpr ValueSlot spark_timer{22};  // spark timer
inline constexpr ValueSlot heading{23};  // heading in degrees (data token 2)
inline constexpr ValueSlot state_timer{24};  // state timer (data token 1)
inline constexpr ValueSlot tint_timer{25};  // blue-tint timer
}  // namespace CityEnemyBody

// CityTrapBody (type 151). Body of the city spring trap (kind 37).
namespace CityTrapBody {
inline constexpr ValueSlot npc_id{3};  // id of its NPC
inline constexpr ValueSlot reach{9};  // reach in pixels (256 by default)
inline constexpr ValueSlot home_x{17};  // home x
inline constexpr ValueSlot home_y{18};  // home y
inline constexpr ValueSlot state{21};  // trap state
inline constexpr ValueSlot ring_timer{22};  // ring timer
inline constexpr ValueSlot extension_phase{23};  // extension phase 0..90
}  // namespace CityTrapBody

// IsleBiterBody (type 139). Body of the isle biter (kind 12).
namespace IsleBiterBody {
inline constexpr ValueSlot npc_id{3};  // id of its NPC
inline constexpr ValueSlot state{21};  // 0 lurk, 1 wind-up, 2 lunge, 3 lost, 4 stunned
inline constexpr ValueSlot state_timer{22};  // state timer
}  // namespace IsleBiterBody

// IsleWalkerBody (type 145). Body of the isle walker (kind 13).
namespace IsleWalkerBody {
inline constexpr ValueSlot npc_direction{0};  // copy of its NPC's direction
inline constexpr ValueSlot npc_id{3};  // id of its NPC
inline constexpr ValueSlot state{21};  // 0 walking, 1 stunned, 2 reeling
inline constexpr ValueSlot state_timer{22};  // state timer
inline constexpr ValueSlot alerted{23};  // 0 or 1
inline constexpr ValueSlot rider_dead{25};  // 1 when the rider died
inline constexpr ValueSlot contact_cooldown{26};  // contact cooldown
}  // namespace IsleWalkerBody

// IsleBlobBody (type 146). Body of the isle blob (kind 14).
namespace IsleBlobBody {
inline constexpr ValueSlot npc_id{3};  // id of its NPC
inline constexpr ValueSlot wobble_angle{21};  // wobble phase in degrees
inline constexpr ValueSlot splash_timer{22};  // splash timer
inline constexpr ValueSlot wake_timer{23};  // below 100 asleep, 100..130 waking, 130 and up awake
inline constexpr ValueSlot reaim_timer{24};  // re-aim timer
inline constexpr ValueSlot event_clock{25};  // the crawler's event clock
inline constexpr ValueSlot creeping{26};  // the crawler's creeping flag
inline constexpr ValueSlot contact_cooldown{27};  // contact cooldown
}  // namespace IsleBlobBody

// IsleSpitterBody (type 147). Body of the isle spitter (kind 16).
namespace IsleSpitterBody {
inline constexpr ValueSlot crawl_speed{1};  // crawl speed (280)
inline constexpr ValueSlot npc_id{3};  // id of its NPC
inline constexpr ValueSlot variant{5};  // variant number (data token 2 + 1; initial 1)
inline constexpr ValueSlot state{21};  // 0 resting, 1 crawling, 2 spitting
inline constexpr ValueSlot state_timer{22};  // state timer
inline constexpr ValueSlot surface{23};  // 0 floor, 1 ceiling, 2 right wall, 3 left wall
inline constexpr ValueSlot crawl_direction{24};  // -1 or 1
inline constexpr ValueSlot offset_x{25};  // x offset from its NPC
inline constexpr ValueSlot offset_y{26};  // y offset from its NPC
inline constexpr ValueSlot spit_clock{27};  // spit clock
}  // namespace IsleSpitterBody

// IsleShooterBody (type 167). Body of the isle shooter (kind 17); the drifters (kind 6) take it
// over.
namespace IsleShooterBody {
inline constexpr ValueSlot npc_id{3};  // id of its NPC
// 0 empty, 1 waking, 2 ready, 3 attacking, 4 overloaded; a drifter sets 1 when it enters
inline constexpr ValueSlot phase{21};
inline constexpr ValueSlot handed_health{22};  // the drifter's health on entry
inline constexpr ValueSlot step_timer{23};  // step timer of the phase
inline constexpr ValueSlot shake_timer{24};  // shake timer
inline constexpr ValueSlot idle_roll{25};  // idle roll, random(80)
inline constexpr ValueSlot walk_time{26};  // remaining walking time
inline constexpr ValueSlot attack_cooldown{27};  // attack cooldown or roll
inline constexpr ValueSlot attack_toggle{28};  // 1 stomp, 0 shot
inline constexpr ValueSlot claimed{29};  // 0 free, 1 claimed by a drifter
// wreck speed in pixels per second; the push value of a knock (-1.5, -5, -1)
inline constexpr ValueSlot wreck_speed{30};
inline constexpr ValueSlot knocked{31};  // 1 once knocked by the shooter NPC
}  // namespace IsleShooterBody

// EastFactionEnemyBodyA (type 171). Body of the fireball swinger (kind 38): a weight on a chain.
namespace EastFactionEnemyBodyA {
// swing speed in degrees per second; the sign is the swing direction
inline constexpr ValueSlot angular_speed{1};
inline constexpr ValueSlot npc_id{3};  // id of its NPC
inline constexpr ValueSlot pivot_x{17};  // pivot x
inline constexpr ValueSlot pivot_y{18};  // pivot y
inline constexpr ValueSlot swing_mode{21};  // 0 pendulum, 1 full circle
inline constexpr ValueSlot phase_angle{22};  // phase angle in degrees, 0..360
inline constexpr ValueSlot amplitude{23};  // pendulum amplitude in degrees
inline constexpr ValueSlot chain_length{24};  // chain length in pixels
inline constexpr ValueSlot fire_timer{25};  // fire timer
inline constexpr ValueSlot fire_interval{26};  // fire interval; 0 or less never fires
}  // namespace EastFactionEnemyBodyA

// EastFactionEnemyBodyB (type 185). Body of an area-nine enemy that grows in.
namespace EastFactionEnemyBodyB {
inline constexpr ValueSlot growth{2};  // growth factor 0 to 1
inline constexpr ValueSlot npc_id{3};  // id of its NPC
}  // namespace EastFactionEnemyBodyB

// N_HazardArmor (type 187). Body of the hazard walker (kind 35).
namespace N_HazardArmor {
inline constexpr ValueSlot npc_id{0};  // id of its NPC
inline constexpr ValueSlot state{1};  // 0 patrol, 1 alert, 2 shooting
inline constexpr ValueSlot step_timer{2};  // patrol turn or alert time (80 walk, 81 turn)
inline constexpr ValueSlot lost_timer{3};  // time without sight
inline constexpr ValueSlot shot_timer{4};  // shot cycle
// armour: decays by 10 + random(11) while 0 or more; the width follows; the puff countdown
inline constexpr ValueSlot armor{5};
}  // namespace N_HazardArmor

// N_Shielder (type 191). Body of the shielder (kind 19).
namespace N_Shielder {
inline constexpr ValueSlot npc_id{0};  // id of its NPC
inline constexpr ValueSlot mode{1};  // 0 wait, 1 stand, 2 guard, 4 wave, 99 broken
inline constexpr ValueSlot step_timer{2};  // step timer or roll; the landed flag in mode 99
inline constexpr ValueSlot step_progress{4};  // step progress 0..80
inline constexpr ValueSlot step_target_x{5};  // target x of the step
inline constexpr ValueSlot attack_roll{6};  // attack roll, random(3)
inline constexpr ValueSlot persistence_code{7};  // from its NPC's data; 9 records the defeat
inline constexpr ValueSlot probe_ticks{8};  // time since the last step probe
inline constexpr StringSlot spawn_position{0};  // its logic box's "x+y" at creation
}  // namespace N_Shielder

// ForestCritterBody (type 192). Body of the forest critter (kind 20).
namespace ForestCritterBody {
inline constexpr ValueSlot speed{1};  // current speed
inline constexpr ValueSlot npc_id{3};  // id of its NPC
inline constexpr ValueSlot move_distance_left{17};  // distance still to travel
inline constexpr ValueSlot heading{18};  // heading of the current move
inline constexpr ValueSlot state{21};  // 0 idle, 1 upset, 2 stunned
inline constexpr ValueSlot state_timer{22};  // state timer; the wander roll gap
inline constexpr ValueSlot wander_roll{23};  // wander roll; upset flag
inline constexpr ValueSlot target_x{24};  // move target x
inline constexpr ValueSlot target_y{25};  // move target y
inline constexpr ValueSlot opacity{26};  // opacity percent
inline constexpr ValueSlot target_opacity{27};  // target opacity percent
inline constexpr ValueSlot hit_cooldown{28};  // hit cooldown
inline constexpr ValueSlot trail_timer{29};  // trail timer
inline constexpr ValueSlot flicker_timer{30};  // flicker timer
inline constexpr ValueSlot chase_reaim_timer{31};  // chase re-aim timer
}  // namespace ForestCritterBody

// ForestEnemyBodyB (type 61). Body of the forest timed shooter (kind 31).
namespace ForestEnemyBodyB {
inline constexpr ValueSlot npc_id{3};  // id of its NPC
inline constexpr ValueSlot projectile_speed{21};  // projectile speed (data token 4; 0 becomes 300)
inline constexpr ValueSlot period_timer{23};  // period timer
inline constexpr ValueSlot aim_angle{24};  // aim angle: 0, 315 or 270
inline constexpr ValueSlot period{26};  // period (data token 2)
inline constexpr ValueSlot shot_due{27};  // 1 when a shot is due in this update
inline constexpr ValueSlot next_shot_index{28};  // 1-based index of the next shot time
inline constexpr ValueSlot burst_timer{29};  // on-screen burst timer
inline constexpr StringSlot shot_times{0};  // shot times (data token 3)
}  // namespace ForestEnemyBodyB

// ForestEnemyBodyC (type 216). Body of the forest track spinner (kind 21).
namespace ForestEnemyBodyC {
inline constexpr ValueSlot step_direction{0};  // waypoint step direction, +1 or -1 (initial 1)
inline constexpr ValueSlot speed{1};  // speed along the track
inline constexpr ValueSlot waypoints_counted{2};  // 1 once the waypoints are counted
inline constexpr ValueSlot npc_id{3};  // id of its NPC
inline constexpr ValueSlot top_speed{21};  // top speed (data token 3)
inline constexpr ValueSlot reversal_switch{22};  // reversal switch (data token 5)
inline constexpr ValueSlot spin_angle{23};  // spin angle (display)
inline constexpr ValueSlot distance_left{24};  // distance to the target waypoint
inline constexpr ValueSlot display_x{27};  // displayed position x
inline constexpr ValueSlot display_y{28};  // displayed position y
inline constexpr ValueSlot rumble_volume{29};  // rumble volume in dB (-15 or less)
inline constexpr ValueSlot target_spin_rate{31};  // target spin rate (data token 4)
inline constexpr ValueSlot target_index{32};  // index of the target waypoint
inline constexpr ValueSlot track_id{33};  // track id (data token 2)
inline constexpr ValueSlot acceleration{34};  // acceleration (data token 6)
inline constexpr ValueSlot heading{35};  // heading to the target waypoint
inline constexpr ValueSlot waypoint_count{36};  // number of waypoints
inline constexpr ValueSlot reversal_marked{37};  // the target waypoint is marked for reversal
inline constexpr ValueSlot spin_rate{38};  // current spin rate
inline constexpr ValueSlot smoke_counter{39};  // smoke counter
}  // namespace ForestEnemyBodyC

// DreamCreatureBody (type 221). Body of the dream creature (kind 43) and its afterimages.
namespace DreamCreatureBody {
// id of its NPC; -1, -2 or -3 mark an afterimage (-1 fast stretch follow, -2 standing, -3 faster)
inline constexpr ValueSlot npc_id{3};
inline constexpr ValueSlot height_factor{9};  // height = 2 x the image height x value 9
inline constexpr ValueSlot jitter_x{16};  // horizontal jitter in [-value 26, +value 26]
inline constexpr ValueSlot target_x{17};  // the variant's target x
inline constexpr ValueSlot target_y{18};  // the variant's target y; floor line; bob middle
inline constexpr ValueSlot age{21};  // an afterimage's age, grows by 60 x the frame time
inline constexpr ValueSlot state{22};  // state 0..3 per variant; 4 defeated
inline constexpr ValueSlot opacity{23};  // an afterimage's opacity percent
inline constexpr ValueSlot state_timer{24};  // state timer
inline constexpr ValueSlot jitter_clock{25};  // jitter clock
inline constexpr ValueSlot jitter_amplitude{26};  // jitter amplitude (initial 1; 0.2 at creation)
inline constexpr ValueSlot jitter_pause{27};  // jitter pause
inline constexpr ValueSlot variant_clock_a{28};  // per-variant timer: variant 1 the slam clock
inline constexpr ValueSlot variant_value_b{29};  // per variant: variant 1 the hop control point's height term
// per variant: variant 2 the charge clock, variant 3 the attack side
inline constexpr ValueSlot variant_value_c{30};
// per variant: variant 2 the volley clock, variant 3 the bob angle
inline constexpr ValueSlot variant_value_d{31};
// per variant: variant 2 the figure-eight angle, variant 3 the attack cycle clock
inline constexpr ValueSlot variant_value_e{32};
inline constexpr ValueSlot afterimage_plain{33};  // afterimage colour: 0 red, 1 plain
inline constexpr ValueSlot column_step_clock{34};  // variant 3: column step clock
inline constexpr ValueSlot column_offset{35};  // variant 3: column offset from the view's middle
inline constexpr ValueSlot shot_latch{36};  // variant 2: shot latch of the volleys
}  // namespace DreamCreatureBody

// FirstAreaHopperBody (type 247). Body of the area-one hopper (kind 3).
namespace FirstAreaHopperBody {
inline constexpr ValueSlot npc_id{3};  // id of its NPC
inline constexpr ValueSlot drop_offset{21};  // vertical draw offset (-32 hanging upside down)
inline constexpr ValueSlot state{22};  // 0 waiting, 1 dropping, 2 active, 3 stood on
inline constexpr ValueSlot hanging{23};  // 1 while on the ceiling (upside down)
}  // namespace FirstAreaHopperBody

// FirstAreaChargerBody (type 248). Body of the area-one leaping charger (kind 1).
namespace FirstAreaChargerBody {
inline constexpr ValueSlot npc_id{3};  // id of its NPC
// 1 walk, 0 stand, -6 stood on, -7 and below flipped (the vertical offset on its NPC)
inline constexpr ValueSlot mode{21};
inline constexpr ValueSlot decision{22};  // cool-down (below 0) or the last roll 0..99
inline constexpr ValueSlot charge_clock{23};  // charge sequence clock
inline constexpr ValueSlot tick_pile{24};  // time toward decision rolls
inline constexpr ValueSlot parried{25};  // 1 once the current dash was parried
}  // namespace FirstAreaChargerBody

// FirstAreaWalkerBody (type 249). Body of the area-one surface crawler (kind 2).
namespace FirstAreaWalkerBody {
inline constexpr ValueSlot npc_id{3};  // id of its NPC
inline constexpr ValueSlot surface{21};  // 0 floor, 1 ceiling, 2 wall right, 3 wall left
inline constexpr ValueSlot offset_x{22};  // position relative to its NPC's x
inline constexpr ValueSlot offset_y{23};  // position relative to its NPC's y
inline constexpr ValueSlot walking{24};  // 1 creeping, 0 resting
inline constexpr ValueSlot tick_pile{25};  // time not yet spent on rolls
inline constexpr ValueSlot decision{26};  // cool-down; roll 0..69; 600 a turn request
inline constexpr ValueSlot heading{27};  // +1 or -1 along the surface
inline constexpr ValueSlot side{28};  // the side the surface lies on (-1, +1, 0; initial 1)
}  // namespace FirstAreaWalkerBody

// EyePounderBody (type 264). Body of the blocking pounder (forest kind 23) and the eye pounder
// (mountain kind 29).
namespace EyePounderBody {
inline constexpr ValueSlot npc_id{3};  // id of its NPC
inline constexpr ValueSlot setup_x{17};  // its NPC's x at set-up (the kill record)
inline constexpr ValueSlot setup_y{18};  // its NPC's y at set-up
inline constexpr ValueSlot state{21};  // 0 idle, 1 chase, 2 pound, 3 blinded
inline constexpr ValueSlot block_stun_timer{22};  // block stun timer (below 0 stunned)
inline constexpr ValueSlot step_counter{23};  // attack timer; step counter of the state
inline constexpr ValueSlot behind_ticks{24};  // time the protagonist is behind the running eye
inline constexpr ValueSlot blinded_recovery{25};  // blinded recovery timer
}  // namespace EyePounderBody

// EnemyBody: The slot that most enemy bodies (the sprites that draw and drive an NPC) share, for
// code that treats every body alike; N_Soldier, N_Shielder, N_Elite and N_HazardArmor keep the link
// in value 0.
namespace EnemyBody {
inline constexpr ValueSlot npc_id{3};  // id of the body's NPC (its value 1)
}  // namespace EnemyBody

}  // namespace alt
