#pragma once
// What the rooms of Gavrosh's house and the cave below it share (gavrosh_house.cpp,
// cave_rooms.cpp, cave_boss_room.cpp): the first-entry latch and their speech bubbles' lines.

#include "game/areas/area04/area04.h"

// A room's first-entry step that starts a scene: set due at the room's start when `wanted`, it
// runs on the first pass on which the world runs (a scene asked for during a hit stop would not
// start, and the room's once-per-save flag would keep it from starting again). Returns whether it
// runs on this pass.
bool cave_first_entry(GameFrame& f, bool& due, bool wanted);

// The protagonist's health (ViewAnchor `health`) back to full.
void restore_full_health(GameFrame& f);

// The dialogue lines of the rooms' speech bubbles.
namespace cave_text {
inline constexpr double house_from_above = 1142;  // room 16 entered from above
inline constexpr double first_shot = 1214;  // room 20: the companion's first shot
}  // namespace cave_text
