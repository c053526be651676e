#pragma once
// The creature fight's own names, shared by its files (creature*.cpp) and the encounter's room:
// the fight's scene keys, its groups and guarded operations, the parts' kinds, the boxes, the head
// sprite and bar, the behaviour, animation and attack states, and the fight's names of the BossPart
// slots.

#include <cstdint>

#include "game/areas/area08/area08.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_keys.h"
#include "game/objects/alterable_names/bosses.h"
#include "runtime/scene/hashtable.h"

// The fight's scene keys, each with its own cache slot: "mo_..." are the creature's (its main
// point, ground, limits, behaviour and animation clocks, ball and jump), the others the
// companions' and the encounter room's. The table in creature.cpp holds them in this order.
namespace creature_fight {
enum class Key : int {
  behave, behave2, behave3, behave4, govomit, behave_stop, behave_busy, behave_jumps, rockmaker,
  nearedge, harrik_behave, harrik_behave2, start, summon, scroll, mainx, headbar, yeska_talk,
  yeska_seed, pusstime, multihits, ball, ride, ridexoff, rideyoff, ground, mainy, gox, goy, goa, goa2,
  jointx1, jointx2, jointy1, jointy2, maind, pushjointfront1, pushjointfront2, pushjointback1,
  pushjointback2, limitl, limitr, shot, seeded, seeded2, slowdown, turn, tailwag, animation, animvar1,
  animvar2, animvar3, animvar4, jump1, jump2, jumpwasx, jumpwasy, jumpgox, jumpgoy, followtorso,
  jumpheight, ballx, bally, ball2, ball3, ballsizex, ballsizey, ballangle, yeska_shootx, yeska_shoot,
  makeyeskashoot, pimbrel_behave, firstseed, rock, jumpfirst, groundpound, maindd, tree, stern, shoot1,
  shoot2, shoot3, shoot4, tree_end, leapers, stones, leapers2, skipped, quaker, oedipuss, bezierx, beziery, count
};

const fight_keys::FightKey& key_entry(Key k);
using namespace fight_keys::verbs;
}  // namespace creature_fight

// --- the creature fight (behind group_creature_fight), run by the section root ---
// The fight's root (creature.cpp): one pass of the fight, while the scene has its table of keys.
void run_creature_fight(GameFrame& f);
void creature_setup(GameFrame& f);            // creature.cpp
void run_creature_animation(GameFrame& f);    // creature.cpp
void clamp_fight_camera(GameFrame& f);        // creature.cpp
void feed_boss_health_bar(GameFrame& f);      // creature.cpp
void update_head_bar(GameFrame& f);           // creature.cpp
void anchor_fight_speech_bubbles(GameFrame& f);  // creature.cpp
void run_creature_behaviour(GameFrame& f);    // creature_behaviour.cpp
void creature_defeated_setup(GameFrame& f);   // creature_behaviour.cpp
void run_creature_defeat(GameFrame& f);       // creature_behaviour.cpp
void run_creature_joints(GameFrame& f);       // creature_body.cpp, on the selected body parts
void place_ball_ring(GameFrame& f);           // creature_body.cpp, on the selected ball parts
void run_rider(GameFrame& f);                 // creature_body.cpp, on the selected rider boxes
// The walk and the idle sway (creature_movement.cpp).
void animate_idle_sway(GameFrame& f);
void animate_walk(GameFrame& f);
void decay_glide(GameFrame& f);
// The jumps (creature_movement.cpp): state 1 flies a Bezier arc and lands, state 2 recovers. The
// arc's middle control point lies above the middle of start and target, the sum taken in single
// precision.
void animate_jump(GameFrame& f);
void animate_landing_recovery(GameFrame& f);
double creature_bezier_middle(double a, double b);
// The ball attack (creature_movement.cpp), on the selected ball parts: curl, drop, roll, leave,
// unroll.
void run_creature_ball_attack(GameFrame& f);
// The ground attacks (creature_attacks.cpp): the charge (state 4), the hop crouch (state 5) and the
// tail slam (state 6). The crouch's quiver is the vomit's too.
void animate_charge(GameFrame& f);
void animate_hop_crouch(GameFrame& f);
void animate_tail_slam(GameFrame& f);
void pose_crouch_quiver(GameFrame& f);
// The vomit (state 7, creature_attacks.cpp): four blasts from the open head.
void animate_vomit(GameFrame& f);
// The rocks state (state 8, creature_attacks.cpp): the rider summons a rock and throws it.
void animate_rocks(GameFrame& f);
// The head-down state (state 9, creature_head_down.cpp): the mount collapses, the rider hangs,
// falls and is seeded.
void animate_head_down(GameFrame& f);
// The allies (creature_allies.cpp): the companions' follow rules, the shots, the seed run, the
// summon help and Harrik's stroll.
void run_creature_allies(GameFrame& f);

// The guarded operations on the creature (creature.cpp). Each acts only while the
// gameplay list and the world are on and "sh_lomburvin" is 1; the first two also need the fight's
// byte, the warning also 1 <= "mo_behave" < 60. The first two act on the selected BossParts,
// narrowed to the body (kind below 200, not 100).
void reset_creature_pose(GameFrame& f);
void move_creature_parts(GameFrame& f);
void creature_jump_warning(GameFrame& f);
// A jump asked of the animation driver: speed factor, height and the x it aims at.
void request_creature_jump(GameFrame& f, double speed, double height, double target);

// The creature's parts (BossPart) by the fight's names of the neutral slots.
namespace alt::BossPart::CityCreature {
// 0/1 legs, 2 tail, 3 rear, 4 main body, 5 chest, 6 head, 100 scene, 200 ball
inline constexpr ValueSlot kind = BossPart::part_class;
inline constexpr ValueSlot offset_x = BossPart::offset_x;  // x offset (head-down: bounce count)
inline constexpr ValueSlot offset_y = BossPart::offset_y;  // y offset (head-down: horizontal speed)
inline constexpr ValueSlot fall_vy = BossPart::target_x;  // head-down collapse: vertical speed
inline constexpr ValueSlot base_angle = BossPart::value9;  // base angle of the sprite
inline constexpr ValueSlot angle_offset = BossPart::value10;  // angle offset added to value 9
inline constexpr ValueSlot circle_angle = BossPart::value11;  // base angle of the point on the circle
inline constexpr ValueSlot radius = BossPart::value12;  // circle radius
inline constexpr ValueSlot extra_radius = BossPart::value13;  // extra radius; ball parts radius factor
inline constexpr ValueSlot part_index = BossPart::value14;  // part index 0..16 (6 tail), ball 0..15
inline constexpr ValueSlot segment = BossPart::value15;  // segment number in leg or tail
inline constexpr ValueSlot extra_angle = BossPart::value16;  // extra angle added to value 11
inline constexpr ValueSlot mirror = BossPart::value17;  // facing -1/1 copied from "mo_maind"
inline constexpr ValueSlot ease_rate = BossPart::value18;  // position easing rate per second
inline constexpr ValueSlot turn_rate = BossPart::value19;  // turning rate per second
inline constexpr ValueSlot foot_contact = BossPart::value20;  // feet: 0 air, 1 touched, 2 handled
inline constexpr ValueSlot angle = BossPart::value22;  // current angle
}  // namespace alt::BossPart::CityCreature

// The creature's part kinds (BossPart `kind`).
namespace creature_part {
inline constexpr int32_t leg_back = 0;   // hip, shin, foot
inline constexpr int32_t leg_front = 1;  // hip, knee, foot
inline constexpr int32_t tail = 2;
inline constexpr int32_t rear_body = 3;
inline constexpr int32_t main_body = 4;
inline constexpr int32_t chest = 5;
inline constexpr int32_t head = 6;
inline constexpr int32_t scene = 100;  // the meeting scene's parts
inline constexpr int32_t ball = 200;   // the ball form
// The part index of the tail's segments, and of the meeting scene's body part.
inline constexpr int32_t tail_index = 6;
inline constexpr int32_t scene_body_index = 101;
inline constexpr int32_t scene_head_index = 100;
}  // namespace creature_part

// The fight's boxes (NPC `type`), its head sprite (Effects `type`) and the head bar (HudPiece
// `kind`).
namespace creature_box {
inline constexpr int32_t rider = 6000;  // N_Mother's hit box: the fight's health
inline constexpr int32_t body = 5997;   // the mount's body: contact damage and push-out
inline constexpr int32_t head = 5998;   // the mount's head: brings the head down
inline constexpr int32_t rock = 5999;   // the thrown rock's box
// The rider box's `air` once the usurp beam has pulled it off the head: neither on the ground nor
// rising, so the shared motion drops it until it lands.
inline constexpr int32_t rider_dropped = -1;
}  // namespace creature_box
namespace creature_effect {
inline constexpr int32_t head_sprite = 5998;
inline constexpr int32_t rock = 5999;  // the rocks state's rock (its box is NPC kind 5999)
}  // namespace creature_effect
namespace creature_head_bar {
inline constexpr int32_t frame = -796;
inline constexpr int32_t fill = -797;
}  // namespace creature_head_bar

// The creature's behaviour ("mo_behave") and animation ("mo_animation") states.
enum class CreatureBehaviour : int { waiting = 0, warm_up = 1, roaming = 2, attack_choice = 3, attack_start = 4,
                                     defeated = 60, defeat_sequence = 61 };
enum class CreatureAnimation : int { idle = 0, jump = 1, landing = 2, walk = 3, charge = 4, hop_crouch = 5,
                                     tail_slam = 6, vomit = 7, rocks = 8, head_down = 9, recovery = 10 };
// The head-down state's fall-and-seed phase ("mo_animvar3"), a clock between its marks.
enum class SeedPhase : int { hanging = 0, falling = 1, landed = 2, seeded = 1000, defeat = 1050, summon = 1100,
                             riding_back = 1160, back = 1180 };
// The first companion's seed run ("yeska_seed"), counted on as a clock once she recovers.
enum class SeedRun : int { idle = 0, running = 1, arrived = 2, punching = 3, landed = 4, recovering = 5, done = 50 };
// The second companion's summon help ("pimbrel_behave"), counted on as a clock once she tires.
enum class CastStep : int { idle = 0, running = 1, arrived = 2, casting = 3, tired = 4, rested = 120 };
// The third companion's idle stroll ("harrik_behave"): its dice roll only while it is 0.
enum class StrollDice : int { rolling = 0, held = 1 };
// The turn the creature picks at an edge ("mo_behave2" in its turn choice): a jump or a tail slam.
enum class CreatureTurn : int { none = 0, jump = 1, tail_slam = 2 };
// The attacks the chooser picks ("mo_behave4" in states 3 and 4).
enum class CreatureAttack : int { charge = 0, ground_pound = 1, ball = 2, rocks = 3, vomit = 4 };
