#pragma once
// Area 1, the first region: its six enemy kinds, its three scripted fights and the section root
// that runs them. Every enemy kind is an NPC box with a body of its own type, paired by the
// routines of game/areas/owner_bodies.h; each kind has its own file (leaping_charger.cpp,
// surface_crawler.cpp, hopper.cpp, spin_charger.cpp, turner.cpp, drifter.cpp) with its test beside
// it.

#include <array>

#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/world_objects.h"

class GameFrame;

// The room events of the area key "blocky", run by the room-event dispatcher on every pass.
void run_section1_room_events(GameFrame& f);

// The section root, run by the area dispatcher on every pass on which the scene key
// "sh_dunmarrow" is 1 (an enemy of the section's kinds exists, or the location is the section's):
// kinds 1 to 6 each to its head, then the three fights behind their flags.
void run_section1_events(GameFrame& f);
// Whether the section's key "sh_dunmarrow" is 1.
bool dunmarrow_section_on(GameFrame& f);
// The guard of the section's reactions that enemy code calls directly: the gameplay group list
// and the world run and the section's key is 1.
bool section1_reactions_run(GameFrame& f);

// The section's group bytes. The game keeps them with the Level's group flags, but no number is
// known for them, so they live here with the Level start's values: the six kind groups on (nothing
// switches them off; tests do), the three fights off (scenes and rooms switch them on, the fights
// and the section root off).
struct Area01State {
  std::array<bool, 6> kind_on{true, true, true, true, true, true};  // npc_type1_group .. npc_type6_group
  bool timeline_fight = false;  // timeline_fight_group
  bool arena_boss = false;      // arena_boss_group
  bool sniper_duel = false;     // sniper_duel_group
  // The spin chargers' events that fire once per run of passes (one memory per event).
  PassMemo chargeup_sound, charge_sound, windup_burst, leap_start;
  // The wandering drifters' new targets every 2.5 seconds (one timer for them all).
  EverySecondsMemo drifter_wander{0};
};
bool area01_kind_on(GameFrame& f, int kind);

// --- the enemy kinds: main groups on the living NPCs of the kind, death groups on the dead ---
void charger_events(GameFrame& f);          // kind 1, leaping_charger.cpp
void charger_deaths(GameFrame& f);
void crawler_events(GameFrame& f);          // kind 2, surface_crawler.cpp
void crawler_deaths(GameFrame& f);
void hopper_events(GameFrame& f);           // kind 3, hopper.cpp
void hopper_deaths(GameFrame& f);
void spin_charger_events(GameFrame& f);     // kind 4, spin_charger.cpp
void spin_charger_deaths(GameFrame& f);
void turner_events(GameFrame& f);           // kind 5, turner.cpp
void turner_deaths(GameFrame& f);
void drifter_events(GameFrame& f);          // kind 6, drifter.cpp
void drifter_deaths(GameFrame& f);

// The stun reactions, under the section's guard. charger_flip: the selected charger body is
// flipped on its back and its owner (among the selected NPCs) made harmless and weak.
// spin_charger_stun: the selected spin-charger body goes dizzy, for selected living kind-4 NPCs
// while kind 4's group runs.
void charger_flip(GameFrame& f);
void spin_charger_stun(GameFrame& f);

// --- the scripted fights, each behind its byte in Area01State ---
// The timeline fight on the bridge of room "5+" (timeline_fight.cpp), which the bridge scene
// hands over at 905; the arena boss in the village square is arena_boss.cpp;
// the sniper duel of room "6+" is sniper_duel.cpp (its names and inner groups in sniper_duel.h).
void timeline_fight_events(GameFrame& f);
void arena_boss_events(GameFrame& f);
void sniper_duel_events(GameFrame& f);

// --- the arena boss (arena_boss.cpp) ---
// Its pieces by part number (BossPart `part_number`).
namespace arena_piece {
inline constexpr int body = 0;
inline constexpr int dust_left = 1;  // 1 and 2: where the step raises dust, hung on 3 and 4
inline constexpr int dust_right = 2;
inline constexpr int joint_left = 3;  // 3 and 4: the legs' joints, pinned at rest y by the attacks
inline constexpr int joint_right = 4;
inline constexpr int aim_left = 5;  // 5 and 6 look at 3 and 4
inline constexpr int aim_right = 6;
inline constexpr int swing_left = 7;  // 7 and 8 swing with the attacks
inline constexpr int swing_right = 8;
inline constexpr int core = 9;
inline constexpr int core_back = 10;
inline constexpr int spear = 11;
inline constexpr int cannon_left = 12;  // the arm or cannon used when facing -1
inline constexpr int cannon_right = 13;  // the one used when facing 1
inline constexpr int plate = 14;  // hidden until the opening
}  // namespace arena_piece
// The room's builder of the dormant boss: the fifteen pieces round the view's middle and the
// controller (attack -2), in the order the fight's pairing expects.
void build_arena_boss_parts(GameFrame& f);
// Every update: the controller on the body and the pieces through the joint chain.
void place_boss_pieces(GameFrame& f);
// The pose reset of a change of attack: offsets cleared, the body back at its rest y, the joints
// unpinned. Only while the section runs and the fight's byte is on.
void boss_attack_changed(GameFrame& f);
// The boss bar: the weak point's health (clamped) and the stages left, each worth the weak
// point's maximum, and the boss box's share of twice that maximum.
struct ArenaBar {
  double amount = 0;
  double maximum = 0;
  bool box_seen = false;  // the boss box exists, so the maximum is complete
};
ArenaBar arena_boss_bar(GameFrame& f);
// Fills the boss-bar HUD pieces (kinds 7 to 10) and stores "bossmax" once.
void boss_health_bar_values(GameFrame& f);

// A checkpoint save for a fight or a room of the area: saved, the slot becomes the checkpoint's;
// refused, the failure is logged naming `what` and shown above the protagonist. True when saved.
bool save_area01_checkpoint(GameFrame& f, const char* what);

// --- the rooms (room_events.cpp, story_rooms.cpp, bridge_arena.cpp, village_rooms.cpp) ---
// Each runs once per update while the room dispatcher's test for its room holds.
void area1_room2_events(GameFrame& f);   // story_rooms.cpp
void area1_room3_events(GameFrame& f);   // story_rooms.cpp
void area1_room4_events(GameFrame& f);   // story_rooms.cpp
void area1_room5_events(GameFrame& f);   // bridge_arena.cpp
void area1_room11_events(GameFrame& f);  // village_rooms.cpp
void area1_room12_events(GameFrame& f);  // village_square.cpp
void area1_room13_events(GameFrame& f);  // village_rooms.cpp
void area1_room18_events(GameFrame& f);  // village_rooms.cpp
// The moving pillar floor of room 5 (bridge_arena.cpp), every update in that room.
void pillar_floor_events(GameFrame& f);
// The walking hazard armours' footsteps, with the walking armours selected; each room that plays
// them keeps its own once-per-run memories.
void hazard_armor_footsteps(GameFrame& f, PassMemo& on_frame5, PassMemo& on_frame10);

// The area's room state: the once-per-run memories of its room groups.
struct Area01RoomState {
  PassMemo room3_step5, room3_step10, room4_step5, room4_step10;
};

// The Gadget kinds of the bridge arena (value 0): the pillar tops that the hump lifts, their
// swaying bodies, and the fallen pillar, which is also the timeline fight's spinning prop.
namespace area01_gadget {
inline constexpr int32_t pillar_top = -5;
inline constexpr int32_t pillar_body = -6;
inline constexpr int32_t fallen_pillar = -7;
}  // namespace area01_gadget

// The area's sound-bank entries: 33, a looping crackle of smoke, the wreck's and the arena's ambience.
namespace area01_sound {
inline constexpr int smoke_loop = 33;
inline constexpr int quake = 57;  // a long quaking roar: the arena boss's slam
inline constexpr int stun = 78;  // the arena boss stunned by the companion's shot
}  // namespace area01_sound

// The Effects `cutscene` mark of the harbour scene's effects, which the village square clears when
// it sends the protagonist to the harbour.
namespace area01_effect_mark {
inline constexpr int32_t harbour_scene = 13;
}  // namespace area01_effect_mark

// The arena's Effects kinds that the boss's opening changes: the debris that flies off, and the
// pieces that go.
namespace area01_effect_kind {
inline constexpr int32_t arena_debris = -18;
inline constexpr int32_t arena_cover = -19;
}  // namespace area01_effect_kind

// The arena boss's NPC kinds: the box whose health feeds the boss bar, and the weak point that
// the weak-shot mode exposes.
namespace area01_npc_kind {
inline constexpr int32_t arena_boss_box = -10;
inline constexpr int32_t arena_weak_point = -11;
}  // namespace area01_npc_kind

// The once-per-contact marks of the timeline fight's landing tests (keep_new_contacts): the
// leap's first landing, the leap's bounces, the dive's landing. Bits no other test of the kit
// uses.
namespace area01_contact_mark {
inline constexpr uint32_t leap_landing = 1u << 12;
inline constexpr uint32_t leap_bounce = 1u << 13;
inline constexpr uint32_t dive_landing = 1u << 14;
}  // namespace area01_contact_mark

// The arena's solid boxes: one under each pillar top, and the two slopes (-99 left, -100 right).
namespace alt::ObstacleBox::Pillar {
inline constexpr ValueSlot column = ObstacleBox::link_id;  // the column id, or the slope's mark
inline constexpr ValueSlot aim_y = ObstacleBox::group_id;  // slopes: the y their far end aims at
}  // namespace alt::ObstacleBox::Pillar

// --- what the kinds' effects share (area01_effects.cpp) ---
class Sprite;
// A flying chunk of debris from the first selected NPC (the first NPC when none is selected): an
// Effects of the streak kind parked at (-200, -200) that takes the NPC's position, thrown at 200 to
// 340 degrees.
void spawn_npc_debris(GameFrame& f);
// A big puff of smoke: "Smoke 1" on the Sprites layer at (x, y), 3.5 to 4.5 times its image width
// and its height in proportion.
Sprite& spawn_big_smoke(GameFrame& f, double x, double y);

// The area-one arena boss.
namespace alt::BossPart::Arena {
inline constexpr ValueSlot seen_once = BossPart::value0;  // 0 until body group saw piece, then 1 (follows idle)
inline constexpr ValueSlot part_number = BossPart::part_id;  // names the part (arena: 0 body, 1..14 pieces)
inline constexpr ValueSlot prop_kind = BossPart::part_class;  // room 12 prop part (1 or 2)
inline constexpr ValueSlot point_x = BossPart::point_x;  // the piece's target x, from its joint
inline constexpr ValueSlot point_y = BossPart::point_y;  // the piece's target y, from its joint
inline constexpr ValueSlot offset1_x = BossPart::offset_x;  // first x offset added to target
inline constexpr ValueSlot offset1_y = BossPart::offset_y;  // first y offset; spear reach; cannon motion
inline constexpr ValueSlot offset2_x = BossPart::target_x;  // second x offset added to target
inline constexpr ValueSlot offset2_y = BossPart::target_y;  // second y offset added to target
inline constexpr ValueSlot angle_offset1 = BossPart::value9;  // angle offset; swing offset of pieces 7, 8
inline constexpr ValueSlot angle_offset2 = BossPart::value10;  // angle offset
inline constexpr ValueSlot angle_offset3 = BossPart::value11;  // angle offset
inline constexpr ValueSlot joint_offset1 = BossPart::value12;  // joint angle offset of pieces 3, 4 (swing)
inline constexpr ValueSlot joint_offset2 = BossPart::value13;  // joint angle offset of pieces 3, 4
inline constexpr ValueSlot rest_y = BossPart::value14;  // rest y; cannon fired flag; plate blink clock; room 12 sway phase
inline constexpr ValueSlot home_x = BossPart::value15;  // body home x; pinned flag of pieces 3, 4
}  // namespace alt::BossPart::Arena

// The area-one arena boss.
namespace alt::N_Controller::Arena {
inline constexpr ValueSlot clock = N_Controller::value26;  // above 0 while the fight runs; the schedule clock
inline constexpr ValueSlot joint_x = N_Controller::value27;  // joint x for the next piece
inline constexpr ValueSlot joint_y = N_Controller::value28;  // joint y for the next piece
inline constexpr ValueSlot joint_angle = N_Controller::value29;  // angle for the next piece (999 none)
inline constexpr ValueSlot attack = N_Controller::value30;  // 0 idle, 1 step, 2 smash, 3 drop, 4 spear, 5 slam, -1, -2, -3
inline constexpr ValueSlot attack_timer = N_Controller::value31;  // time since the current attack began
inline constexpr ValueSlot facing = N_Controller::value32;  // -1, 0 or 1: direction of the next move
inline constexpr ValueSlot attack_seen = N_Controller::value35;  // the attack whose start was handled
inline constexpr ValueSlot stage = N_Controller::value36;  // fight stage 0..5
inline constexpr ValueSlot mode = N_Controller::value37;  // 0 normal, 1 cannon, 2 weak shot, 99 stun
inline constexpr ValueSlot mode_timer = N_Controller::value38;  // time since the current mode began
inline constexpr ValueSlot party_cleared = N_Controller::value39;  // 0 until the first update, then 1
}  // namespace alt::N_Controller::Arena
