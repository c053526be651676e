#pragma once
// Area 6, the mountain: its enemy kinds, bosses and scripted groups. The area dispatcher calls the
// section root below.

#include <array>
#include <string>

#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/enemy_objects.h"

class GameFrame;
class FrameObject;
class Sprite;

// The room events of the area key "mountain", run by the room-event dispatcher on every pass.
void run_section6_room_events(GameFrame& f);

// The section root, run by the area dispatcher on every pass on which the scene key
// "sh_mountain" is 1 (an enemy of the section's kinds exists, or the location is the section's):
// kinds 28, 29 and 30 each handed to its group with the NPCs of the kind (the walkers' `enabled`
// cleared first), then the cave boss and the boat ride behind their bytes; the boss's byte is
// cleared while a room starts.
void run_section6_events(GameFrame& f);
// Whether the section's key "sh_mountain" is 1, for the guards of its groups.
bool mountain_section_on(GameFrame& f);

// The section's group bytes, none of them one of the Level's numbered flags: the three kind groups
// (on from the Level start; nothing switches them off, tests do), the cave boss's (the boss room
// switches it on, the fight's end and every room start switch it off) and the boat ride's.
struct Area06State {
  // The kind groups of 28, 29 and 30, in kind order.
  std::array<bool, 3> kind_on{true, true, true};
  bool mountain_boss = false;  // group_mountain_boss
  bool boat_ride = false;      // group_boat_ride
  // The eyes' flap sounds at frames 1 and 8: once per run of passes, shared by every eye.
  PassMemo flap_frame1, flap_frame8;
  // The eye pounder's running steps at frames 1 and 5, shared by every eye.
  PassMemo run_step1, run_step5;
  // The cave boss's drips (every 0.2 s and every 0.25 s, from the frame's start).
  EverySecondsMemo drip_goo{0}, drip_rock{0};
  // The silver creature's two swipes, each once per run of updates on its frame; the stun's first
  // swing sound; the stun's drops and splats and the defeat's debris (from the frame's start).
  PassMemo silver_swipe1, silver_swipe2, stun_swing_sound, flip_rings, flip_eye_free;
  EverySecondsMemo stun_drops{0}, stun_splats{0}, defeat_debris{0}, slashdown_dust{0};
  // The energy ball's mad swipes, each once per run of updates on its frame; where the first ball
  // last was, for the rings that sit on it.
  PassMemo madslash_swipe1, madslash_swipe2;
  double ball_x = 0, ball_y = 0;
  // The omega rig's inner ring angle, which its outer ring takes.
  double inner_ring_angle = 0;
  // Where the orbit piece last aimed, which the tendon reaches for while it is stunned or orbits.
  double orbit_target_x = 0, orbit_target_y = 0;
  // The eye's death: its flecks, the melt's flecks and its explosions (from the frame's start).
  EverySecondsMemo death_flecks{0}, melt_flecks{0}, melt_explosions{0};
  // The machine scene's stars (room "33+").
  EverySecondsMemo machine_stars{0};
  // The boat ride's periodic events (from the frame's start).
  EverySecondsMemo glow_low{0}, glow_high{0}, shake_a{0}, shake_b{0}, rock_shake_a{0}, rock_shake_b{0}, goop_drop{0};
  EverySecondsMemo fight_glow{0}, fight_goo{0}, shots_fast{0}, shots_slow{0}, smoke{0}, sparks{0}, fight_rumble{0};
  EverySecondsMemo escape_blasts{0}, escape_tone{0}, wave_bursts{0};
  // Numbers of the ride's property lists as texts.
  std::array<std::string, 4> ride_texts;
};
// Whether the group of a mountain kind (28, 29, 30) may run.
bool area06_kind_on(GameFrame& f, int kind);
// The cave boss's byte.
bool mountain_boss_on(GameFrame& f);
void set_mountain_boss_on(GameFrame& f, bool on);

// --- the enemy kinds, each called with the NPCs of its kind selected ---
void goo_spitter_events(GameFrame& f);      // kind 28, goo_spitter.cpp
void eye_pounder_events(GameFrame& f);      // kind 29, eye_pounder.cpp
void mountain_walker_events(GameFrame& f);  // kind 30, mountain_walker.cpp

// The machine scene's effects that come to the front with the scene's layer change (Effects
// `cutscene`).
namespace mountain_effect_mark {
inline constexpr int32_t machine_scene = 2;
}  // namespace mountain_effect_mark

// The objectives the mountain's rooms set (StoryFlags "objective").
namespace mountain_text {
inline constexpr int32_t arrival_objective = 1748;
inline constexpr int32_t watch_end_objective = 1766;
inline constexpr int32_t veldrane_meeting_objective = 1941;
inline constexpr int32_t veldrane_camp_objective = 2191;
inline constexpr int32_t farewell_objective = 1955;
}  // namespace mountain_text

// --- the boat ride (group_boat_ride) ---
// The ride's sections ("section"): each a step of the ride (boat_ride.cpp).
enum class RideSection : int32_t {
  waiting = 0,     // the rig stands; a room group starts the climb
  climb_low = 1,   // the eye rises behind the pit's floor
  climb_high = 2,
  chase = 3,       // the eye rolls after the protagonist
  boat_setup = 4,  // the machine room steers the eye and builds the boat
  boat_fight = 5,
  escape = 6,
};
// The pit floor's rise during the climb ("behave2"): the floor stands and holds the eye below,
// it rises with the eye behind it and the goop bursting, or it has risen and the eye bites no more.
enum class FloorRise : int { standing = 0, rising = 1, risen = 2 };
// The root: the rig on request, the keys made numbers, the spin and the motion, then each
// section's group behind its section test, the boat pieces and the rig (boat_ride.cpp; the
// ride's own steps are in boat_ride.h).
void run_boat_ride_group(GameFrame& f);
bool boat_ride_on(GameFrame& f);
// Switching the ride off also stops the spin hum, so that leaving the ride any way silences it.
void set_boat_ride_on(GameFrame& f, bool on);
// A number written as text into the ride's buffer `i` (0..3), which keeps its capacity, for the
// property lists the ride spawns with (boat_ride.cpp).
const std::string& ride_number_text(GameFrame& f, int i, double x);
// Plays a sound on a channel (looped or not), marks it, tunes it (a frequency below 0 leaves it)
// and sets its volume `base_db` below the player's effects volume (boat_ride.cpp).
void play_tuned_channel(GameFrame& f, int sound, int channel, bool loop, double frequency, double base_db);
// Blue goo spat from around a sprite (within its image's size), falling (boat_ride_fight.cpp).
void spit_goo_from(GameFrame& f, const Sprite& from, const char* layer, std::initializer_list<int> saved);
// The goo emitters (goo_emitters.cpp): one made on the Collisions layer at (x, y), its row the
// game's `scratch_counter` (then counted on); the selected emitters wobbled and, every `period`
// seconds (on `memo`), one of them chosen at random spitting goo.
void create_goo_emitter(GameFrame& f, double x, double y);
// The alarm clock "alarm2" of the ride's rooms counted on; each time it reaches 0 it drops by 50
// and the view flashes red (pit_descent.cpp).
void run_alarm_flash(GameFrame& f);
void spit_goo_every(GameFrame& f, InstanceList& emitters, EverySecondsMemo& memo, double period);

// The mountain rooms' own effect kind.
namespace effect_kind {
// A goo emitter of the machine room's and the pit's rows (variable = row, variable2 = wobble).
inline constexpr int32_t goo_emitter = -44;
}  // namespace effect_kind

// The ride's own numbers that more than one of its files reads.
namespace omega_ride {
inline constexpr int32_t floor_marker = 66;  // ObstacleBox `wall_id` of the pit's floor marker
inline constexpr int32_t boat_deck = 36;     // ObstacleBox `wall_id` of the boat's deck
inline constexpr int32_t floor_sprite = -823;  // Effects `type` of the pit's visible floor
inline constexpr int32_t boat_boss = -80;      // NPC `type` of the eye's health box
inline constexpr int32_t eye_kind = 4;         // BossPart Omega `kind` of the eye
// The hum's channel, locked by the pit room; the rumble's and the explosions' channel.
inline constexpr sound_channel::SoundChannel hum_channel = sound_channel::from_number(3);
inline constexpr sound_channel::SoundChannel rumble_channel = sound_channel::from_number(5);
}  // namespace omega_ride
// The omega rig of the mountain boat fight.
namespace alt::BossPart::Omega {
inline constexpr ValueSlot index = BossPart::part_id;  // index within its kind
inline constexpr ValueSlot kind = BossPart::part_class;  // 1 inner ring, 2 second ring, 3 mid, 4 eye, 5 outer; boat piece 1/2
inline constexpr ValueSlot ring_angle = BossPart::value9;  // ring angle
inline constexpr ValueSlot eye_tilt = BossPart::value10;  // the eye's display angle
inline constexpr ValueSlot offset_x = BossPart::value12;  // x offset from eye centre
inline constexpr ValueSlot offset_y = BossPart::value13;  // y offset from eye centre
inline constexpr ValueSlot debris = BossPart::value15;  // 0 rig part, 1 debris
inline constexpr ValueSlot vx = BossPart::value17;  // horizontal speed
inline constexpr ValueSlot rock_phase = BossPart::value18;  // rocking/spin phase; debris: vertical speed
inline constexpr ValueSlot rock_boost = BossPart::value19;  // rocking boost; debris: spin speed
inline constexpr ValueSlot bounced = BossPart::value20;  // 1 once bounced
inline constexpr ValueSlot fade = BossPart::value21;  // fade 0..255
}  // namespace alt::BossPart::Omega
