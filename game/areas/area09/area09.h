#pragma once
// Area 9, the second fortress: its enemy kinds, bosses and scripted groups. The area dispatcher
// calls the section root below; its full behaviour comes with the area, which replaces the least
// body in place.

#include <cstdint>

#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/world_objects.h"

class GameFrame;

// The room events of the area key "veldraneb", run by the room-event dispatcher on every pass.
void run_section9_room_events(GameFrame& f);

// The section root, run by the area dispatcher on every pass on which the scene key
// "sh_veldraneb" is 1 (an enemy of the section's kinds exists, or the location is the section's):
// the fireball swinger and the walker, the boss bytes cleared while a room starts, the fire boss,
// the bar's developer readout, the gas, sword and brawler bosses, the brawler's sticks, and the
// beast last.
void run_section9_events(GameFrame& f);
// Whether the section's key "sh_veldraneb" is 1, for the guards of its groups.
bool veldraneb_section_on(GameFrame& f);

// The section's group bytes: the two enemy kinds' (on from the Level start) and four of the five
// bosses' (off at the Level start; the rooms and the home village switch them on, the fights' ends
// and every room start switch them off, all but the fire boss's). The gas boss's group is the
// Level's flag `second_fortress_boss` instead, the one switch that also gates the revival of his
// bystanders among the per-instance events (gas_boss_on below).
struct Area09State {
  bool fireball_swinger = true;  // fireball_swinger_group
  bool walker_enemy = true;      // walker_enemy_group
  bool fire_boss = false;        // fire_boss_group
  bool sword_boss = false;       // sword_boss_group
  bool brawler_boss = false;     // brawler_boss_group
  bool beast_boss = false;       // beast_boss_group, the beast-boss group flag
  // The beast's once-per-run events and timers.
  PassMemo rumble, smash_sound;
  EverySecondsMemo shudder_sound{0}, rain_drop{0}, rain_pillar{0}, spray_blast{0}, spray_drop{0}, falling_drops{0};
  // The collapse's goop from the body: sparks, drops and blasts.
  EverySecondsMemo collapse_spark{0}, collapse_goop{0}, collapse_blast{0};
  // The climbing body's spray while it climbs.
  EverySecondsMemo climb_spray{0};
  // The climbing body's collapse: its roar once per run, the leaves from the top and the side.
  PassMemo collapse_roar;
  EverySecondsMemo leaf_top{0}, leaf_side{0};
  // The sparks around the ally while it summons.
  EverySecondsMemo summon_spark{0};
  // The escort ride's rail sparks, and room 7's dying actor at its two frames.
  EverySecondsMemo escort_spark_fast{0}, escort_spark_slow{0};
  PassMemo grey_fall, grey_end;
  // The brawler's moves: the slam's rings and puffs, the run's dust, the vomit's sounds.
  EverySecondsMemo slam_ring, slam_puff, punch_dust;
  PassMemo vomit_sound;
  // The grabbed brawler's punch has landed in this grab (the clock can stay at its step).
  bool grab_punch_landed = false;
  // The brawler arena's bolt sparks and the ally's sparkles while he summons.
  EverySecondsMemo bolt_spark, ally_sparkle;
  // The gas boss's low-health beep in the gas and the defeat's blue puffs.
  EverySecondsMemo gas_beep{0}, defeat_puff{0};
  // The hand-bombs' beep, one memory for all of them: the pass a run of beeping passes started
  // in, so every bomb asking in that pass hears the same answer.
  struct BombBeep {
    PassMemo run;
    bool starting = false;
    bool starts_run(int32_t pass) {
      if (run.last_pass != pass) starting = run.starts_run(pass);
      return starting;
    }
  } bomb_beep;
};
// The slow rolling loop (the train's, the storm's rain) on a channel, started while it is silent
// and the scene's effects are heard (escort_ride.cpp).
void start_rolling_loop(GameFrame& f, int channel);
// The beast's byte, for the home village's room events and the fight's own guards.
bool beast_boss_on(GameFrame& f);
void set_beast_boss_on(GameFrame& f, bool on);
// The gas boss's group: Level flag `second_fortress_boss`.
bool gas_boss_on(const GameFrame& f);
void set_gas_boss_on(GameFrame& f, bool on);
// The brawler's byte, for the home village's fight rooms.
bool brawler_boss_on(GameFrame& f);
void set_brawler_boss_on(GameFrame& f, bool on);

// --- the groups of the section's later fights and kinds ---
void run_fireball_swinger_group(GameFrame& f);     // NPC kind 38
void run_walker_enemy_group(GameFrame& f);         // NPC kind 39
void run_section9_fire_boss_group(GameFrame& f);
void run_section9_gas_boss_group(GameFrame& f);
void run_section9_sword_boss_group(GameFrame& f);
// The brawler fights (brawler.cpp and its neighbours): the set-up, the behaviour, the
// storeys and jumps, the moves, life and death, the ally and the arena.
void run_section9_brawler_group(GameFrame& f);
// The boss bar's values from the section's boss (section9_boss_bar.cpp).
void update_boss_health_bar(GameFrame& f);
// The brawler's sticks (Effects of kind brawler_stick), run with them selected.
void run_stick_effects(GameFrame& f);

// --- the beast (beast_boss.cpp and its neighbours) ---
// The fight's root: the phases, the start, the body's animation, the attacks, the effects, the
// skeleton, the cores, the bar, the thunder, the ally.
void run_section9_beast_boss_group(GameFrame& f);
// The set-up: keys, bar, wall box, body NPC, the fourteen parts and the three cores.
void beast_fight_start(GameFrame& f);
// The body phase's animation, on the selected BossParts of phase group 1 (beast_body.cpp).
void run_beast_body_anim(GameFrame& f);
// The phases of "me-behave1" (beast_boss.cpp) and the attack chooser.
void run_beast_phases(GameFrame& f);
void beast_attack_timer(GameFrame& f);
void beast_pick_attack(GameFrame& f);
// The attacks of the body phase (beast_body.cpp).
void run_beast_moves(GameFrame& f);
// The pillar shuffle: the comma list in `scratch_list` into "me-string" in random order.
void shuffle_me_string(GameFrame& f);
// The speech bubbles, the ground boom and the fight's own effects (beast_skeleton.cpp).
void anchor_fight_bubbles(GameFrame& f);
void run_ground_boom(GameFrame& f);
void run_beast_effects(GameFrame& f);
// The skeleton of both bodies, on the selected parts of their phase group (beast_skeleton.cpp).
void place_phase_one_body(GameFrame& f);
void place_climbing_body(GameFrame& f);
// The guarded routines every group of the fight calls (beast_skeleton.cpp).
void beast_point_move_start(GameFrame& f, double child, double parent);
void beast_point_update(GameFrame& f);
void beast_move_keys_reset(GameFrame& f);
void beast_anim_reset(GameFrame& f);
// The cores, the climbing body's death, the bar and the thunder (beast_cores.cpp).
void beast_core_events(GameFrame& f);
void beast_health_bar(GameFrame& f);
void beast_thunder(GameFrame& f);
// The collapse after the third core (beast_cores.cpp), run on every pass of phase 9: the
// flash and the walls, three moves while goop sprays, the swell, the sag and at 840 ticks the
// breach that asks for the climbing body ("brainslug") and moves the phase to 10.
void beast_core_loss(GameFrame& f);
// The climbing body: fifteen parts in phase group 2 and its box, made on each request (beast_climb.cpp).
void create_beast_climber(GameFrame& f);
// The lift's ride while "elevatin" stands (beast_climb.cpp): the speed ramp, the scenery moved
// down and culled, and the fall recovery.
void run_beast_elevator(GameFrame& f);
// The climbing body's animation on the selected parts of phase group 2 (beast_climb.cpp):
// the goop's throb, the sway and climb, the climb speed kept in view, the arms' slams; at "anim"
// 21 the climbing body's collapse.
void run_beast_climb_anim(GameFrame& f);
// The climbing body's collapse at "anim" 21 (beast_climb.cpp): tremble, slump, roar,
// swell, one burst, then the leaves.
void run_beast_climb_collapse(GameFrame& f);
// The developer keys while `debug_mode` is 1 (beast_boss.cpp).
void run_beast_debug_keys(GameFrame& f);
// The ally's summons, on the selected Demo actors with id 1 while "pimstuff" stands
// (ally_summons.cpp): run in, summon, tire, wait, knocked down and dazed, run off at the core loss.
void run_ally_summons(GameFrame& f);

// The beast's phases ("me-behave1").
enum class BeastPhase : int { opening = 0, body_fight = 1, core_loss = 9, transition = 10, climbing = 11, defeated = 12 };
// The body's animation states ("anim").
enum class BeastAnim : int {
  none = 0,
  idle = 1,
  rise = 2,
  double_slam = 3,
  shake = 4,
  lunge = 5,
  tremble = 6,
  smash = 7,
  shudder = 8,
  climbing = 20,
  climbing_defeat = 21,
};
// The attacks of the body phase ("me-move1").
enum class BeastAttack : int {
  none = 0,
  pillar_rise = 1,
  goop_spray = 2,
  roar_pause = 3,
  pillar_sweep = 4,
  goop_rain = 5,
  swipe_near = 6,
  swipe_far = 7,
};

// The fight's boxes (NPC `type`), its core gadgets (Gadget `kind`) and its own effects.
namespace beast_box {
inline constexpr int32_t core = -85;      // a core's hit box; `variable` the core number
inline constexpr int32_t body = -86;      // the body's box
inline constexpr int32_t climber = -87;   // the climbing body's box
}  // namespace beast_box
namespace beast_gadget {
inline constexpr int32_t core = -85;  // a core's sprite
}  // namespace beast_gadget
namespace beast_effect {
inline constexpr int32_t pillar = -111;  // a goop pillar
inline constexpr int32_t growth = -112;  // the arena's growths
inline constexpr int32_t fleck = -114;   // a fleck of the burst
inline constexpr int32_t flash = 16;     // a full-view flash
inline constexpr int32_t brawler_stick = -822;  // a stick hanging on the brawler
}  // namespace beast_effect
namespace brawler_gadget {
inline constexpr int32_t glass_panel = -4044;  // the glass the brawler punches into the floor
}  // namespace brawler_gadget
// The beast's parts by id (BossPart `part_id`, the frame shown).
namespace beast_part {
inline constexpr int32_t hand = 2;
inline constexpr int32_t body = 6;
inline constexpr int32_t heart = 7;  // swells in the collapse and shows the breach
// The climbing body: its goop part, and the chain's segments (11 .. 15, all on frame 11).
inline constexpr int32_t goop = 4;
inline constexpr int32_t first_segment = 11;
inline constexpr int32_t last_segment = 15;
inline constexpr int32_t arm = 14;
inline constexpr int32_t shoulder = 15;
}  // namespace beast_part
// The parts' kinds (BossPart `kind`).
namespace beast_part_kind {
inline constexpr int32_t hung_on_13 = 1;
inline constexpr int32_t hand_and_arm = 2;
inline constexpr int32_t carrier = 4;  // the pair 11 and 13
}  // namespace beast_part_kind
// The phase groups (BossPart `phase_group`).
namespace beast_phase_group {
inline constexpr int32_t detached = 0;
inline constexpr int32_t body = 1;
inline constexpr int32_t climbing = 2;
}  // namespace beast_phase_group
// The fight's lines (dialogue text ids): 3206 .. 3210 the ally's and the beast's bubbles.
namespace beast_line {
inline constexpr int first_ally = 3206;  // the fight begins
inline constexpr int first_beast = 3208;
inline constexpr int last_beast = 3209;
inline constexpr int last_ally = 3210;
}  // namespace beast_line
// The fight's sounds that no other code plays, and the storm's rain channel.
namespace beast_sound {
// The storm's looping rain in the climbing fight, on runtime channel 2 (the third).
inline constexpr sound_channel::SoundChannel storm_rain = sound_channel::from_number(3);
// The collapse's goop blasts, numbered from 1 as the channel-sound call takes them.
inline constexpr sound_channel::SoundChannel collapse_splat = sound_channel::from_number(48);
inline constexpr sound_channel::SoundChannel collapse_clank = sound_channel::from_number(49);
}  // namespace beast_sound
// The brawler's second fight's dialogue lines: the glass punches at 3, 4 and 5 seeds, the first grab.
namespace brawler_line {
inline constexpr int first_glass = 3182;
inline constexpr int first_grab = 3192;
}  // namespace brawler_line
// The gas boss's line shown over his body as he falls.
namespace gas_boss_line {
inline constexpr int defeat = 3049;
}  // namespace gas_boss_line
// The knocked-down state's hold, in ticks, after a slam and after the smash.
namespace beast_knock {
inline constexpr double slam = 260;
inline constexpr double smash = 100;
}  // namespace beast_knock

// The fire boss's own channel and effect, which only its files read.
namespace fire_boss_sound {
inline constexpr sound_channel::SoundChannel floor_channel = sound_channel::from_number(3);  // index 2
// His death's explosions: the blasts and the rumble.
inline constexpr sound_channel::SoundChannel death_blast = sound_channel::from_number(46);  // index 45
inline constexpr sound_channel::SoundChannel death_rumble = sound_channel::from_number(47);  // index 46
}  // namespace fire_boss_sound
namespace fire_boss_effect {
inline constexpr int32_t falling_fire = -982;  // the dive's falling fire
}  // namespace fire_boss_effect

// The gas boss's own effects, which only its files read.
namespace gas_boss_effect {
inline constexpr int32_t hand_bomb = -338;  // a hand-bomb dropped by the boss
inline constexpr int32_t emp = -340;        // an EMP grenade
inline constexpr int32_t gas_vent = -341;   // a vent the poison gas pours from
}  // namespace gas_boss_effect
namespace gas_boss_sound {
// The poison gas's low-health beep and a hand-bomb's arming (channels 46 and 47 counted from 1).
inline constexpr sound_channel::SoundChannel beep_channel = sound_channel::from_number(46);
inline constexpr sound_channel::SoundChannel bomb_channel = sound_channel::from_number(47);
}  // namespace gas_boss_sound
// N_Usselt `state`: a bystander of the gas boss's room free in the gas, held by the boss as his
// shield, or knocked away for good.
namespace bystander_state {
inline constexpr int32_t free = 0;
inline constexpr int32_t held = 1;
inline constexpr int32_t knocked_away = 2;
}  // namespace bystander_state
