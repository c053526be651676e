#pragma once
// Alterable slot names of the protagonist: its movement box, its sprite, arm and shots, and the two
// companion forms. Code that uses these names includes this
// file; the event kit includes no family of names.

#include <cstdint>

#include "game/objects/alterable_slot.h"

namespace alt {

// Mother (type 67). The protagonist's invisible movement box: platform physics and its special
// state.
// Its slots also have these names in property lists ("#name", "!name"); they run from 0 without gaps.
namespace Mother {
inline constexpr ValueSlot id{0};
inline constexpr ValueSlot type{1};
inline constexpr ValueSlot set{2};
inline constexpr ValueSlot hooks{3};
inline constexpr ValueSlot stop{4};  // 1 while protagonist locked (lock_player 1, unlock_player 0)
inline constexpr ValueSlot speed{5};  // horizontal speed px/s, positive right
inline constexpr ValueSlot speed2{6};  // vertical speed px/s, positive down; 750 on ground
inline constexpr ValueSlot maxspeed{7};  // running speed cap, initial 500, recomputed each input pass
inline constexpr ValueSlot maxfall{8};  // fall speed cap, initial 1600
inline constexpr ValueSlot x{9};  // exact x of box (horizontal centre); last safe x
inline constexpr ValueSlot y{10};  // exact y of box (feet line)
inline constexpr ValueSlot air{11};  // 0 ground, 1 airborne, 2 falling
inline constexpr ValueSlot lockjump{12};  // 1 keeps rise from being cut on jump release
// land: 0 normal 1 crouch 2 wallslide 3 walljump 4 hang 5 climb; water 1 tread
inline constexpr ValueSlot movestate{13};
inline constexpr ValueSlot autocrouch{14};  // side (-1/1) of wall blocking last horizontal move
inline constexpr ValueSlot direction{15};  // facing -1 left, 1 right
inline constexpr ValueSlot dirlock{16};  // 1 keeps facing from following horizontal control
inline constexpr ValueSlot anilock{17};  // 1 suspends land/water animation rules
inline constexpr ValueSlot multix{18};  // horizontal acceleration multiplier (1 normal)
inline constexpr ValueSlot multiy{19};  // vertical acceleration multiplier (1 normal, 0 ledge hang)
inline constexpr ValueSlot move1{20};  // special-state number (special_state::); 0 normal control
inline constexpr ValueSlot move2{21};  // special-state clock (+dt*60 while move1 > 0)
inline constexpr ValueSlot move3{22};  // per-state value
inline constexpr ValueSlot move4{23};  // per-state value
inline constexpr ValueSlot autoy{24};  // sign of speed2 at last vertical push-out
inline constexpr ValueSlot freepos{25};  // 0 sprites follow box, 1 left in place
inline constexpr ValueSlot hurt{26};  // damage of pending hit in health points; 0 no hit
inline constexpr ValueSlot invincible{27};  // >0 post-hit invincibility countdown; <= -10 drops every hit
inline constexpr ValueSlot terrain{28};  // multiplier of horizontal move, initial 1
inline constexpr ValueSlot slope{29};  // horizontal move multiplier: 1 level, 0.7 rising ground
// 1 while cutscene/interaction holds protagonist; 1 in cutscene: no hurt boxes, cutscenemade
// effects removed
inline constexpr ValueSlot cutscene{30};
inline constexpr ValueSlot correctx{31};  // countdown set to 5 by horizontal collision
inline constexpr ValueSlot move5{32};  // per-state value
inline constexpr ValueSlot water{33};  // 0 land, 1 in water
inline constexpr ValueSlot swim{34};  // swimming speed px/s
inline constexpr ValueSlot maxswim{35};  // swimming speed cap: 200 + stroke boost
inline constexpr ValueSlot swimangle{36};  // swim direction from eight-direction input
inline constexpr ValueSlot multiswim{37};  // swimming multiplier, initial 1
inline constexpr ValueSlot swimangle2{38};  // movement angle while swimming
inline constexpr ValueSlot swimstart{39};  // 1 while a direction held since last release
inline constexpr ValueSlot swimangle3{40};  // display angle while swimming
// playable character 0 protagonist, 1 shotgun companion, 2 sword ally
inline constexpr ValueSlot character{41};
inline constexpr ValueSlot character2{42};  // 1 keeps Tavik visible and unplaced while other character played
inline constexpr ValueSlot move6{43};  // per-state value
inline constexpr ValueSlot move7{44};  // per-state value
inline constexpr ValueSlot keepmusic{45};
inline constexpr ValueSlot liftbox{46};  // 0 none, 1 fitting carry box, 2 fitted
inline constexpr ValueSlot jumped{47};  // 1 from ground jump until landing
inline constexpr ValueSlot mousemoving{48};  // 1 turns snow wind off
inline constexpr ValueSlot animframe{49};  // forces Tavik to that frame then returns to 0
inline constexpr ValueSlot light{50};  // 1 while protagonist is lit
inline constexpr ValueSlot stayroom{51};  // 1 lifts top-of-view limit on ledge grabs; 1 during train arrival
inline constexpr ValueSlot willslope{52};
inline constexpr ValueSlot move8{53};  // per-state value
inline constexpr StringSlot movetext{0};  // cleared by zero_player_state
inline constexpr int32_t kValueCount = 54;
inline constexpr int32_t kStringCount = 1;
}  // namespace Mother

// Tavik (type 116). The protagonist's visible sprite, which follows the movement box.
// Its slots also have these names in property lists ("#name", "!name"); they run from 0 without gaps.
namespace Tavik {
inline constexpr ValueSlot land{0};  // 1 while falling: landing due
inline constexpr ValueSlot nowall{1};
// ledge state -1 none, 0 free, 1 grabbed, 2 hang wall, 3 hang overhang
inline constexpr ValueSlot noledge{2};
inline constexpr ValueSlot autoaim{3};  // 1 while auto-aim may act
inline constexpr ValueSlot shooting{4};  // >0 while shot shown on land (40 at shot)
inline constexpr ValueSlot dive{5};  // dive tilt (-15, 0, 15)
inline constexpr ValueSlot kickback{6};  // 1 in update a recoil shot fired
inline constexpr ValueSlot red{7};  // tint red percent (100 unchanged)
inline constexpr ValueSlot green{8};  // tint green percent; hit flash counter (22 after hit, -10 none)
inline constexpr ValueSlot blue{9};  // tint blue percent
inline constexpr ValueSlot idle{10};  // idle variant (its idle variants)
inline constexpr ValueSlot offy{11};  // vertical sprite offset from box
inline constexpr ValueSlot hanger{12};  // 0 none, 1 catch wrench point next check, 2 swing ends in fling
inline constexpr ValueSlot save{13};
inline constexpr ValueSlot stilltalking{14};  // non-zero holds sign reading
inline constexpr ValueSlot movechanger{15};  // 1 keeps left/right from ending bolt turn
inline constexpr ValueSlot hopdown{16};  // feet height of drop through platform; 0 none
inline constexpr ValueSlot swimboost{17};  // stroke boost (150, 300 after hit), decays 160/s
// 1 Tread Water animation may start; swim-animation flag (1 aims display angle up)
inline constexpr ValueSlot swimanim{18};
inline constexpr ValueSlot air{19};  // breath 1000 full, 0 empty; debug key sets 1000 in water
inline constexpr ValueSlot drown{20};  // drowning counter (1/60 s)
inline constexpr ValueSlot ability{21};
inline constexpr ValueSlot bounce{22};  // 1 pending ground-pound landing bounces
inline constexpr ValueSlot alt{23};  // 1 ground-pound landing pending or playing
inline constexpr ValueSlot swingx{24};  // wrench head x in state 27
inline constexpr ValueSlot swingy{25};  // wrench head y in state 27
inline constexpr ValueSlot tinttype{26};  // 0 no tint pulse, 1 electric tint pulse
inline constexpr ValueSlot tintspeed{27};  // tint pulse phase speed deg/s (600 or 1200)
inline constexpr ValueSlot tintsine{28};  // tint pulse phase (180 at rest)
inline constexpr ValueSlot tintdivide{29};  // tint pulse divisor (1 or 2)
inline constexpr ValueSlot offx{30};  // horizontal sprite offset from box
inline constexpr ValueSlot airfire{31};  // 1 while horizontal recoil in effect
inline constexpr ValueSlot quad{32};  // countdown of active multi-charge power; counts collected quads
inline constexpr ValueSlot quadno{33};  // charges held, 0..quadmax; restored from StoryFlags "quads"
inline constexpr ValueSlot quadreserve{34};  // charges collected and not yet added; debug key adds 8
inline constexpr ValueSlot quadmax{35};  // most charges that can be held
inline constexpr ValueSlot quadactive{36};  // >0 while multi-charge power active; save skips "quads" unless 0
inline constexpr ValueSlot quadactivated{37};  // written with the power
inline constexpr ValueSlot gas{38};  // 1 in gas
inline constexpr ValueSlot dropledge{39};  // countdown during which no ledge grabbed
inline constexpr ValueSlot inground{40};  // updates head inside solid during landing push-out
inline constexpr ValueSlot stepp{41};  // footstep latch of all three characters
inline constexpr StringSlot interact{0};  // id of last bolt turned + ",roadblock" or ",battery"
inline constexpr int32_t kValueCount = 42;
inline constexpr int32_t kStringCount = 1;
}  // namespace Tavik

// PlayerArm (type 141). The protagonist's arm: aim, gun, heat and overdrive.
namespace PlayerArm {
inline constexpr ValueSlot arm_offset_x{0};  // x offset of the arm from Tavik
// y offset of the arm (0; 40 swimming; 48 hang-shooting; the running bob)
inline constexpr ValueSlot arm_offset_y{1};
inline constexpr ValueSlot fire_cooldown{2};  // time until the gun may fire again, in sixtieths of a second
inline constexpr ValueSlot value3{3};  // initial 3; no use named
// 1 fires in this update; read by others as "a tool or shot shows" (noise)
inline constexpr ValueSlot fire_now{4};
inline constexpr ValueSlot aim_angle{5};  // aim angle: 0, +-45, +-90, +-135 or 180
inline constexpr ValueSlot autoaim_reach{6};  // auto-aim reach in pixels (initial 356)
// selected bullet type, 1-based in "bullets" (0 none); saved as "gun_used"
inline constexpr ValueSlot bullet_type{8};
inline constexpr ValueSlot charge_clock{9};  // gun charge clock; -1 on a charged release
inline constexpr ValueSlot tool{10};  // selected tool, 1-based in "tools" (1 the wrench); 0 disables the arm
inline constexpr ValueSlot heat{11};  // gun heat 0..1000; the gun overheats at 1000 (the first gauge)
inline constexpr ValueSlot cool_rate{12};  // heat lost per second
inline constexpr ValueSlot overheated{13};  // 1 while the gun is overheated
inline constexpr ValueSlot arm_extra_y{14};  // extra y offset of the arm and the muzzle (0 or 56)
// overdrive (charge) level; 1000 and above the arm is charged: it breaks red blocks, powers
// sockets, feeds the charge field
inline constexpr ValueSlot overdrive{15};
inline constexpr ValueSlot overdrive_rundown{16};  // overdrive lost per second
inline constexpr ValueSlot charged_release_air{17};  // 1 after a charged release until landing
// level at which overdrive ends (1400); the second gauge's extended range
inline constexpr ValueSlot overdrive_end{18};
inline constexpr ValueSlot charge_field_timer{19};  // charge-field feed timer in sixtieths of a second
inline constexpr ValueSlot jump_grace{20};  // jump grace timer (5 on the ground)
inline constexpr ValueSlot queued_shot{21};  // a shot queued during the cooldown
inline constexpr ValueSlot stomp_lock{22};  // 1 from a stomp until the enemy sprang back
}  // namespace PlayerArm

// PlayerShot (type 142). The protagonist's shots; times in sixtieths of a second.
namespace PlayerShot {
inline constexpr ValueSlot hitbox_attached{0};  // 1 once the standard shot's hit box is attached
inline constexpr ValueSlot shot_id{1};  // shot id from a running counter; its hit boxes and tether carry it
inline constexpr ValueSlot kind{2};  // shot kind (player_shot_kind::)
inline constexpr ValueSlot speed{6};  // speed along the display angle, pixels per second
inline constexpr ValueSlot life{7};  // falls by 60 x the frame time each update; destroyed at 0 or below
inline constexpr ValueSlot destroyed{14};  // 1 once destroyed in this update; the kind groups skip it
inline constexpr ValueSlot accumulator{15};  // per-kind accumulator (trail, smoke, effect rhythm)
inline constexpr ValueSlot no_hitbox{16};  // a standard shot gets no hit box while not 0
inline constexpr ValueSlot kind_state_a{17};  // per-kind state (see the aliases)
inline constexpr ValueSlot kind_state_b{18};  // per-kind state (see the aliases); a hit uses it up
inline constexpr ValueSlot kind_state_c{19};  // per-kind state (see the aliases)
inline constexpr ValueSlot kind_state_d{20};  // per-kind state (see the aliases)
// damage type, written each update: 1 standard, 2 charged, 5 missile, 11 usurper shot
inline constexpr ValueSlot damage_type{21};
inline constexpr ValueSlot range_left{22};  // remaining range of a standard shot, pixels

// The missile (kind -2).
namespace Missile {
inline constexpr ValueSlot splashed{17};  // 1 once splashed into water
inline constexpr ValueSlot fuse_clock{18};  // fuse clock
inline constexpr ValueSlot electrified{19};  // 1 = electrified
inline constexpr ValueSlot spark_clock{20};  // spark clock
}  // namespace Missile

// The usurper shot (kind 3).
namespace UsurperShot {
inline constexpr ValueSlot spin_phase{17};  // spin phase
}  // namespace UsurperShot

// The usurp ray (kind -3).
namespace UsurpRay {
inline constexpr ValueSlot protagonist_target_x{15};  // where the protagonist goes, x
// 0 not cast, 1 nothing hit, 2 a wall, 3 an NPC that cannot be usurped, 4 the swap under way, 5 and
// 6 refused, 99 done
inline constexpr ValueSlot outcome{17};
inline constexpr ValueSlot protagonist_target_y{18};  // where the protagonist goes, y
inline constexpr ValueSlot npc_target_x{19};  // where the caught NPC goes, x
inline constexpr ValueSlot npc_target_y{20};  // where the caught NPC goes, y
}  // namespace UsurpRay
}  // namespace PlayerShot

// N_Yeska (type 71). The shotgun companion's body.
namespace N_Yeska {
// 1 while it is the active companion form (the player-controlled body of character 1); scenes set
// it to mark or hide the companion
inline constexpr ValueSlot active_form{0};
inline constexpr ValueSlot carries_player{1};  // 1 = the body that currently carries the player
inline constexpr ValueSlot aim_angle{2};  // shotgun aim angle in degrees
inline constexpr ValueSlot aim_sound_timer{3};  // aiming sound tick timer
inline constexpr ValueSlot aim_line_phase{4};  // aim line phase in pixels (0..60)
inline constexpr ValueSlot keep_aim{5};  // 1 after a shot: a new aim keeps the last angle
}  // namespace N_Yeska

// N_Harrik3 (type 111). The sword ally's body.
namespace N_Harrik3 {
// 1 while it is the active companion form (the player-controlled body of character 2)
inline constexpr ValueSlot active_form{0};
inline constexpr ValueSlot carries_player{1};  // 1 = the body that currently carries the player
}  // namespace N_Harrik3

}  // namespace alt
