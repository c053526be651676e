#pragma once
// Area 10, the final battle and the dream sequence: its enemy kinds, bosses and scripted groups.
// The area dispatcher calls the section root below.

#include <string>

#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/world_objects.h"

class GameFrame;

// The room events of the area key "midway", run by the room-event dispatcher on every pass.
void run_section10_station_room_events(GameFrame& f);
// The room events of the area key "descent", run by the room-event dispatcher on every pass.
void run_section10_descent_room_events(GameFrame& f);

// The section root, run by the area dispatcher on every pass on which the scene key
// "sh_finale" is 1 (an enemy of the section's kinds exists, or the location is the section's).
void run_section10_events(GameFrame& f);
// Whether the section's key "sh_finale" is 1, for the guards of its groups.
bool finale_section_on(GameFrame& f);

// The section's own timers (the group bytes are the Level's flags 101 to 107, level_flag::).
struct Area10State {
  EverySecondsMemo boss_smoke{0};  // the body's smoke in the last phase, every 0.5 s
  EverySecondsMemo stump_blast{0}, stump_smoke{0};  // the lost hand's stump
  EverySecondsMemo held_orb_sparks{0}, eye_orb_bolts{0}, eye_orb_flashes{0}, eye_orb_trail{0};
  // The collapse's hit-point debris, head rumble and head smoke.
  EverySecondsMemo hit_blasts{0}, hit_smoke{0}, rumble_sound{0}, rumble_blasts{0}, head_smoke{0};
  std::string arena_key;  // the descent's arena key, built in place every pass
};

// --- the section's shared pieces (section_root.cpp) ---
// While the gameplay list, the world and the section run and the boss's byte is set: "wb" 1,
// "wb2" 0 and "wb3" 0, each only where it exists.
void reset_final_battle_stage(GameFrame& f);
// The BossParts asking to move (value 1 = 1) lose the request and ease toward their targets.
void update_part_points(GameFrame& f);
// The fight's guarded calls of the point routines (the boss's byte in place of the rise's).
void update_part_points_if_fighting(GameFrame& f);
void point_start_move_if_fighting(GameFrame& f);
// Every BossPart selected, the parts of `kind` placed from the first part of `parent`.
void fighting_point_start_move_call(GameFrame& f, double kind, double parent);
// The same through another guarded point-start group (the rise's copy runs its own guard).
void guarded_point_start_move_call(GameFrame& f, double kind, double parent, void (*guarded)(GameFrame&));
// The section's kind handlers (kinds 40 to 43) and its scripted groups: the boss's rise, the
// passing worm, the descent's spawns, the dream's effects, the last phase's rider and ally.
void run_enemy_controller(GameFrame& f, FrameObject& npc);  // kind 40
void init_kind41_npc(GameFrame& f, FrameObject& npc);       // kind 41
void run_blob_enemy(GameFrame& f, FrameObject& npc);        // kind 42
void run_dream_creature(GameFrame& f, FrameObject& npc);    // kind 43
void run_final_boss_rise_group(GameFrame& f);
void run_worm_x_group(GameFrame& f);
void run_descent_spawns_group(GameFrame& f);
void run_dream_effects_group(GameFrame& f);
void run_final_rider_group(GameFrame& f);
void run_final_ally_group(GameFrame& f);

// --- the descent's rooms (room_events.cpp, final_battle_room.cpp) ---
// A floor piece (gadget kind 32) drawn toward the nearest worm part, or eased back home.
void run_kind32_gadget(GameFrame& f, FrameObject& gadget);
// Room "10+": the battle's progress in "final_battle", the stage, the scores, the camera.
void run_final_battle_room(GameFrame& f);
// The companions' scores, each tallied once into its story flag (final_battle_room.cpp).
void tally_pimbrel_score(GameFrame& f);
void tally_yeska_score(GameFrame& f);
void init_final_battle_flags(GameFrame& f);
// The room's later scene-key events, its effects and its developer keys.
void run_final_battle_late_keys(GameFrame& f);
void run_final_battle_effects(GameFrame& f);
void apply_final_battle_debug_keys(GameFrame& f);
// The first events of the scene-key events: the boss-rush shortcuts and the skip to phase 3.
void run_final_battle_scene_keys(GameFrame& f);

// --- the final boss fight (group flag level_flag::final_boss) ---
// The fight's pass (final_boss.cpp): skip, set-up, slimes, stage, attacks, states, camera, body.
void run_final_boss_group(GameFrame& f);
void run_final_boss_states(GameFrame& f);
void open_final_battle_stage(GameFrame& f);
void apply_final_boss_debug_keys(GameFrame& f);
// The set-up, the body's build and the skip to the last phase (final_boss.cpp).
void init_final_boss_fight(GameFrame& f);
// A new fight's start (room "10+" switching the fight on at an entry): the key family of an earlier
// fight, which the scene keeps from room to room, is removed, so the set-up builds the body and
// picks the opening anew.
void clear_final_boss_keys(GameFrame& f);
void skip_to_final_phase(GameFrame& f);
// The attack cycle and the slimes (final_boss_attacks.cpp).
void run_final_boss_attack_cycle(GameFrame& f);
void run_final_boss_slime_spawner(GameFrame& f);
void clear_final_boss_slimes(GameFrame& f);
// The body's pose, arms, receiver, tint and stump (final_boss_body.cpp).
void update_final_boss_body(GameFrame& f);
void pose_final_boss_lower_arms(GameFrame& f);
void pose_final_boss_upper_arms(GameFrame& f);
// The fight's damage receiver (NPC type -159) that still stands; one destroyed in this pass is
// not one (its spent health would start the collapse again).
bool is_final_boss_receiver(const FrameObject& n);
// A part's colour (255, level, level), the level clamped to 0..255 and its alpha kept.
void tint_final_boss_part(FrameObject& p, double red_level);
// The orbs (final_boss_body.cpp).
void run_final_boss_projectiles(GameFrame& f);
// The camera, the trails and the bar (final_boss_body.cpp).
void update_final_boss_camera(GameFrame& f);
// The fights' camera: its target stays within the centre reach of the arena's centre, but never
// lets the protagonist come nearer than the view reach to the edge of the view.
inline constexpr double kFightCameraCentreReach = 128, kFightCameraViewReach = 544;
void emit_final_boss_trails(GameFrame& f);
void update_final_boss_health_bar(GameFrame& f);

// The final boss's animation state, scene key "wanim".
enum class FinalBossState : int {
  none = -1,  // after a set-up with "final_battle" 3: waits for the skip
  idle = 0,
  sweep = 1,
  eye_launch = 2,
  floor_strike = 3,
  double_slam = 4,
  planting = 5,
  grab = 6,
  hover_hand = 7,
  collapse = 8,
  first_opening = 9,
  later_opening = 10,
  last_rise = 11,
  button_masher = 12,
};
// The battle's progress, StoryFlags "final_battle" (absent reads 0: room "10+" never entered).
enum class FinalBattle : int { not_entered = 0, entered = 1, resumed = 2, last_phase = 3 };
// The fight's phase, scene key "wphase".
enum class FinalBossPhase : int { attacks = 0, held = 1, late = 2, last = 3 };
// The collapse's effect kinds (Effects value 1) and sounds, which only this fight uses.
namespace effect_kind {
inline constexpr int32_t final_boss_ring = -9002;  // a ring from the final boss's mouth, growing to twice its image
inline constexpr int32_t final_boss_die = -9003;   // the die the final boss spits
// The dream's: the dark backing the home village's room 22 lays behind it, the wisps and streaks
// of its second stage.
inline constexpr int32_t dream_backing = -1114;
inline constexpr int32_t dream_wisp = -1115;
inline constexpr int32_t dream_streak = -1116;
}  // namespace effect_kind
// The dream's flyer drags a tail of Gadgets of this kind (Gadget value 0).
namespace gadget_kind {
inline constexpr int32_t nightmare_segment = -894;
}  // namespace gadget_kind
// The nightmare backdrop's shader parameter "magnification".
inline constexpr int32_t kNightmareMagnificationKey = 218;
// The two visible parts of the enemy controller (NPC kind 40), Gadget value 0.
namespace gadget_kind {
inline constexpr int32_t controller_roller = -3712;  // the rolling part, a spinning forced frame
inline constexpr int32_t controller_core = -3713;    // the pulsing "Enemy Controller" that sheds sparks
}  // namespace gadget_kind
namespace alt::Gadget::ControllerCore {
inline constexpr ValueSlot pulse_angle = Gadget::value8;  // degrees, 0 up to 360
inline constexpr ValueSlot spark_timer = Gadget::value13;  // 1/60-second units
}  // namespace alt::Gadget::ControllerCore
// The body's parts by kind (BossPart value 14).
namespace final_part {
inline constexpr int far_layer = 1, middle_layer = 2, near_layer = 3, chest = 4, right_piece = 5, left_piece = 6;
inline constexpr int right_lower_arm = 7, left_lower_arm = 8, neck = 9, head = 10;
inline constexpr int right_upper_arm = 11, left_upper_arm = 12, right_root = 13, right_twin = 14;
inline constexpr int left_root = 15, left_twin = 16, hit_point = 17, anchor = 18;
inline constexpr int kCount = 18;
}  // namespace final_part
// BossPart value 2 of the final boss: the arm roots and the two rows of arm segments.
namespace final_role {
inline constexpr int hand = 1, lower_arm = 2, upper_arm = 3;
}  // namespace final_role

// --- the final boss (final_boss.cpp; group flag level_flag::final_boss) ---

// Under the section's guard: the boss's pose and parts back to the start of an animation state.
void section10_animate_boss_parts(GameFrame& f);
void reset_final_boss_pose(GameFrame& f);

// The final boss's parts and follow points are BossParts told apart by these values (the neutral
// names of the same slots are in alterable_names/bosses.h).
namespace alt::BossPart::FinalBoss {
// 1 = move this follow point now (consumed by update_part_points)
inline constexpr ValueSlot move_request = BossPart::part_id;
// 1 = hand parts; 1 arm root (hand part), 2 lower arm segment, 3 upper arm segment
inline constexpr ValueSlot role = BossPart::part_class;
inline constexpr ValueSlot point_x = BossPart::point_x;  // exact x of the follow point; current eased point position x
inline constexpr ValueSlot point_y = BossPart::point_y;  // exact y of the follow point; current eased point position y
// x offset added to the target; x offset added to the point's place on its parent
inline constexpr ValueSlot offset_x = BossPart::offset_x;
// y offset added to the target; y offset added to the point's place on its parent
inline constexpr ValueSlot offset_y = BossPart::offset_y;
inline constexpr ValueSlot target_x = BossPart::target_x;  // target x; target position x
inline constexpr ValueSlot target_y = BossPart::target_y;  // target y; target position y
// extra direction added to value 17 (final boss hands; 0 in the rise)
inline constexpr ValueSlot extra_direction = BossPart::value9;
// added to value 11 for the target angle; angle offset added to parent's angle for own angle
inline constexpr ValueSlot angle_term_a = BossPart::value10;
// own angle in the target angle; angle offset added to parent's angle (22 = head tilt in last
// phase);
inline constexpr ValueSlot angle_term_b = BossPart::value11;
// extra distance added to value 15 (final boss hands; 0 in the rise)
inline constexpr ValueSlot extra_distance = BossPart::value12;
// body-part kind 1 to 18; part kind 1..18 (rise: part index 1..6); follow-point id
inline constexpr ValueSlot kind = BossPart::value14;
inline constexpr ValueSlot distance = BossPart::value15;  // added to value 12; distance from the parent
inline constexpr ValueSlot angle_offset = BossPart::value16;  // display-angle offset, decays toward 0 at 50 per second
// angle around the parent; direction from parent in degrees, added to parent's angle
inline constexpr ValueSlot direction = BossPart::value17;
// hand parts: := 10 at animation-state end; kind of the part this one follows
inline constexpr ValueSlot parent_kind = BossPart::value18;
// easing rate toward target (0 = jump); easing rate of position; 0 = jump
inline constexpr ValueSlot move_rate = BossPart::value20;
inline constexpr ValueSlot turn_rate = BossPart::value21;  // turn rate (0 = jump); easing rate of angle; 0 = set at once
inline constexpr ValueSlot base_angle = BossPart::value22;  // target (base) angle; base (target) angle
// kind 18: := 0 at animation-state end; arm segment: fraction of arm section; anchor (kind 18): x
// offs
inline constexpr ValueSlot section_fraction = BossPart::value23;
// kind 18 / hands: := 0; used in hand y formula; 1 right, -1 left; anchor (kind 18): y offset from
// "wb
inline constexpr ValueSlot side = BossPart::value24;
// trail timer (kinds 13 and 15); trail timer of kinds 13 and 15, 1/60 s
inline constexpr ValueSlot trail_timer = BossPart::value25;
}  // namespace alt::BossPart::FinalBoss

