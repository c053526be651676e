#pragma once
// Area 4, the forest: its enemy kinds, bosses and scripted groups. The area dispatcher calls the
// section root below.

#include <array>

#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/sounds.h"

class GameFrame;
class FrameObject;

// The room events of the area key "wood", run by the room-event dispatcher on every pass
// (room_events.cpp): each room's group below while it is the current room.
void run_section4_room_events(GameFrame& f);
void varrowyn_hut_events(GameFrame& f);  // "17+", forest_rooms.cpp
void forest_room33_events(GameFrame& f);  // "33+", the quick-travel find, forest_rooms.cpp
void tower_path_events(GameFrame& f);  // "38+", forest_rooms.cpp
void tower_gate_events(GameFrame& f);  // "39+", forest_rooms.cpp
void hunter_clearing_events(GameFrame& f);  // "42+", the hunt's room, hunter_clearing.cpp
// The story rooms: Gavrosh's house (gavrosh_house.cpp), the cave (cave_rooms.cpp) and the least
// bodies of those that come later (story_rooms.cpp).
void forest_room2_events(GameFrame& f);
void carver_pass_gate(GameFrame& f, int room);  // rooms 10 to 19 (carver_pass.cpp)
void forest_room16_events(GameFrame& f);
void forest_room18_events(GameFrame& f);
void cave_rumble_events(GameFrame& f);  // rooms 18, 19 and 22
void forest_room20_events(GameFrame& f);
void forest_room22_events(GameFrame& f);
void forest_room23_events(GameFrame& f);
void cave_boss_room_events(GameFrame& f);  // "24+", the pull arena's room, cave_boss_room.cpp
void carver_arena_events(GameFrame& f);  // room 37, the blade machine's arena, carver_arena.cpp

// The section root, run by the area dispatcher on every pass on which the scene key
// "sh_yorrendal" is 1 (an enemy of the section's kinds exists, or the location is the section's):
// kinds 20, 21, 22, 23, 24 and 31 each handed to its group with the NPCs of the kind, then the
// pull arena, the blade machine and the hunt behind their flags.
void run_section4_events(GameFrame& f);
// Whether the section's key "sh_yorrendal" is 1, for the guards of its groups.
bool forest_section_on(GameFrame& f);

// The section's group bytes that have no Level flag number: the six kind groups (on from the
// Level start; nothing switches them off, tests do) and the pull arena's (off; the arena's room
// switches it on, the section root clears it while a room starts). The blade machine and the hunt
// have theirs among the Level's flags (level_flag::blade_machine, level_flag::noise_hunt).
struct Area04State {
  // gf_forest_kind20_events .. gf_forest_kind24_events, gf_forest_kind31_events, in kind order.
  std::array<bool, 6> kind_on{true, true, true, true, true, true};
  bool pull_encounter = false;  // gf_pull_encounter_events
};
// Whether the group of a forest kind (20 .. 24, 31) may run.
bool area04_kind_on(GameFrame& f, int kind);

// --- the enemy kinds, each called with the NPCs of its kind selected ---
void forest_kind20_events(GameFrame& f);  // the critter, forest_critter.cpp
void forest_kind21_events(GameFrame& f);  // the track spinner, track_spinner.cpp
void forest_kind22_events(GameFrame& f);  // the shock crawler, shock_crawler.cpp
void forest_kind23_events(GameFrame& f);  // the blocking pounder, blocking_pounder.cpp
void forest_kind24_events(GameFrame& f);  // the spinning orbiter, spinning_orbiter.cpp
void forest_kind31_events(GameFrame& f);  // the timed shooter, timed_shooter.cpp

// --- the scripted groups the section root runs behind their bytes ---
// The pull arena (pull_arena.cpp, pull_arena_attacks.cpp, pull_arena_prop_blast.cpp; its names in
// pull_arena.h) and the hunt (noise_hunt.cpp, noise_hunt_senses.cpp, noise_hunt_patrol.cpp); the
// blade machine
// (blade_machine.cpp and the files its header blade_machine.h names).
void pull_encounter_events(GameFrame& f);
void blade_machine_events(GameFrame& f);
void noise_hunt_events(GameFrame& f);

// --- what the forest kinds share (forest_bodies.cpp) ---
// Runs fn(body, owner) with the NPC selection narrowed to the body's living owner among the
// caller's selected NPCs; the caller's selection comes back. Returns whether it ran.
template <class Fn>
bool run_with_living_owner(GameFrame& f, FrameObject& body, Fn fn) {
  SelectionGuard guard(f, type_id::NPC, SelectionStart::keep);
  const double id = value(body, alt::EnemyBody::npc_id);
  if (keep_selected(f.instances(type_id::NPC), [id](FrameObject& n) {
        return value(n, alt::NPC::id) == id && value(n, alt::NPC::health) > 0;
      }) == 0) {
    return false;
  }
  fn(body, *first_selected(f.instances(type_id::NPC)));
  return true;
}
// A hit box for the protagonist at the middle of his movement box: 8 pixels square, `damage`.
// The critter and the spinner hurt by touch as much as a plain contact.
inline constexpr double kTouchDamage = 10;
void protagonist_contact_box(GameFrame& f, double damage);
// The common hurt and dying shakes: the body up to 8 pixels around (x, y) (y drawn first), red
// while hurt, white while dying.
void shake_body_red(FrameObject& body, double x, double y);
void shake_body_white(FrameObject& body, double x, double y);
// The middle of an object's collision box.
double box_centre_x(const FrameObject& o);
double box_centre_y(const FrameObject& o);
// The body's colour with its alpha kept.
void tint_body(FrameObject& body, uint8_t r, uint8_t g, uint8_t b);

// An NPC whose `vulnerable` is this or below is gone: its body goes with it.
inline constexpr double kNpcDead = -110;

// The forest's sound that no other area plays.
namespace forest_sound {
// The blade machine's channels, counted from 0: the engine loop, the blade loop, the defeat's blasts.
inline constexpr sound_channel::SoundChannel machine_engine = static_cast<sound_channel::SoundChannel>(0);
inline constexpr sound_channel::SoundChannel machine_blade_loop = static_cast<sound_channel::SoundChannel>(2);
inline constexpr sound_channel::SoundChannel machine_blasts = static_cast<sound_channel::SoundChannel>(4);
}  // namespace forest_sound

// --- the blade machine set piece (blade_machine.cpp; group flag level_flag::blade_machine) ---

// Under the section's guard: the camera pans toward the BossPart marker of class 6.
void section4_pan_scroll_to_point(GameFrame& f);
void pan_camera_to_marker(GameFrame& f);
// Under the same guard: "behave", "behave2", "behave3", "behave4", "speed", "add", "speedto" and
// "moveto" back to 0 (existing keys only).
void section4_reset_machine_behaviour(GameFrame& f);
// Under the same guard: the selected parts of a kind take a target and base angle; the hand's
// target then swings out along its heading.
void place_machine_part(GameFrame& f, double kind, double x, double y, double angle);
// The machine's breakdown and landing (blade_machine_ending.cpp) and its second phase's root
// (blade_machine_phase_two.cpp).
void machine_breakdown_motion(GameFrame& f);
void machine_landing_events(GameFrame& f);
void blade_machine_phase_two(GameFrame& f);

// --- the hunt (noise_hunt.cpp; group flag level_flag::noise_hunt) ---

// Under the section's guard: the hunt's keys and hunters back to their start.
void section4_reset_behaviour(GameFrame& f);
void reset_hunt_behaviour(GameFrame& f);

// The cave arena's floor boxes ("24+", cave_boss_room.cpp).
namespace alt::ObstacleBox::CaveFloor {
inline constexpr ValueSlot segment = ObstacleBox::wall_id;  // 1..7 floor segment, -1 the arena's walls
inline constexpr ValueSlot target_angle = ObstacleBox::group_id;  // a slope's target angle
inline constexpr ValueSlot target_width = ObstacleBox::elevator_number;  // a slope's target length
inline constexpr double kWall = -1;
}  // namespace alt::ObstacleBox::CaveFloor
