#pragma once
// The cave boss's own names, shared by its files (mountain_boss*.cpp, mountain_eye*.cpp,
// silver_*.cpp) and the rooms that open the fight: its groups, the part queries and the fight's
// wrappers, the silver creature's effects, the hit boxes, bar pieces, pieces and their groups, the
// phases and the teardown's mark; the silver creature's states and the groups its root hands them
// to (silver_creature.cpp: the root, idle and the attack choice; silver_stun.cpp: the stun and the
// defeat); the slots' names of its pieces and of the eye box.

#include <optional>
#include <string>

#include "game/areas/area06/area06.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_keys.h"
#include "game/kit/state_steps.h"
#include "runtime/scene/hashtable.h"

// The fight's scene keys: "e_" and the key name ("e_silverbehave" is `silverbehave`), except
// "e_silverbehave2", the creature's ground height, `silver_ground_y`; and the keys without the
// prefix as written: "bossmax", the bar's full health; "make_klonderb", the request for the
// build; "redeye1x" .. "redeye2y", the red eyes' points.
namespace mountain_keys {
enum class Key : int {
  bossmax, active, add, add2, armbottomy, armleftx, armrightx, armtopy, behave, darknut, dir, drip, forceground,
  hurtable, maxhealthpoop, random, random2, scroll, scrolll, scrollr, silveradd, silveradd2, silveradd3, silverattack,
  silverbehave, silver_ground_y, silverdir, silverdirlock, silverdistance, silverdrag, silverdrag2, silverdrops,
  silverfollow, silvery, speed, speedmax, tendon, walls, make_klonderb, redeye1x, redeye1y, redeye2x, redeye2y,
  count
};
const fight_keys::FightKey& key_entry(Key k);
using namespace fight_keys::verbs;
}  // namespace mountain_keys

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

// The eye box's `light` while the eye is open, and its `variable`, the cooldown of its effects.
namespace alt::NPC::MountainEye {
inline constexpr ValueSlot open = NPC::light;  // 2 while open
inline constexpr ValueSlot effect_cooldown = NPC::variable;
}  // namespace alt::NPC::MountainEye

// --- the cave boss (group_mountain_boss) ---
// The fight's root: the build on request, the eye's body, the silver creature, the walls and the
// camera, the rig, the bar (mountain_boss.cpp).
void run_mountain_boss_group(GameFrame& f);
// The build: hit boxes, bar pieces, the fight's keys and the eleven pieces (mountain_boss.cpp).
void build_mountain_boss(GameFrame& f);
// The red eyes (action points 5 and 6 of the core) kept once in "redeye1x" .. "redeye2y".
void record_red_eye_points(GameFrame& f);
// The eye's main group: intro, red-eye points, the crawl, the drips (mountain_eye.cpp).
void run_mountain_eye_group(GameFrame& f);
// The eye alone, faster, around all four walls, until its box has no health; and the eye's death:
// the melt, the flash (the boss rush's end), the burst, then the pickups, the checkpoint and the
// byte off (mountain_eye.cpp).
void eye_final_phase(GameFrame& f);
void eye_death_sequence(GameFrame& f);
// The cave's generators (Gadget kind 31) released: switched, powered and running.
void release_cave_generators(GameFrame& f);
// The rig: every piece from the core, the arms, the tendon, the hit boxes (mountain_boss_rig.cpp).
void place_mountain_boss_pieces(GameFrame& f);
// The hit boxes on their pieces, opened and closed by the fight's phase; the silver creature's bar
// (mountain_boss_rig.cpp). The rig's last steps.
void place_mountain_boss_hit_boxes(GameFrame& f);
// The silver creature's group: its states, the stun and the defeat (silver_creature.cpp).
void run_silver_creature_group(GameFrame& f);

// The part queries: the piece of index `piece` answers with its angle in `scratch_index`, or with
// its position (selector below 1), action point 0 (selector 1) or action point int(selector) in
// `scratch_counter` and `scratch_angle`, and returns the same answer. Outside the fight, or
// without such a piece, nothing is written and nothing returned, so that nothing is attached to
// stale numbers.
struct PartPoint {
  double x = 0, y = 0;
};
std::optional<double> get_boss_part_angle_call(GameFrame& f, double piece, double unused);
std::optional<PartPoint> get_boss_part_point_call(GameFrame& f, double piece, double selector);
// The further wrappers the fight's groups call with their lists widened.
void play_channel_sound_call_t69_86(GameFrame& f, sound_id::SoundId sound, double frequency, double x, double volume,
                                    sound_channel::SoundChannel channel);
void spawn_effect_call_t17(GameFrame& f, const std::string& layer, double x, double y, const std::string& list);
void parry_call_t87_3(GameFrame& f, double x, double y);

// The silver creature's effects (Effects `type`).
namespace silver_effect_kind {
inline constexpr int32_t slash_ring = -52;
inline constexpr int32_t swipe_front = -53;
inline constexpr int32_t swipe_back = -54;
inline constexpr int32_t ball_ring = -56;
inline constexpr int32_t energy_ball = -57;
}  // namespace silver_effect_kind

// The cave boss's four hit boxes (NPC `type`) and the two pieces of the silver creature's bar
// (HudPiece `kind`).
namespace mountain_boss_box {
inline constexpr int32_t silver = -696;  // the silver creature
inline constexpr int32_t armour = -697;  // the core's armour
inline constexpr int32_t orbit = -698;   // the orbit piece: the boss's main health
inline constexpr int32_t eye = -699;     // the eye on the core
}  // namespace mountain_boss_box
namespace mountain_boss_bar {
inline constexpr int32_t frame = -796;
inline constexpr int32_t fill = -797;
}  // namespace mountain_boss_bar
// The pieces by index (BossPart `piece_index`).
namespace mountain_piece {
inline constexpr int32_t arm_front = 0;
inline constexpr int32_t attachment_a = 1;
inline constexpr int32_t core = 2;
inline constexpr int32_t attachment_b = 3;
inline constexpr int32_t arm_back = 4;
inline constexpr int32_t chain_first = 5;
inline constexpr int32_t chain_last = 8;
inline constexpr int32_t tendon = 9;
inline constexpr int32_t orbit = 10;
inline constexpr int32_t count = 11;
}  // namespace mountain_piece
// The pieces' groups (BossPart `piece_group`).
namespace mountain_piece_group {
inline constexpr int32_t core = 0;
inline constexpr int32_t arms = 1;
inline constexpr int32_t chain = 2;
inline constexpr int32_t tendon_and_orbit = 4;
}  // namespace mountain_piece_group
// The fight's phases ("e_active").
namespace mountain_boss_phase {
inline constexpr double intro_start = 1;
inline constexpr double fight = 100;
inline constexpr double creature_down = 200;
inline constexpr double eye_alone = 300;
inline constexpr double defeat = 400;
}  // namespace mountain_boss_phase
// The mark of the teardown in `scratch_counter`: the rig places nothing more.
inline constexpr double kMountainBossTornDown = -9488;

// "e_behave": whether the eye crawls along its track; the silver creature's attacks stop it.
enum class EyeCrawl : int { still = 0, crawling = 1 };

// --- the silver creature ---
// "e_silverbehave".
enum class SilverState : int {
  idle = 0,
  flip = 1,
  slash_down = 2,
  energy_ball = 3,
  stunned = 4,
  defeat = 5,
  defeated = 99,
};

// With the creature's boxes (kind -696) selected: the stun's entry, course, recovery, and the move
// to the defeat when the orbit box has no health left (`orbit_health`, 0 without the box).
void silver_stun_events(GameFrame& f, double orbit_health);
// State 5: the orbit piece swings loose and sheds debris, the cave brightens; then state 99.
void silver_defeat_events(GameFrame& f);
// The wait before the next attack, set at each attack's start and at the stun: 25 to 124 ticks.
double next_attack_wait();
// The attacks, each run every update of its state (silver_attacks.cpp).
void silver_flip_attack(GameFrame& f);
void silver_slashdown_attack(GameFrame& f);
// The energy ball with its parry rally (silver_energy_ball.cpp).
void silver_energy_ball_attack(GameFrame& f);
// At an attack's start: the eye's own behaviour stopped and held, the next attack's wait drawn.
void silver_attack_interrupts_eye(GameFrame& f);
// The marker over the creature at an attack's start; the silver group keeps it over the sprite.
void silver_attack_marker(GameFrame& f);

// The creature's body (the first `Demo`) and its state, for its groups.
inline FrameObject& silver_body(GameFrame& f) { return *first_of(f, type_id::Demo); }
inline bool in_silver_state(GameFrame& f, SilverState s) {
  return fight_keys::state_is(f, mountain_keys::Key::silverbehave, s);
}
