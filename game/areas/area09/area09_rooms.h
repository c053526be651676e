#pragma once
// The area's rooms (room_events.cpp and the rooms with files of their own): the room groups the
// dispatcher runs, what they share, and the lines and objectives they react to or set.

#include <cstdint>

class GameFrame;

// The escort ride of room "16+" (escort_ride.cpp).
void area9_escort_room_events(GameFrame& f);
// Room "7+": the dying actor's scene with its smoke and its burst (room7_events.cpp).
void area9_room7_events(GameFrame& f);
// The rooms that open the area's later fights.
void area9_fire_boss_room_events(GameFrame& f);       // "17+"
void area9_gas_challenge_room_events(GameFrame& f);   // "26+"
void area9_lunch_room_events(GameFrame& f);           // "27+"
void area9_sword_boss_room_events(GameFrame& f);      // "31+"

namespace area09_rooms {
// The room's first pass (`level_started` 0).
bool entering(GameFrame& f);
// "goroom" from a scene: removed and turned into the room-change request.
void serve_goroom(GameFrame& f, const char* request);
}  // namespace area09_rooms

// The dialogue lines and objectives of the area's rooms.
namespace area9_text {
inline constexpr int32_t return_objective = 3004;   // back in the east, room 1
inline constexpr int32_t machine_objective = 2589;  // the machine found, room 8
inline constexpr int32_t first_quake = 2922;        // room 1's lines that shake the view ...
inline constexpr int32_t last_quake = 2968;
inline constexpr int32_t cat_moves = 2963;          // ... but this one, which moves actor 50
// Room 7's music cues.
inline constexpr int32_t grey_hush = 2517;
inline constexpr int32_t grey_theme = 2520;
inline constexpr int32_t grey_after = 2536;
}  // namespace area9_text
