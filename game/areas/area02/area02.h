#pragma once
// Area 2, the desert: its enemy kinds, bosses and scripted groups. The area dispatcher calls the
// section root below. Each boss has its own file (helicopter_boss.cpp, burrowing_boss.cpp) with
// its test beside it; the names below are the fights' own.

#include <array>

#include "game/kit/event_kit.h"
#include "game/objects/sounds.h"
#include "game/objects/alterable_names/bosses.h"

class GameFrame;
class FrameObject;

// The room events of the area key "desert", run by the room-event dispatcher on every pass.
void run_section2_room_events(GameFrame& f);

// The section root, run by the area dispatcher on every pass on which the scene key
// "sh_wasteland" is 1 (an enemy of the section's kinds exists, or the location is the section's).
void run_section2_events(GameFrame& f);
// Whether the section's key "sh_wasteland" is 1, for the guards of its groups.
bool desert_section_on(GameFrame& f);

// The section's own switches and memories: the three kind groups (on from the Level start; nothing
// switches them off, tests do) and the once-per-run memories of the kinds' events.
struct Area02State {
  // The groups of kinds 7, 8 and 10, in kind order.
  std::array<bool, 3> kind_on{true, true, true};
  PassMemo hopper_stomp_hop;   // a stomped hopper hops once per run of passes it is stood on
  PassMemo hopper_spit_frame;  // the spit leaves once per pass of the animation through its frame
  PassMemo spawner_aim_frame;  // the spawner aims once per pass of its animation through the aim frame
  PassMemo heli_hurt_red, heli_hurt_white;  // the helicopter's hurt tint, once per run of hurt or unhurt updates
  EverySecondsMemo heli_challenge_bomb;  // the standing helicopter's challenge bombs, one per 1.3 s of frame time
};
bool area02_kind_on(GameFrame& f, int kind);

// --- the enemy kinds (one file each), run by the section root with the NPCs of their kind ---
void spit_hopper_events(GameFrame& f);     // kind 7 (spit_hopper.cpp)
void desert_spawner_events(GameFrame& f);  // kind 8 (desert_spawner.cpp)
void desert_launcher_events(GameFrame& f); // kind 10 (desert_launcher.cpp)
// The touch of a hopper or a spawner: an 8-pixel hit box of 10 for the protagonist while he stands
// within 20 pixels to its side, from 64 above its feet down to his own height less 8 below them.
void desert_contact_damage(GameFrame& f, FrameObject& npc);
// The hit box of a desert enemy's touch: its side and its damage.
inline constexpr int kDesertTouchBox = 8;
inline constexpr double kDesertTouchDamage = 10;

// --- the soldier camp of room "18+" (soldier_camp.cpp, box_puzzle.cpp) ---

// The camp's Effects kinds and the sounds only its puzzle plays.
namespace effect_kind {
inline constexpr int32_t camp_lift = -989;     // the lift (its Platform's link id too)
inline constexpr int32_t camp_box = -988;      // the box on the carrier, showing its mark
inline constexpr int32_t camp_overlay = -966;  // the failure's overlay, kept on the view
inline constexpr int32_t grask_stars = -232;   // the stars over Grask while he lies stunned
}  // namespace effect_kind
// The burrowing boss's hit box (its health is the second pool, "tazoruk_hp2").
namespace npc_kind {
inline constexpr int32_t burrowing_hit_box = 555;
inline constexpr int32_t helicopter_rider = -88;  // Grask's logic box in the helicopter fight
}  // namespace npc_kind

// --- the helicopter boss (helicopter_boss.cpp; group flag level_flag::helicopter_boss) ---

// The set-up the helicopter scenes call: the point keys, then the helicopter's pieces, its seat and,
// outside the area "desert", its pilot and the hit-box NPC (kind -89). Runs only under the
// section's guard (section_group_runs, game/world/world.h).
void section2_spawn_helicopter(GameFrame& f);
// The fight's root group, run by the section root while the boss's group flag is set: the phase
// picked by "heli_mode" (helicopter_boss.h; the first phase in helicopter_phase_a.cpp), the
// pieces' placement, the cockpit and the health bar.
void helicopter_boss_events(GameFrame& f);
void init_helicopter_keys(GameFrame& f);
void build_helicopter(GameFrame& f);
void build_helicopter_point(GameFrame& f);

// --- the burrowing boss (burrowing_boss.cpp; group flag level_flag::burrowing_boss) ---

// The boss's resets, each under the section's guard: every BossPart point back to rest, the
// controllers' values 30 to 33 cleared, the first two parts turned back.
void section2_reset_points(GameFrame& f);
void section2_clear_boss_values(GameFrame& f);
void section2_turn_points(GameFrame& f);
void reset_all_boss_parts(GameFrame& f);
void clear_controller_values(GameFrame& f);
void reset_first_boss_parts(GameFrame& f);
// The fight's root group, run by the section root while the boss's group flag is set: the arena,
// the companion's weapon, the hole's modes and the stages, the hit box, the rig, the limbs, the
// one-time set-up and the health bar (burrowing_boss.cpp, with the rig; the stages and modes in
// burrowing_stages.cpp and burrowing_hole.cpp).
void burrowing_boss_events(GameFrame& f);
// The set-up: the fight's pool sizes, the ten pieces and the hit box (NPC of kind 555), each
// built only when none exists yet.
void burrowing_boss_setup(GameFrame& f);
// The bar pieces' amount and maximum from both pools, with the bar pieces selected.
void burrowing_boss_health_bar(GameFrame& f);
// Turns the piece numbered by parameter 2 toward action point 0 of the piece numbered by
// parameter 1 and stretches it there, under the section's guard.
void section2_stretch_limb(GameFrame& f);
// The companion's part in the fight, with the controllers below the defeat selected.
void burrowing_companion_events(GameFrame& f);

// The helicopter's pieces are BossParts told apart by these values (the neutral names of the
// same slots are in alterable_names/bosses.h).
namespace alt::BossPart::Helicopter {
inline constexpr ValueSlot part_role = BossPart::part_id;  // -1 hidden part, 0 anchor part / kind -10 (fight part)
inline constexpr ValueSlot piece = BossPart::part_id;  // 0 body,1-6 cable,7-8 forearms,9-10 upper arms,11 rotor
inline constexpr ValueSlot placement_flag = BossPart::part_class;  // 1 cable piece; 2 not placed by point keys
inline constexpr ValueSlot tilt_angle = BossPart::value9;  // body tilt; angle term
inline constexpr ValueSlot angle = BossPart::value10;  // angle in degrees
inline constexpr ValueSlot angle_term = BossPart::value10;  // angle term / shake
inline constexpr ValueSlot angle_offset = BossPart::value11;  // angle offset
inline constexpr ValueSlot length_fraction = BossPart::value12;  // length or cable fraction
inline constexpr ValueSlot cable_length = BossPart::value13;  // cable length
inline constexpr ValueSlot bob_phase = BossPart::value14;  // body bob phase; forearm lead sign
inline constexpr StringSlot point_key = BossPart::point_name;  // point key name ("point", "armpoint1")
}  // namespace alt::BossPart::Helicopter

// The desert's burrowing boss.
namespace alt::N_Controller::Burrowing {
inline constexpr ValueSlot setup_done = N_Controller::value1;  // 0 = the fight's start keys are inserted
inline constexpr ValueSlot ground_y = N_Controller::value21;  // ground line: the body's first y + 78
inline constexpr ValueSlot base_y = N_Controller::value22;  // resting line of the boss parts
inline constexpr ValueSlot facing = N_Controller::value24;  // 1 or -1 mirror
inline constexpr ValueSlot stage_timer = N_Controller::value25;  // time since the stage began
inline constexpr ValueSlot stage = N_Controller::value26;  // 0 idle, 1..6 the stages
inline constexpr ValueSlot anchor_x = N_Controller::value27;  // anchor x for the part rig
inline constexpr ValueSlot anchor_y = N_Controller::value28;  // anchor y for the part rig
inline constexpr ValueSlot anchor_turn = N_Controller::value29;  // rig turn (999 none)
inline constexpr ValueSlot mode = N_Controller::value30;  // 0 off, 1 sway, 2 leap, 4 dive, 5 quake, 6 spin
inline constexpr ValueSlot mode_timer = N_Controller::value31;  // time in the current hole mode
inline constexpr ValueSlot sway_angle = N_Controller::value32;  // sway phase angle; quake shake speed
inline constexpr ValueSlot spin_angle = N_Controller::value33;  // body turn in quake and spin
inline constexpr ValueSlot rumble_clock = N_Controller::value35;  // quake rumble clock
inline constexpr ValueSlot dive_kind = N_Controller::value36;  // dive direction factor, 1 or -1
inline constexpr ValueSlot step_side = N_Controller::value37;  // which leg steps in the dive, 0 or 1 (1 at set-up)
inline constexpr ValueSlot stage_aux = N_Controller::value39;  // per-stage auxiliary value
}  // namespace alt::N_Controller::Burrowing
