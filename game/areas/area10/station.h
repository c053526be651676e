#pragma once
// The station ("midway") and the descent's arenas: the groups the room events of area 10 call for
// the station's rooms and the descent's arena rooms, and the timers they keep. Only the area's own
// files include this.

#include "game/areas/area10/area10.h"
#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/world_objects.h"

class GameFrame;

// The station's own gadget and effect kinds (Gadget value 0, Effects value 1).
namespace gadget_kind {
inline constexpr int32_t worm_segment = -381;    // a segment of the worm swimming past ("Plen Maw")
inline constexpr int32_t shuttle_door = -874;    // the shuttle's door in room "3+"
}  // namespace gadget_kind
namespace effect_kind {
inline constexpr int32_t shuttle_glow = -55561;   // the glow under the escape shuttle
inline constexpr int32_t arena_glow = -10005;     // a glowing marker of a descent arena's walls
}  // namespace effect_kind
namespace box_class {
inline constexpr int32_t descent_arena_wall = 805;  // the walls that close a descent arena
}  // namespace box_class
namespace contact_mark {
// The descent arena's kill count: an enemy counted once, at its death (a high bit, clear of the
// contact tests' own).
inline constexpr uint32_t descent_kill = 1u << 31;
}  // namespace contact_mark


// The timers of the station, the rise and the descent ("every T seconds" events).
struct StationState {
  EverySecondsMemo rise_spark{0};
  EverySecondsMemo debris{0}, leaves{0}, smoke{0}, blasts{0};  // the decompression's streams
  EverySecondsMemo alarm_blasts{0}, alarm_sound{0};           // the end of the moon's time
  EverySecondsMemo shuttle_smoke{0};                           // the escape shuttle's trail
  PassMemo emerge;                                             // the rise's first step, for its sound
  bool shuttle_shook = false;                                  // the launch's shake of this stretch
};

// The rise's stages (scene key "anim").
enum class RiseStage : int { settle = 0, strain = 1, lunge = 2 };

// --- the rise (final_boss_rise.cpp) ---
void run_rise_stage_zero(GameFrame& f);
void run_rise_stage_one(GameFrame& f);
void run_rise_stage_two(GameFrame& f);

// --- Pimbrel in the station (station_pimbrel.cpp) ---
// The door walk of rooms "1+", "2+" and "6+", on the selected actors.
void run_pimbrel_door_walk(GameFrame& f);
// Carrying the injured Pimbrel through the decompressing station, on the selected actors.
void run_pimbrel_carry(GameFrame& f);
void restore_carried_pimbrel(GameFrame& f);
void place_pimbrel_emote(GameFrame& f);
// Every room prop of animation "10" at frame 86 goes to frame 88 (the cracked moon).
void settle_prop10_frames(GameFrame& f);
// Whether the actor is Pimbrel's (Demo id 1).
bool is_pimbrel_actor(const FrameObject& demo);

// --- the decompression (station_pimbrel.cpp) ---
void run_station_decompression(GameFrame& f);
void emit_decompression_debris(GameFrame& f);
void run_moon_time_end(GameFrame& f);

// --- the station's rooms (station_rooms.cpp) ---
void run_station_room2(GameFrame& f);
void run_station_room3(GameFrame& f);
void run_station_room7(GameFrame& f);
// Whether the room key is exactly `key`.
bool in_room(GameFrame& f, const char* key);

// --- the descent's arenas (descent_arena.cpp) ---
void run_descent_arena(GameFrame& f);
