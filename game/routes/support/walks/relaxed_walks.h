#pragma once
// Walks from a new game begun at Relaxed (taken on the new game's difficulty page), for the
// fights whose rows are won in the relaxed mode: the same keys as new_game_walks.h's walks at the
// normal difficulty, whose start takes the default row.

#include "game/routes/support/walks/new_game_walks.h"
#include "game/routes/support/play/route_script.h"
#include "game/routes/support/play/title_keys.h"

namespace demo_route {

// A new game at Relaxed to the villager's room, at its door 2 (x 120), by kInVillagersRoom: the
// wrench, the start room's door 1, the sixth room's door 2, as to_villagers_room walks them.
inline RouteScript& to_the_villagers_room_at_relaxed(RouteScript& r) {
  take_the_wrench(r, Difficulty::relaxed);
  r.hold(kRight, passes_to_walk(kWrenchZoneX, 1000)).wait(10).tap(kDown).until(kInSixthRoom);
  return r.hold(kRight, passes_to_walk(120, 1170)).wait(10).tap(kDown).until(kInVillagersRoom);
}

// On through the villager's door at `door_x` (Down there): the next room's arrival has played by
// kThroughADoor passes later.
inline RouteScript& through_the_villagers_door_at_relaxed(RouteScript& r, int door_x) {
  to_the_villagers_room_at_relaxed(r);
  return r.hold(door_x > 120 ? kRight : kLeft, passes_to_walk(120, door_x)).wait(8).tap(kDown);
}

}  // namespace demo_route
