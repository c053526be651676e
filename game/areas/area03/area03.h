#pragma once
// Area 3, the island town: its enemy kinds, bosses and scripted groups. The area dispatcher calls
// the section root below.

#include <array>
#include <string>

#include "game/objects/alterable_names/enemy_objects.h"

#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/sounds.h"

class GameFrame;
class FrameObject;
class Sprite;

// The room events of the area key "vesh", run by the room-event dispatcher on every pass
// (room_events.cpp): the room groups of the current room by its room string, and the steps every
// island room runs.
void run_section3_room_events(GameFrame& f);
// In debug mode, after the room groups: names once in the log every one-shot scene key the room
// does not read (scene_state_log.cpp).
void log_unhandled_scene_states(GameFrame& f, const std::string& room);

// --- the room groups ---
// Rooms 4 and 5 and the town rooms 2 to 5 (town_rooms.cpp).
void section3_room4_events(GameFrame& f);
void section3_room5_events(GameFrame& f);
void section3_town_rooms_events(GameFrame& f);
// The room's talking actors (Demo boxes named by their `id`): fn runs with the actors of `id`
// selected, when there is one; whether there was.
template <class Fn>
bool with_actors(GameFrame& f, double id, Fn fn) {
  return with_kept(
             f, type_id::Demo, SelectionStart::select_all, [id](FrameObject& d) { return value(d, alt::Demo::id) == id; },
             [&](InstanceList& actors) { fn(actors); }) > 0;
}
// The actors of `id` offer the dialogue row (their trigger zones take it); with `zone_keep`, only
// the zones it keeps.
void give_actors_row(GameFrame& f, double id, const std::string& row, bool (*zone_keep)(FrameObject&) = nullptr);
// A dialogue trigger zone for the actor, at its position (truncated) on the Collisions layer,
// offering the row (the function groups must be running).
void spawn_actor_trigger_zone_at(GameFrame& f, const FrameObject& actor, const std::string& row);
// Once the soldiers' kill quota has run out: the kill-rate notice leaves, the shots, grenades and
// ground waves go.
void town_fight_cleanup(GameFrame& f);
// The NPC's soldier bodies (N_Soldier, then N_Shielder) go, and the NPC with them when it had one.
void remove_soldier_bodies(GameFrame& f, FrameObject& npc);
// Rooms "25+" and "27+", the timed fight "veshfight1" (fight_rooms.cpp), and room "27+"'s
// toppling row and scroll, its steps 8 to 16 (toppling_row.cpp).
void section3_room25_events(GameFrame& f);
void section3_room27_events(GameFrame& f);
void run_room27_toppling_row(GameFrame& f);
// White in the boss room "29+" (boss_room_white.cpp): the scripts' timer "white", the timeline
// "white2" and his box's fight, run by the boss room's group.
void boss_room_white_events(GameFrame& f);
// The boss room "29+" (boss_room.cpp) and its shock machine (shock_machine.cpp): the machine built
// at each entry (18 parts, the pilot, and while unbeaten the pilot box and the nozzle's marker);
// the part of a number placed from a reference point (x, y, angle, -1 for none) at a distance and
// an angle offset; the machine's update (easing, linkage, riders) while the game is not paused.
void build_shock_machine(GameFrame& f);
void position_boss_part(GameFrame& f, int part, double x, double y, double angle, double distance, double offset);
void room29_machine_events(GameFrame& f);
// The roadblocks of a ring number placed on their circles, switched on (white_scene_room.cpp).
void place_ring_roadblocks(GameFrame& f, double ring);
// The boss room's scene triggers (the scripts' one-shot keys "saveit", "door" .. "door5",
// "shocking" and "startsozak") and the machine's fall at "vesh" 30 (boss_room_scenes.cpp); the
// pilot box by the fight's mode (shock_shocks.cpp); the flash tiles and the drums
// (shock_drums.cpp). The room's group and the machine's update run them.
void room29_scene_triggers(GameFrame& f);
void machine_fall_scene_events(GameFrame& f);
void pilot_box_events(GameFrame& f);
void drum_and_tile_events(GameFrame& f);
// The boss room's dim overlay (a black, half-transparent full view on the Text layer at the view
// anchor); `marked` gives it the mark by which the room finds it again (boss_room.cpp).
void dim_boss_hall(GameFrame& f, bool marked);
// Whether an Effects of the dim overlay's mark is there.
bool boss_hall_dimmed(GameFrame& f);
// Room "20+"'s gunfire while the script key "white3" runs (room20_gunfire.cpp).
void room20_gunfire_events(GameFrame& f);
// Rooms 1 and 3 (arrival_rooms.cpp): the arrival, the waking and the walks of the story counter
// "vesh" 0 to 9; the lit props every island room clears at its start.
void clear_lit_props_event(GameFrame& f);
void section3_room1_events(GameFrame& f);
void section3_room3_events(GameFrame& f);
// With Demo actors selected: each TriggerZone, paired in list order with the selected actors
// (cycling), goes when it stands exactly where its actor does.
void remove_actor_trigger_zones(GameFrame& f);
// The other rooms' groups.
void section3_room2_events(GameFrame& f);
void section3_room6_events(GameFrame& f);
void section3_room7_events(GameFrame& f);
void section3_room8_events(GameFrame& f);
void section3_room11_events(GameFrame& f);
void section3_room13_events(GameFrame& f);
void section3_room14_events(GameFrame& f);
void section3_room15_start_event(GameFrame& f);
void section3_room15_events(GameFrame& f);
void section3_room18_events(GameFrame& f);
void section3_room20_events(GameFrame& f);
void section3_room28_events(GameFrame& f);
void section3_room29_events(GameFrame& f);
void section3_room30_events(GameFrame& f);
void section3_room33_events(GameFrame& f);
void section3_room34_events(GameFrame& f);
void section3_key_count_event(GameFrame& f);
void yeska_waits_events(GameFrame& f);

// The section root, run by the area dispatcher on every pass on which the scene key
// "sh_calvostra" is 1 (an enemy of the section's kinds exists, or the location is the section's).
void run_section3_events(GameFrame& f);

// The section's group bytes: the seven kind groups (on from the Level start; nothing switches
// them off, tests do), the shock-machine fight's and the glasses scene's (off; the island's room
// events switch them on, the section root clears both while a room starts).
struct Area03State {
  // The groups of kinds 12, 13, 14, 16, 17, 18 and 19, in kind order.
  std::array<bool, 7> kind_on{true, true, true, true, true, true, true};
  bool shock_boss = false;
  bool glasses_scene = false;
  // The biters' snap sounds once per run of passes that show it: whether the last pass showed one,
  // and whether this one does.
  bool bite_snapped = false;
  bool bite_snapping = false;
  // The walker's reel sounds once per run of passes in which a reel starts.
  PassMemo reel_start;
  // The shooters' shared rhythms: their footsteps (frames 4 and 8 of a walk) sound once per run of
  // passes that show them; the stomp's sparks, the overload's smoke and the wreck's trail keep one
  // clock per event for every shell.
  PassMemo step_frame4, step_frame8;
  EverySecondsMemo small_sparks{0}, large_sparks{0}, overload_smoke{0};
  // The soldiers' duck wish (once a second) and the shield soldiers' step and attack rolls (every
  // half second), each one clock for every soldier; the wave's frames 4 and 5 once per run.
  EverySecondsMemo duck_wish{0}, step_roll{0}, attack_roll{0};
  PassMemo wave_frame4, wave_frame5;
  // The property list a room builds for a spawn (it keeps its capacity).
  std::string built_list;
  EverySecondsMemo wreck_smoke{0}, wreck_debris{0}, wreck_blast{0}, wreck_marker{0}, wreck_flare{0};
  // The scene keys no room reads that the debug log has named (one bit each, cleared when a key goes).
  uint8_t scene_states_logged = 0;
};
// Whether the group of an island kind (12 .. 14, 16 .. 19) may run. The root hands every kind to
// its group; each group reads its own byte, since a body's death runs even while it is off.
bool area03_kind_on(GameFrame& f, int kind);

// --- the enemy kinds, each called with the NPCs of its kind selected ---
void biter_events(GameFrame& f);    // kind 12, biter.cpp
void walker_events(GameFrame& f);   // kind 13, walker.cpp
void blob_events(GameFrame& f);     // kind 14, blob.cpp
void spitter_events(GameFrame& f);  // kind 16, spitter.cpp
void shooter_events(GameFrame& f);  // kind 17, shooter.cpp
void soldier_events(GameFrame& f);  // kind 18, soldier.cpp
void shielder_events(GameFrame& f);  // kind 19, shielder.cpp

// --- the scripted groups the section root runs behind their bytes ---
void shock_boss_events(GameFrame& f);     // shock_boss.cpp
void glasses_scene_events(GameFrame& f);  // glasses_scene.cpp

// --- what the island kinds share (isle_bodies.cpp) ---
// A "Stars" marker over a knocked-out soldier kept on its owner (N_Soldier or N_Shielder, whose
// value 0 is the marker's `variable4`); a marker whose owner is gone stays where it was.
void follow_stun_stars(GameFrame& f, FrameObject& star);
// The body on its NPC (run on each body with its owner, `each_body_with_owner`): at the NPC's
// rounded position, twice its image wide mirrored by the NPC's `direction`, white with its alpha
// kept, then the kind's hurt shake. Not the owner-body follow of the other areas: the height keeps
// the body's own scale.
void place_isle_body(GameFrame& f, FrameObject& body, FrameObject& npc,
                     void (*shake)(GameFrame&, FrameObject& body, FrameObject& npc));
// The common hurt shake: around the NPC's rounded position in red while it is hurt.
void isle_hurt_shake(GameFrame& f, FrameObject& body, FrameObject& npc);
// The death of a kind's bodies, with the NPC selection narrowed to the kind's dead NPCs: each body
// whose NPC is dying (`vulnerable` -100 or below) shakes white on the Front layer showing "Hurt",
// and goes with the NPC at -110.
void show_body_dying(GameFrame& f, int body_type);
// A hit box on the protagonist at the middle of his movement box, `size` pixels square, `damage`:
// the creatures' bite and touch.
void isle_contact_box(GameFrame& f, double damage, int size = 32);
// The body's colour with its alpha kept.
void tint_isle_body(FrameObject& body, uint8_t r, uint8_t g, uint8_t b);

// --- what the two town soldiers share (soldier_knockout.cpp) ---
// A soldier's body names its NPC in its value 0 (N_Soldier and N_Shielder alike).
template <class Fn>
void for_each_soldier_body(GameFrame& f, int body_type, const FrameObject& npc, Fn fn) {
  const double id = value(npc, alt::NPC::id);
  for_each_of_kind(f, body_type, alt::N_Soldier::npc_id, id, fn);
}
// The first of them, or null.
FrameObject* first_soldier_body(GameFrame& f, int body_type, const FrameObject& npc);
// What sets the two kinds apart in their knockout.
struct SoldierKind {
  int body_type;
  alt::ValueSlot landed;       // the body's landed flag once knocked out
  alt::ValueSlot persistence;  // the body's persistence code: kRecordedDefeat records the defeat
  const char* record_prefix;   // "soldier+" or "shielder+"
};
// The persistence code of a soldier whose defeat the story flags keep (it is not placed again).
inline constexpr double kRecordedDefeat = 9;
// What the two kinds share of their set-up: the box's width and the pickups they drop; and the
// hurt counter's value from which a hit shows (the common damage code counts down from it).
inline constexpr double kSoldierWidth = 32, kSoldierQuads = 6, kSoldierHurtFrom = -10;
// A soldier this far below the room's bottom has fallen out of it.
inline constexpr double kFellBelowRoom = 64;
// A sound of a soldier's, every NPC and every body of its kind selected for the call.
void soldier_sound(GameFrame& f, int body_type, sound_id::SoundId sound, double frequency, double x, double volume);
// The body of a new soldier at its NPC's position (truncated) on the Sprites layer, naming the NPC
// and keeping the NPC's exact "x+y" as its spawn text.
Sprite& make_soldier_body(GameFrame& f, FrameObject& npc, int body_type);
// The set-up both kinds share: the body made (its persistence code from the NPC's `data`, at the
// back of its layer), then the NPC's values and its box's size; the kind adds its own values.
struct SoldierSetUp {
  double height, health, seeme;
};
Sprite& set_up_soldier(GameFrame& f, FrameObject& npc, const SoldierKind& kind, const SoldierSetUp& set_up);
// The bodies on the NPC's rounded position, twice their image size by the box's scale, mirrored by
// its facing, white.
void place_soldier_bodies(GameFrame& f, FrameObject& npc, int body_type);
// While the NPC is hurt its bodies shake up to 8 pixels around it in red.
void soldier_hurt_shake(GameFrame& f, FrameObject& npc, int body_type);
// Whether the NPC has fallen out of the room (below its height + 64).
bool soldier_fell_out(GameFrame& f, const FrameObject& npc);
void destroy_soldier(GameFrame& f, FrameObject& npc, int body_type);
// The defeat: the NPC's pickups (the NPC alone selected), its weaknesses emptied, its bodies white,
// a hit stop of 8 and the defeat sound.
void soldier_defeat_reward(GameFrame& f, FrameObject& npc, int body_type);
// An existing entry of the enemy memory under the NPC's `memory` key becomes 1.
void mark_enemy_memory(GameFrame& f, const FrameObject& npc);
// The knockout's start: the flip jump, out of play.
void start_soldier_knockout(GameFrame& f, FrameObject& npc, const SoldierKind& kind);
// The kill records: the defeat key of a persistent soldier inserted once, and "murderrate" counted
// down while "murderrate2" is 1.
void write_soldier_records(GameFrame& f, const FrameObject& npc, const SoldierKind& kind);
// Knocked out: the slide backward while on the visible width, the flip looping while airborne,
// and the landing (sound, view shake, stars unless another character is played or health is 0).
void slide_and_land_soldier(GameFrame& f, FrameObject& npc, const SoldierKind& kind);

// The goop burst (a burst of goop with a shake and a sound at a point) with its parameters filled:
// (x, y, a second height added to y) with the count 3, or all five numbers with the count 5.
void spawn_goop_burst_call3(GameFrame& f, double x, double y, double height);
void spawn_goop_burst_call5(GameFrame& f, double p1, double p2, double p3, double p4, double p5);

// The contact mark a ground wave keeps while it touches a shield soldier (a bit of the
// contact-mark word, game/kit/event_kit.h).
namespace contact_mark {
inline constexpr uint32_t shielder_wave = 128;
}  // namespace contact_mark
// The fights' gates of rooms "25+" and "27+" (the ObstacleBoxes of the gates carry the same tag
// in their wall id).
namespace gadget_kind {
inline constexpr int32_t fight_gate = -2;
}  // namespace gadget_kind

// The island's own logic boxes (NPC `type`): White, the fighter in glasses, in the glasses scene
// and in the boss room.
namespace isle_box {
inline constexpr int32_t glasses_fighter = -77;
inline constexpr int32_t boss_room_fighter = -46;  // his box in the boss room "29+"
}  // namespace isle_box

// The shock machine's own boxes, effects and marks, which only its files read.
namespace isle_box {
inline constexpr int32_t pilot_box = -16;  // the machine's pilot box (its hit target)
inline constexpr int32_t drum_box = -10;  // a box that follows the drum
}  // namespace isle_box
namespace isle_effect {
inline constexpr int32_t machine_marker = -17;  // the marker riding on the machine's nozzle
inline constexpr int32_t target_marker = 31;  // the shock fight's marker on the exposed lever
inline constexpr int32_t weak_point = -15;  // the weak point a shock slides out of the nozzle
}  // namespace isle_effect
namespace isle_effect_mark {
inline constexpr int32_t dimmed_hall = 4;  // the boss room's dim overlay of a beaten machine
}  // namespace isle_effect_mark
// The shock machine's parts by number (BossPart `part`).
namespace shock_part {
inline constexpr int drum = 0;
inline constexpr int trolley = 1;
inline constexpr int rail_end_left = 2;
inline constexpr int rail_end_right = 3;
inline constexpr int left_arm = 4;  // the arms run on the rail
inline constexpr int right_arm = 5;
inline constexpr int left_wheel = 6;
inline constexpr int right_wheel = 7;
inline constexpr int left_swing = 8;  // hang from the body and sway with the core
inline constexpr int right_swing = 9;
inline constexpr int lever_chooser = 10;  // the nozzle; chooses the exposed lever
inline constexpr int core = 11;  // the body
inline constexpr int left_driven_cog = 12;
inline constexpr int right_driven_cog = 13;
inline constexpr int left_drive_cog = 14;
inline constexpr int right_drive_cog = 15;
inline constexpr int left_lever = 16;
inline constexpr int right_lever = 17;
inline constexpr int count = 18;
}  // namespace shock_part
// The "Sozak" frames by which the machine's events tell its parts apart.
namespace shock_frame {
inline constexpr int swing = 3;  // parts 8 and 9
inline constexpr int first_arm = 4;  // the arms, their pose added
inline constexpr int last_arm = 6;
inline constexpr int cog = 9;  // the four cogs (a highlighted drive cog plays "Cog" instead)
inline constexpr int lever = 10;
}  // namespace shock_frame

// The island's marker and sounds that no other area uses.
namespace isle_effect {
inline constexpr int32_t stun_stars = -232;  // "Stars" over a knocked-out soldier
inline constexpr int32_t wall_piece = -554;  // a piece of a white scene's wall (rooms "20+" and "28+")
inline constexpr int32_t scene_bullet = -33;  // a bullet of room "20+"'s gunfire
}  // namespace isle_effect
// Effects `cutscene` marks the island's scenes address their props by.
namespace isle_effect_mark {
inline constexpr int32_t packed_bag = 5;  // room 6's bag the companion packs
}  // namespace isle_effect_mark
namespace isle_sound {
// A soldier's rifle sounds on channel 49 as the channel-sound call counts them (from 1).
inline constexpr sound_channel::SoundChannel rifle_channel = sound_channel::boss_pan;
// A white scene's wall cracking and breaking, on channel 42 as the call counts them.
inline constexpr sound_channel::SoundChannel wall_channel = sound_channel::menu_arrival;
}  // namespace isle_sound

// The shock machine's arena in the boss room "29+": the machine's centre, and the frames of its
// flash tiles (RoomProp animation "5"): frame 1 at rest, frame 2 once a hit of damage type 3
// struck it (a shock's end shows frame 1 again).
namespace shock_arena {
inline constexpr double centre_x = 1280;
inline constexpr int tile_resting = 1;
inline constexpr int tile_struck = 2;
}  // namespace shock_arena

// The and its machine (area three).
namespace alt::BossPart::ShockMachine {
inline constexpr ValueSlot part = BossPart::part_id;  // part 0..17; negative = debris
inline constexpr ValueSlot arm_follow = BossPart::part_class;  // arm follow flag
inline constexpr ValueSlot body_x = BossPart::point_x;  // body x at creation/copy
inline constexpr ValueSlot core_home_x = BossPart::point_x;  // core home x
inline constexpr ValueSlot body_y = BossPart::point_y;  // body y; runner y
inline constexpr ValueSlot home_y = BossPart::point_y;  // home y (core and arms)
inline constexpr ValueSlot drum_spark_timer = BossPart::offset_x;  // drum spark timer
inline constexpr ValueSlot wobble_amplitude = BossPart::offset_x;  // arm wobble amplitude
inline constexpr ValueSlot arm_pose = BossPart::offset_y;  // arm pose 0..2
inline constexpr ValueSlot arm_target_x = BossPart::target_x;  // arm target x
inline constexpr ValueSlot runner_x = BossPart::target_x;  // runner x at creation
inline constexpr ValueSlot drum_charge = BossPart::target_x;  // drum charge: 1-4 strikes, then 60/s; 100 fire, 130 discharge
inline constexpr ValueSlot drum_fired = BossPart::target_y;  // drum fired flag
inline constexpr ValueSlot current_angle = BossPart::value9;  // current angle deg
inline constexpr ValueSlot shown_angle = BossPart::value9;  // shown angle; debris x speed
inline constexpr ValueSlot extra_angle = BossPart::value10;  // extra angle to parent direction
inline constexpr ValueSlot shown_extra_angle = BossPart::value10;  // eased toward value 16; debris y speed
inline constexpr ValueSlot target_angle = BossPart::value11;  // target angle; debris gravity
inline constexpr ValueSlot extra_distance = BossPart::value12;  // extra distance from parent
inline constexpr ValueSlot shown_distance = BossPart::value12;  // eased toward value 13
inline constexpr ValueSlot target_distance = BossPart::value13;  // target of value 12
inline constexpr ValueSlot arm_state = BossPart::value14;  // arm state; cog engaged; lever flip clock
inline constexpr ValueSlot drum_anim_state = BossPart::value14;  // drum animation state 0..2
inline constexpr ValueSlot arm_phase = BossPart::value15;  // arm wobble phase/attack clock; lever spin
inline constexpr ValueSlot runner_random = BossPart::value15;  // runner random 0..359
inline constexpr ValueSlot target_extra_angle = BossPart::value16;  // target of value 10
inline constexpr ValueSlot cannon_clock = BossPart::value17;  // arm cannon clock; part 10 exposed lever
inline constexpr ValueSlot drum_power = BossPart::value18;  // drum power 0 off 1 on
inline constexpr ValueSlot aim_x = BossPart::value19;  // arm aim point x
inline constexpr ValueSlot aim_y = BossPart::value20;  // arm aim point y
inline constexpr ValueSlot lever_blocked = BossPart::value21;  // lever blocked flag
inline constexpr ValueSlot debris_vx = BossPart::value9;  // a debris piece's x speed px/s
inline constexpr ValueSlot debris_vy = BossPart::value10;  // a debris piece's y speed px/s
inline constexpr ValueSlot debris_gravity = BossPart::value11;  // its gravity px/s²; an arm's spin deg/s
}  // namespace alt::BossPart::ShockMachine

// fn(part) on every part of the machine with that number, in list order.
template <class Fn>
void for_each_shock_part(GameFrame& f, int part, Fn fn) {
  for_each_of_kind(f, type_id::BossPart, alt::BossPart::ShockMachine::part, part, fn);
}

// A piece of a white scene's wall, and a bullet of room "20+"'s gunfire (area three).
namespace alt::Effects::WallPiece {
inline constexpr ValueSlot start_delay = Effects::variable;  // ticks before it grows
inline constexpr ValueSlot break_delay = Effects::variable2;  // ticks before it breaks, once armed
inline constexpr ValueSlot armed = Effects::variable3;  // 1 once the wall cracks
}  // namespace alt::Effects::WallPiece
namespace alt::Effects::SceneBullet {
inline constexpr ValueSlot splashed = Effects::variable;  // 1 once it has splashed
}  // namespace alt::Effects::SceneBullet
