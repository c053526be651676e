#pragma once
// The blade machine's own names, shared by its files and its arena room (carver_arena.cpp): the
// names of the parts' neutral slots, the behaviours in the scene key "behave", the keys' accessor,
// the parts' tests and the timers of the timed events; then the breakdown's and the second
// phase's: the behaviours below 0 in "behave", the sword's states, the steps of "shoves", the
// timers. Not for other subsystems.

#include <string>

#include "game/areas/area04/area04.h"
#include "game/kit/fight_keys.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/state_steps.h"
#include "game/objects/kinds.h"
#include "runtime/platform/channels.h"

// The machine's names of the BossParts' neutral slots.
namespace alt::BossPart::BladeMachine {
inline constexpr ValueSlot limb_counter = BossPart::value0;  // a limb's first-three-updates counter
inline constexpr ValueSlot setup_counter = BossPart::value0;  // set-up counter 0..3 (2 retargets)
inline constexpr ValueSlot role_in_kind = BossPart::part_id;  // 0 ordinary/base, 1..4 links, 99 digger
inline constexpr ValueSlot sub_part = BossPart::part_id;  // 0 main part, 1..4 blade sub-part, 99 tail
inline constexpr ValueSlot part_kind = BossPart::part_class;  // kind: 2 hand,6 main,7 blade,8 exhaust,9+ loose,11-14 markers
inline constexpr ValueSlot part_number = BossPart::part_class;  // part 1..26 (7 core, 9..26 chain); arms/hands pair number
inline constexpr ValueSlot eased_x = BossPart::point_x;  // eased position x
inline constexpr ValueSlot pos_x = BossPart::point_x;  // current eased x
inline constexpr ValueSlot eased_y = BossPart::point_y;  // eased position y
inline constexpr ValueSlot pos_y = BossPart::point_y;  // current eased y
inline constexpr ValueSlot limb_retract_timer = BossPart::offset_x;  // limb retraction timer
inline constexpr ValueSlot retract_timer = BossPart::offset_x;  // retract timer
inline constexpr ValueSlot limb_side = BossPart::offset_y;  // limb side -1/1
inline constexpr ValueSlot side = BossPart::offset_y;  // side -1 or 1 (0 fixed to -1)
inline constexpr ValueSlot limb_shooting = BossPart::target_x;  // limb shoots out at full speed
inline constexpr ValueSlot lunge = BossPart::target_x;  // lunge flag
inline constexpr ValueSlot rocking_phase = BossPart::target_y;  // loose parts rocking phase
inline constexpr ValueSlot start_angle = BossPart::target_y;  // random start angle 0..359 at build
inline constexpr ValueSlot track_angle = BossPart::value9;  // segment angle on track - 90; main part tilt
inline constexpr ValueSlot base_angle = BossPart::value9;  // base angle; part turns to value 9 + value 10
inline constexpr ValueSlot wheel_turn = BossPart::value10;  // wheel turn / rocking angle / hand bob
inline constexpr ValueSlot angle_offset = BossPart::value10;  // angle offset
inline constexpr ValueSlot sway = BossPart::value11;  // blade sway; turn term
inline constexpr ValueSlot late_angle = BossPart::value11;  // extra angle in the late motion mode
inline constexpr ValueSlot swing_phase = BossPart::value12;  // hand swing angle; main wobble angle; limb target x
inline constexpr ValueSlot arm_target_x = BossPart::value12;  // an arm's target x; part 2: heading term
inline constexpr ValueSlot wobble_amplitude = BossPart::value13;  // main part wobble amplitude; limb target y
inline constexpr ValueSlot arm_target_y = BossPart::value13;  // an arm's target y
inline constexpr ValueSlot target_x = BossPart::value14;  // a segment's track position or target x
inline constexpr ValueSlot target_y = BossPart::value15;  // a segment's track position or target y
inline constexpr ValueSlot blade_angle = BossPart::value16;  // blade angle; wheel extra turn; tremble
inline constexpr ValueSlot angle_jitter = BossPart::value16;  // angle jitter added after turning
inline constexpr ValueSlot ease_rate = BossPart::value17;  // easing rate (0 = take target at once)
inline constexpr ValueSlot hand_swing_speed = BossPart::value18;  // hand swing speed deg/s
inline constexpr ValueSlot velocity_x = BossPart::value19;  // loose part velocity x; 666 marker; turn gate
inline constexpr ValueSlot turn_rate = BossPart::value19;  // turn rate per second (0 at once)
inline constexpr ValueSlot swing_reach = BossPart::value20;  // hand swing reach; loose part velocity y; link fraction
inline constexpr ValueSlot push = BossPart::value20;  // part 2: target push per update along heading
inline constexpr ValueSlot segment_flag = BossPart::value21;  // 1 = body segment on the track
}  // namespace alt::BossPart::BladeMachine

namespace machine {

using namespace alt::BossPart::BladeMachine;

// The kinds only the set piece reads: its NPC hit box (NPC `type`) and its effects (Effects `type`).
namespace machine_kind {
inline constexpr int32_t hit_box = -500;  // the machine's life and hit box, on its core
inline constexpr int32_t gadget_marker = -11311;  // the marker over the gadget nearest the protagonist
inline constexpr int32_t blade_blur = -61;  // a blur trail kept on a spinning blade
inline constexpr int32_t weak_point_glow = -62;  // the glow kept on the open weak point
// The second phase's sword and its chain.
inline constexpr int32_t sword = -74;
inline constexpr int32_t sword_chain = -73;
// The sword's mark in its Effects `cutscene` while a main part exists (effect_mark has no name
// for it yet).
inline constexpr int32_t sword_mark = 8;
}  // namespace machine_kind

// The machine's behaviour, in the scene key "behave"; below 0 the ally's finale runs.
enum class MachineBehaviour : int { none = 0, travel = 1, charge = 2, sway = 3, burst = 4 };
// A behaviour's step, as the behaviours' tables of both phases hold it.
using BehaviourStep = void (*)(GameFrame&);
// The travel's step, in the scene key "behave2": the speed eases to its goal, then tracks the turn.
enum class TravelStep : int { easing = 0, tracking = 1 };

// The set piece's steps, in the scene key "act".
namespace act {
inline constexpr double start = 1;
inline constexpr double draw_order = 2;
inline constexpr double wait = 3;
inline constexpr double pick_at = 80;
inline constexpr double defeat = 500;
inline constexpr double final_lap = 501;
inline constexpr double breakdown = 502;
inline constexpr double explosions_end = 660;
inline constexpr double phase_two = 1000;
}  // namespace act

// The set piece's keys (absent keys read 0 and writes to them are lost): in the scene variables
// the machine's behaviour "behave" and its clocks, the steps "act", the order of the behaviours
// "actstring" (a text), the travel, the blades, the shoves and the ending's cues; in the story
// flags the sword ally's weapon "102weapon" and mode "102mode".
enum class Key : int {
  behave, behave2, behave3, behave4, act, act2, speed, speedto, bladesacc, bladespeed, blades, blades0,
  bladeshitable, wayfast, start, hurtyou, add, circle, bladeshitwait, shoves, hand_hits, angle, trainy,
  move_shake, wheelsmoke, radius, body_distance, handpat1, anglego3, butts, butts2, butts3,
  butts4, wheelspin, trainy2, playerangle, moveto, anglehelp, externalspeed, anglego1, anglego2,
  keepsway, getsworrd, harriksword, shoved, digattack, fanny2, fanny, fanny3, demquads, actstring, sword_ally_weapon,
  sword_ally_mode, count
};
const fight_keys::FightKey& key_entry(Key k);
using namespace fight_keys::verbs;

inline bool behaving(GameFrame& f, MachineBehaviour b) { return state_is(f, Key::behave, b); }
inline void set_behaviour(GameFrame& f, MachineBehaviour b) { set_state(f, Key::behave, b); }

// The track: its centre in frame pixels.
inline constexpr double kTrackX = 1920, kTrackY = 1088;

// The parts' kinds (BossPart value 2).
namespace part {
inline constexpr double link_1 = 1;
inline constexpr double hand = 2;
inline constexpr double link_3 = 3;
inline constexpr double link_5 = 5;
inline constexpr double main = 6;
inline constexpr double blade = 7;
inline constexpr double exhaust = 8;
inline constexpr double first_loose = 9;
inline constexpr double last_loose = 26;
inline constexpr double first_marker = 11;
inline constexpr double last_marker = 14;
inline constexpr double digger = 99;  // value 1 of the digger part
inline constexpr double shuffling = 666;  // value 19 of a marker still to be drawn
}  // namespace part
// Frames of "Carver" that give a part its role.
namespace carver_frame {
inline constexpr int wheel = 4;
inline constexpr int limb = 8;
inline constexpr int limb_hand = 9;
}  // namespace carver_frame

inline double kind_of(const FrameObject& p) { return value(p, part_kind); }
inline bool is_kind(const FrameObject& p, double k) { return value(p, part_kind) == k; }
inline bool ordinary(const FrameObject& p) { return value(p, role_in_kind) == 0; }
bool shows_frame(const FrameObject& p, int frame);
inline bool is_machine_npc(const FrameObject& n) { return value(n, alt::NPC::type) == machine_kind::hit_box; }

// The guard of the set piece's callable groups: the forest's section runs and so does the machine.
bool groups_run(GameFrame& f);
// The first part of a kind among every part (null when none).
FrameObject* first_part(GameFrame& f, double kind);
bool any_machine_npc(GameFrame& f);
// The angle from one point to another in degrees, both truncated to whole pixels first.
double direction_between(double from_x, double from_y, double to_x, double to_y);
// The effects volume of a looping channel: base dB less the settings' effects attenuation.
void set_effects_volume(GameFrame& f, sound_channel::SoundChannel channel, double base_db);
// A smoke puff near a point: speed, then y offset, then x offset drawn.
void smoke_puff(GameFrame& f, double x, double y, const char* head, int speed_from, int speed_range);
// The behaviour reset with the track speed kept, then the travel with the blades running down
// (or up to `bladespeed`) and turning home, hittable again.
void hand_over_to_travel(GameFrame& f, double bladespeed);
// The camera held on the arena: its limits and no room scrolling.
void hold_arena_camera(GameFrame& f);
// The 8 x 8 hit box on the protagonist that costs it `damage`; returns it.
Sprite& protagonist_hit(GameFrame& f, double damage);

// Where the hand stands: the first links hang on it.
struct HandPoint {
  double x = 0, y = 0, angle = 0;
};

// Timers of the timed events (0 at the Level start), the set piece's text buffers and the last
// places of the hand and the main part.
struct BladeMachineState {
  EverySecondsMemo exhaust_flames{0};
  EverySecondsMemo sway_smoke{0};
  EverySecondsMemo burst_dig{0};
  EverySecondsMemo weak_point_glow{0};
  EverySecondsMemo defeat_explosions{0};
  PassMemo explosions_end_sound;
  int32_t built_pass = -1;  // the pass in which the arena last built the machine
  std::string number_text;  // numbers put into property lists, in a buffer that keeps its capacity
  std::string number_text2;
  std::string part_text;  // the kind, x, y and angle the parts hanging on the main part take
  HandPoint hand;
  double main_angle = 0;  // the main part's angle in the charge's wind-up
};

// The groups below the root.
void init_blade_machine_keys(GameFrame& f);
void blade_machine_start_countdown(GameFrame& f);
void blade_machine_attack_cycle(GameFrame& f);
void machine_circle_mode(GameFrame& f);  // blade_machine.cpp
void machine_travel_behaviour(GameFrame& f);  // blade_machine_phase_one.cpp
void machine_charge_behaviour(GameFrame& f);
void machine_sway_behaviour(GameFrame& f);
void machine_burst_behaviour(GameFrame& f);
void machine_blade_events(GameFrame& f);  // with the blades selected
void blade_hit_tests(GameFrame& f);
void machine_contact_events(GameFrame& f);
void machine_defeat_events(GameFrame& f);  // blade_machine_ending.cpp
void blade_machine_display_events(GameFrame& f);  // blade_machine_display.cpp
void attach_machine_parts(GameFrame& f);
// The chains of the loose kinds after `last_fixed_kind`, one kind after the other.
void place_loose_part_chains(GameFrame& f, double last_fixed_kind);
void hand_and_link_events(GameFrame& f);
void machine_limb_events(GameFrame& f, FrameObject& limb);

// --- the breakdown and the second phase ---

// The second phase's behaviours, in "behave".
enum class PhaseTwoBehaviour : int { advance = -1, stunned = -2, shoved = -3, dig = -4 };
inline bool behaving(GameFrame& f, PhaseTwoBehaviour b) { return state_is(f, Key::behave, b); }
inline void set_behaviour(GameFrame& f, PhaseTwoBehaviour b) { set_state(f, Key::behave, b); }

// The thrown sword's state, in its Effects `variable`.
enum class SwordState : int { flying = 0, stuck = 1, knocked_up = 2, knocked_down = 3, landed = 4, in_ground = 5 };
inline bool sword_in(const FrameObject& s, SwordState st) { return state_is(value(s, alt::Effects::variable), st); }
inline void set_sword(FrameObject& s, SwordState st) { set_state(value(s, alt::Effects::variable), st); }

// The steps of "shoves" past the count of shoves.
namespace shoves {
inline constexpr double won = 20;  // the main part reached the far side
inline constexpr double ending = 21;  // the ending runs
inline constexpr double ally_gone = 22;  // the ally has run off
}  // namespace shoves

// The second phase's places.
inline constexpr double kGroundY = 2782;  // the main part's rest on the forest floor
inline constexpr double kWinX = 3254;  // the main part driven this far wins the fight
inline constexpr double kWonX = 3382;  // where the won machine stands
inline constexpr double kSwordFloorY = 2764, kSwordTopY = 2484;  // the lines a knocked-off sword bounces at

// A piece of debris thrown up from the ground at (x, y), its direction and gravity drawn by the
// caller (blade_machine_ending.cpp).
void ground_debris(GameFrame& f, double x, double y, int direction, int gravity, SavedLists saved, const char* layer);

inline bool is_sword(const FrameObject& e) { return value(e, alt::Effects::type) == machine_kind::sword; }
inline bool is_chain(const FrameObject& e) { return value(e, alt::Effects::type) == machine_kind::sword_chain; }
inline bool is_ally_npc(const FrameObject& n) { return value(n, alt::NPC::type) == npc_kind::sword_ally; }
inline bool is_ally_actor(const FrameObject& d) { return value(d, alt::Demo::id) == 1; }
Sprite* first_sword(GameFrame& f);
Sprite* first_ally_sprite(GameFrame& f);  // the first N_Harrik2
FrameObject* first_ally_npc(GameFrame& f);
// Every N_Harrik2 playing `playing` (any animation when empty) takes `animation`, restarted.
void ally_sprites_play(GameFrame& f, const char* playing, const char* animation);
// The sword ally's mode, its story key "102mode": it follows the protagonist, or the fight moves it.
enum class SwordAllyMode : int { scripted = 0, follow = 1 };

// The main part's wobble, which the blades sway with.
struct Wobble {
  double phase = 0, amplitude = 0;
};
// Where the first sword stands: the chains reach for it.
struct SwordPoint {
  double x = 0, y = 0;
};

// Timers of the timed events (0 at the Level start), the events that run once, a text buffer,
// and the last wobble and sword place (kept while the main part or the sword is gone).
struct PhaseTwoState {
  EverySecondsMemo ground_smoke{0};
  EverySecondsMemo jolt{0};
  EverySecondsMemo jolt2{0};
  EverySecondsMemo wobble_smoke{0};
  EverySecondsMemo slide_smoke{0};
  EverySecondsMemo dig_smoke{0};
  EverySecondsMemo dig_shots{0};
  EverySecondsMemo stuck_sparkle{0};
  EverySecondsMemo launch_effects{0};
  EverySecondsMemo launch_sounds{0};
  PassMemo turn_over;
  PassMemo dig_start;
  PassMemo dig_sound;
  PassMemo sword_spawn;
  bool floor_piece_missing_logged = false;
  bool ending_cue_logged[4] = {false, false, false, false};
  std::string number_text;
  std::string number_text2;
  Wobble wobble;
  SwordPoint sword_at;
};

// The groups of the second phase.
void phase_two_core(GameFrame& f);  // blade_machine_phase_two.cpp
void phase_two_machine_motion(GameFrame& f);
void machine_shove_check(GameFrame& f);
void shoved_slide(GameFrame& f);
void machine_stunned_behaviour(GameFrame& f);
void machine_shoved_behaviour(GameFrame& f);
void dig_attack_timer(GameFrame& f);
void machine_advance_behaviour(GameFrame& f);
void machine_dig_attack(GameFrame& f);
void ally_throw_sword(GameFrame& f);
void sword_loose_check(GameFrame& f);
// Returns whether a flying sword stuck in the machine in this update.
bool sword_flight_events(GameFrame& f);
void sword_chain_events(GameFrame& f, bool stuck_now);
void sword_pickup_events(GameFrame& f);
void phase_two_ending(GameFrame& f);  // blade_machine_ending.cpp
void leave_for_boss_rush(GameFrame& f);  // the boss rush's exit, the machine's channels silenced

}  // namespace machine
