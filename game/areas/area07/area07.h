#pragma once
// Area 7, the first fortress: its four enemy kinds, the blocker mini-boss and the fortress's room
// events. The area dispatcher calls the section root below; the room-event dispatcher calls the
// room events.

#include <array>
#include <string_view>

#include "game/kit/event_kit.h"
#include "game/objects/sounds.h"

class GameFrame;
class FrameObject;
class Sprite;

// The room events of the area key "veldrane", run by the room-event dispatcher on every pass: the
// room key picks the room's group ("33+", the blocker's arena).
void run_section7_room_events(GameFrame& f);

// The section root, run by the area dispatcher on every pass on which the scene key
// "sh_veldrane" is 1 (an enemy of the section's kinds exists, or the location is the section's):
// kinds 32 to 35 each handed to its group with the NPCs of the kind, then the blocker and the
// section boss behind their bytes, which every room start clears.
void run_section7_events(GameFrame& f);

// The sand pit's timed events (room "50+").
struct SandpitMemos {
  EverySecondsMemo dust{0}, dust2{0}, drift{0}, smoke{0};
};

// The cell room's dust.
struct CellMemos {
  EverySecondsMemo dust{0}, dust2{0};
};

// The section's group bytes, none of them one of the Level's numbered flags: the four kind groups
// (on from the Level start; nothing switches them off, tests do), the blocker's (its arena room
// switches it on, the fight's end and every room start switch it off) and the section boss's.
struct Area07State {
  // The kind groups of 32, 33, 34 and 35, in kind order.
  std::array<bool, 4> kind_on{true, true, true, true};
  bool blocker_boss = false;   // group_blocker_boss
  bool section7_boss = false;  // group_section7_boss
  // The hazard walkers' footsteps at frames 5 and 10 of "Walk", shared by every walker.
  PassMemo walk_step5, walk_step10;
  // The blocker's once-events and its timed smoke and spin sound.
  PassMemo thump_shake, entrance_thump, walk_footstep, stagger_turn, shot_mark, shot_release, spin_start,
      throw_start, throw_aim, bomb_landed;
  EverySecondsMemo entrance_smoke{0}, spin_sound{0};
  // The section boss: the afterimages of its leap, the dust and footsteps of its run, the puffs
  // behind its punch and the sound of its grab's lunge.
  EverySecondsMemo leap_afterimage{0}, run_dust{0}, run_steps{0}, punch_puffs{0};
  PassMemo grab_lunge;
  // The sand pit's dust and the boss's anger smoke; the cell room's dust.
  SandpitMemos sandpit;
  CellMemos cell;
};
bool area07_kind_on(GameFrame& f, int kind);
bool blocker_boss_on(GameFrame& f);
void set_blocker_boss_on(GameFrame& f, bool on);
bool section7_boss_on(GameFrame& f);
void set_section7_boss_on(GameFrame& f, bool on);

// The first instance of a type, or null while it has none (first_of gives the list's default
// object then, whose place is no place to act on).
inline FrameObject* first_present(GameFrame& f, int type) { return f.instances(type).empty() ? nullptr : first_of(f, type); }

// --- the enemy kinds, each called with the NPCs of its kind selected ---
void rusher_events(GameFrame& f);           // kind 32, rusher.cpp
void faction_shooter_events(GameFrame& f);  // kind 33, faction_shooter.cpp
void thrower_events(GameFrame& f);          // kind 34, thrower.cpp
void hazard_walker_events(GameFrame& f);    // kind 35, hazard_walker.cpp

// --- what the kinds share (fortress_bodies.cpp) ---
// The hurt body of a shooter or walker, with its owner selected: jitters in red while the owner
// is hurt, and is destroyed once the owner is gone (`vulnerable` -110 or less).
void body_hurt_shake(GameFrame& f, FrameObject& body, FrameObject& owner);
// The jitter of a hurt body: up to 8 pixels each way around its owner's rounded place (the y
// offset drawn first), tinted red.
void shake_body_around_owner(FrameObject& body, FrameObject& owner);
// The three ways a fortress body sits on its owner (found by the body's value 3 among the caller's
// selected NPCs), each followed by the kind's reaction with the owner selected: scaled by the
// owner's drawn size against its box and mirrored by its facing; mirrored only; placed only.
void npc_body_follow_scaled(GameFrame& f, FrameObject& body, void (*reaction)(GameFrame&, FrameObject&, FrameObject&));
void npc_body_follow_mirrored(GameFrame& f, FrameObject& body, void (*reaction)(GameFrame&, FrameObject&, FrameObject&));
void npc_body_follow_plain(GameFrame& f, FrameObject& body, void (*reaction)(GameFrame&, FrameObject&, FrameObject&));
// A mark over an NPC, as effect kind 3 shows it: the alert (frame 33) or the question (frame 26).
void spawn_npc_mark(GameFrame& f, FrameObject& npc, int frame, bool alert);
// Token 2 of an NPC's placement data as a whole number (0 when empty or missing).
double placement_option(const FrameObject& npc);
// The contact hit of the fortress's enemies: 8 pixels square at the protagonist's middle, 10
// damage for him.
void fortress_contact_hit(GameFrame& f);

// --- the blocker mini-boss (group_blocker_boss) ---
// The fight's root group: keys, entrance, walk, stagger, attacks, bombs, body, trap and defeat
// (blocker_boss.cpp, blocker_attacks.cpp, blocker_defeat.cpp).
void run_blocker_boss_group(GameFrame& f);
// A new fight starts afresh: the fight's scene keys that an earlier fight left (its room reloaded
// before its end) are removed, and its once-events and timed events start over. The scene keys
// outlive the room and other fights keep their own state in keys of the same names ("behave",
// "add"): kept, a stale "behave" that names none of the blocker's behaviours would leave it with
// no entrance and nothing to do, and the fight could not be won.
void reset_blocker_boss_fight(GameFrame& f);
// An NPC's `findplayer` once its sight has seen the protagonist (the rusher and the hazard walker).
inline constexpr double kNpcSeen = -2;
// The fortress's own logic boxes (NPC `type`): the blocker NPC, its shield NPC and the section
// boss's box.
namespace fortress_box {
inline constexpr int32_t blocker = 624;
inline constexpr int32_t shield = 623;
inline constexpr int32_t section_boss = 5002;
}  // namespace fortress_box
// The Effects `cutscene` mark of the pieces the arena's scene places; the blocker's defeat fades them.
namespace fortress_effect_mark {
inline constexpr int32_t scene_piece = 1;
// The sand pit's scene effects that stay on the view.
inline constexpr int32_t follows_view = 5534;
// The fortress introduction's scene pieces that room "9+" fades faster.
inline constexpr int32_t intro_piece = 7;
}  // namespace fortress_effect_mark
// The blocker's hand-bombs and arena (its behaviours and steps are in blocker_boss.h).
namespace blocker {
// The hand-bombs' Effects kinds.
inline constexpr double kRocketKind = -332;
inline constexpr double kLobbedKind = -338;
// The arena wall the entrance builds (ObstacleBox value 1).
inline constexpr double kArenaWall = -336;
}  // namespace blocker

// --- the section boss (group_section7_boss) ---
// Its first pass: its keys, its logic box on its visible character, its health bar.
void start_section7_boss(GameFrame& f);
// The debug key M: the boss is sent to the far side of the hall.
void debug_black_move_to_side(GameFrame& f);
// The boss's root group and its death group (section_boss.cpp).
void run_section7_boss_group(GameFrame& f);
void run_section7_boss_death_group(GameFrame& f);

// --- rooms ---
// The small rooms (small_fortress_rooms.cpp); "18+" only while the protagonist takes an item.
void run_fortress_room_2(GameFrame& f);
void run_fortress_room_6(GameFrame& f);
void run_fortress_room_9(GameFrame& f);
void run_fortress_room_13(GameFrame& f);
void run_fortress_room_18(GameFrame& f);
void run_fortress_room_19(GameFrame& f);
void run_fortress_room_21(GameFrame& f);
void run_fortress_room_23(GameFrame& f);
void run_fortress_room_25(GameFrame& f);
void run_fortress_room_32(GameFrame& f);
void run_fortress_room_41(GameFrame& f);
void run_fortress_room_48(GameFrame& f);
void run_fortress_room_33(GameFrame& f);  // blocker_room.cpp
void run_fortress_room_35(GameFrame& f);  // machine_goop_rooms.cpp, the machine hall
void run_fortress_room_36(GameFrame& f);  // machine_goop_rooms.cpp, the goop pool
void run_fortress_room_37(GameFrame& f);  // cell_rooms.cpp, the escape
void run_fortress_room_38(GameFrame& f);  // cell_rooms.cpp, the cell
void run_fortress_room_42(GameFrame& f);  // meeting_room.cpp, the faction's meeting hall
void run_fortress_room_43(GameFrame& f);  // syringe_room.cpp
void run_fortress_room_49(GameFrame& f);  // sandpit_scene_keys.cpp, the way to the sand pit
void run_fortress_room_50(GameFrame& f);  // sandpit_room.cpp, the section boss's arena
void run_fortress_room_51(GameFrame& f);  // sandpit_room.cpp, after the victory
// The sand pit's scene keys (its introduction first, while unseen) and those of the scene after
// the boss's death (sandpit_scene_keys.cpp), run by room "50+".
void run_sandpit_scene_keys(GameFrame& f);
void run_sandpit_aftermath(GameFrame& f);

// --- what the rooms share (fortress_bodies.cpp) ---
// A scene key the room answers: true, and the key removed, when it is there.
bool take_scene_key(GameFrame& f, std::string_view key);
// The first scene actor (Demo) with the id, or null.
FrameObject* scene_actor(GameFrame& f, double id);
// Every object of the type onto the layer.
void all_to_layer(GameFrame& f, int type, int layer);
// A mote of dust in the room's background, somewhere in the rectangle (the y drawn first).
void spawn_room_dust(GameFrame& f, double left, double top, double width, double height);

// The frame of the alert mark (effect kind 3) over a fighter about to strike.
inline constexpr int kAlertMarkFrame = 33;
