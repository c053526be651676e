#pragma once
// The blade machine's own names, shared by its files (blade_machine.cpp, machine_track.cpp,
// machine_behaviours.cpp, machine_blades.cpp, machine_defeat.cpp, machine_display.cpp) and its
// arena room (carver_arena.cpp): the behaviours in the scene key "behave", the keys' accessor,
// the parts' tests and the timers of the timed events. Not for other subsystems.

#include <string>

#include "game/areas/area04/area04.h"
#include "game/areas/area04/noise_hunt.h"
#include "game/kit/event_kit.h"
#include "game/objects/kinds.h"
#include "runtime/platform/channels.h"

namespace machine {

using namespace alt::BossPart::BladeMachine;

// The kinds only the set piece reads: its NPC hit box (NPC `type`) and its effects (Effects `type`).
namespace machine_kind {
inline constexpr int32_t hit_box = -500;  // the machine's life and hit box, on its core
inline constexpr int32_t gadget_marker = -11311;  // the marker over the gadget nearest the protagonist
inline constexpr int32_t blade_blur = -61;  // a blur trail kept on a spinning blade
inline constexpr int32_t weak_point_glow = -62;  // the glow kept on the open weak point
}  // namespace machine_kind

// The ViewAnchor's `camera_mode`: the camera follows the protagonist, or slides to the Scroll's
// slide point while the fight holds the view.
enum class CameraMode : int { follow = 0, slide = 1 };

// The machine's behaviour, in the scene key "behave"; below 0 the ally's finale runs.
enum class MachineBehaviour : int { none = 0, travel = 1, charge = 2, sway = 3, burst = 4 };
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

// The keys: absent keys read 0 and writes to them are lost (the area's accessor).
inline hunt::Keys keys(GameFrame& f) { return hunt::keys(f); }
inline bool behaving(GameFrame& f, MachineBehaviour b) { return keys(f).state_is("behave", b); }
inline void set_behaviour(GameFrame& f, MachineBehaviour b) { keys(f).set_state("behave", b); }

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
void machine_circle_mode(GameFrame& f);  // machine_track.cpp
void machine_travel_behaviour(GameFrame& f);  // machine_behaviours.cpp
void machine_charge_behaviour(GameFrame& f);
void machine_sway_behaviour(GameFrame& f);
void machine_burst_behaviour(GameFrame& f);
void machine_blade_events(GameFrame& f);  // machine_blades.cpp, with the blades selected
void blade_hit_tests(GameFrame& f);
void machine_contact_events(GameFrame& f);
void machine_defeat_events(GameFrame& f);  // machine_defeat.cpp
void blade_machine_display_events(GameFrame& f);  // machine_display.cpp
void attach_machine_parts(GameFrame& f);
// The chains of the loose kinds after `last_fixed_kind`, one kind after the other.
void place_loose_part_chains(GameFrame& f, double last_fixed_kind);
void hand_and_link_events(GameFrame& f);
void machine_limb_events(GameFrame& f, FrameObject& limb);

}  // namespace machine
