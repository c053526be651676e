#pragma once
// Area 8, the city: its enemy kinds, the creature fight and the city's room events. The area
// dispatcher calls the section root below; the room-event dispatcher calls the room events.

#include <cstdint>

#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/sounds.h"

class GameFrame;
class Sprite;

// The room events of the area key "city", run by the room-event dispatcher on every pass.
void run_section8_room_events(GameFrame& f);

// The section root, run by the area dispatcher on every pass on which the scene key
// "sh_lomburvin" is 1 (an enemy of the section's kinds exists, or the location is the section's).
void run_section8_events(GameFrame& f);
bool city_section_on(GameFrame& f);

// The city's own switches and timers, back to these values at every Level start.
struct Area08State {
  bool kind36_on = true;       // the city dasher's group (set at the start)
  bool kind37_on = true;       // the spring trap's group (set at the start)
  bool creature_fight = false;  // the creature fight (group_creature_fight; clear at the start)
  // The fight's timed events, each from the frame's start.
  EverySecondsMemo summon_sparkles{0}, body_sparkles{0}, ball_sparkles{0};
  EverySecondsMemo defeat_small_blasts{0}, defeat_large_blasts{0}, defeat_rumble{0};
  bool slam_cue_played = false;  // the tail slam's cue has sounded in this slam
  // The ball's rumble; the rocks state's sparkles, trail, shake and the companion's bolts; her
  // casting sparks.
  EverySecondsMemo ball_rumble{0}, rock_sparkles{0}, rock_trail{0}, rock_shake{0}, rock_bolts{0};
  EverySecondsMemo cast_sparks{0};
  // The shotgun companion's aim at the dasher she last saw on screen, and the side it was on.
  double dasher_aim = 0, dasher_side = 0;
};
bool creature_fight_on(GameFrame& f);
// The creature's body: every part but the ball form's and the meeting scene's.
bool city_body_part(const FrameObject& part);
void set_creature_fight_on(GameFrame& f, bool on);

// --- the city's enemy kinds ---
void run_npc_kind36(GameFrame& f);  // the dasher, city_dasher.cpp
void run_npc_kind37(GameFrame& f);  // the spring trap, city_spring_trap.cpp
// What the two kinds share (city_dasher.cpp): each living body of `body_type` on its owner NPC
// (found by id among the caller's selected NPCs, which get their `x` and `y` from their exact
// position), whitened, shaking red while the owner is hurt, then `damage`(body, owner); and the
// touch: a hit box for the protagonist, 8 pixels square, 10 damage, at the middle of his movement
// box.
void city_bodies_follow(GameFrame& f, int body_type, void (*damage)(GameFrame&, FrameObject& body, FrameObject& npc));
void city_contact_hit_box(GameFrame& f);
// The NPC's first living body of `body_type` (the one whose value 3 is its `id`), or null.
FrameObject* city_body_of(GameFrame& f, int body_type, const FrameObject& npc);
inline constexpr float kCityContactBox = 8;
inline constexpr double kCityContactDamage = 10;

// The city's own Effects kinds (`type`) and NPC kind: the trap's invisible zone, the satellite of
// the war-night sky and the carrier the gate actor rides.
namespace city_effect_kind {
inline constexpr int32_t trap_zone = -11155;
inline constexpr int32_t satellite = -15151;
}  // namespace city_effect_kind
namespace city_npc_kind {
inline constexpr int32_t gate_carrier = 5554;
}  // namespace city_npc_kind

// The smoke a scene raises from one actor, the source (the first instance of `source_type`), and
// its burst (smoke_emitter.cpp), driven by the scene keys "smokin", "smokin2", "smokin_s" and the
// room's "smokin4". Rooms of other areas use them with their own source; the puffs rise
// `puff_offset` pixels left of it (16 in the city, 32 in area 9's room 7).
void smoke_emitter_events(GameFrame& f, int source_type, double puff_offset = 16);
void smoke_burst(GameFrame& f, int source_type);

// --- the city's rooms (room_events.cpp, one file per long room) ---
void city_room15_events(GameFrame& f);         // room15_events.cpp
void creature_encounter_events(GameFrame& f);  // room15_events.cpp
void run_city_gates_room(GameFrame& f);     // city_gates_room.cpp
void run_shard_courier_room(GameFrame& f);  // shard_courier_room.cpp
void run_war_night_sky(GameFrame& f);       // war_night_sky.cpp
void city_room29_events(GameFrame& f);      // city_room29.cpp
// A room change asked of the room loader ("1,city,4+,1,1,1").
void city_request_room(GameFrame& f, const char* request);
// A full-view tint of room 15 (a TintOverlay on the far layer, `percent` opaque).
void make_city_tint(GameFrame& f, double percent);
// A puff of dust rising from the ground under the creature (creature_head_down.cpp).
void creature_dust_spray(GameFrame& f);
// A hurt box on the protagonist when his centre is within `reach` of (x, y): the rolling ball's
// and the thrown rock's touch (creature_movement.cpp).
bool creature_contact_within(GameFrame& f, double x, double y, double reach);
// A sparkle rising from a caster's hand (the rider's summon, the second companion's cast).
Sprite* spawn_rising_sparkle(GameFrame& f, const FrameObject& at);
// The height above a figure's feet that the fight aims from and at (a companion's hands, the
// protagonist's chest).
inline constexpr double kCityAimHeight = 48;
// Opens dialogue line `text_id` (a MenuElement on the text layer).
void open_city_line(GameFrame& f, int32_t text_id);

// The marks (Effects `cutscene`) of effects the city's scenes leave: room 4's are removed, room
// 27's fade.
namespace city_effect_mark {
inline constexpr int32_t room4_scene = 552;
inline constexpr int32_t room27_scene = 5;
inline constexpr int32_t gates_scene = 500;  // the gates scene's cover: its fade puts the protagonist at the gate
}  // namespace city_effect_mark

// The texts of the fight and of room 15.
namespace city_text {
inline constexpr int32_t seed_remark = 2743;    // the companion once her seed run reaches the rider
inline constexpr int32_t first_seed = 2745;     // the first seed planted
inline constexpr int32_t rider_summons = 2744;  // the rider hangs unpulled and summons
inline constexpr int32_t pimbrel_joins = 2746;  // the second companion joins the rocks
inline constexpr int32_t meeting_roar = 2710;   // the creature's roar in the meeting
inline constexpr int32_t tree_quake = 2780;     // the tree's quake
inline constexpr int32_t objective = 2801;      // the objective once the encounter starts
inline constexpr int32_t gates_bubble = 2624;   // the bubble at the gates once the bird has landed
inline constexpr int32_t father_shake_first = 2883;  // room 29's lines that shake the view (to 2885)
inline constexpr int32_t father_shake_last = 2885;
inline constexpr int32_t father_line = 2893;         // room 29's line kept above the chrome actor
inline constexpr int32_t father_objective = 2919;    // the objective set in room 29
}  // namespace city_text
