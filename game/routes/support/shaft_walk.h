#pragma once
// The brawler's shaft (house 18+) from a new game, with a player's keys: the way in from the
// jumps room and the lifts room, the arena's scene and the drops to the bottom storey, and the
// three generators turned there while the brawler, who comes down after the protagonist, runs and
// shoots at him. The arenas route and the walk on to the storm share it.
//
//   into_the_shaft       the jumps room's door 14 (x 630), back left to its door 1 (x 540) into
//                        the lifts room (x 80), right to its door 17 (x 300) and Down there: the
//                        shaft's top storey at x 200 (its door 17)
//   down_the_shaft       right past x 780: the scene walks him to x 864 and drops him through the
//                        opening to the middle storey (the fight starts: his bar shows); right to
//                        the next opening (x 1120), and Down there lets go of its edge, onto the
//                        bottom storey (y 2000)
//   turn_the_generators  right to the one at x 1800, left to the one at x 1500, then left to the
//                        room's side, where he is turned back to x 192, and the one at x 250: at
//                        each, a step that leaves him facing right just left of it, a wrench swing
//                        that locks onto its bolt and swings that turn it. The brawler's blows
//                        knock him back after each, which the keys wait out; the last leaves him
//                        at x 75, beside door 19 (x 120) up to the lift.
//
// Each leaves the script at the pass its last key is let go; `report` is called at the places a
// test may want to look at (it may do nothing).

#include <functional>

#include "game/routes/support/new_game_walks.h"
#include "game/routes/support/route_script.h"

namespace demo_route::shaft_walk {

// The shaft's storeys' floor lines, top to bottom; where the last generator's blow leaves him,
// and door 19 on the bottom storey.
inline constexpr double kStoreys[] = {560, 1280, 2000};
inline constexpr int kKnockedBackTo = 75, kLiftDoor = 120;

inline RouteScript& into_the_shaft(RouteScript& r) {
  to_jumps_room_door(r, jumps_room_door::kSoldierCamp).until(kAtDoorBeforeTheWall);
  r.hold(kLeft, passes_to_walk(jumps_room_door::kSoldierCamp, jumps_room_door::kLifts)).wait(10).tap(kDown).wait(kThroughADoor);
  return r.hold(kRight, passes_to_walk(80, 300)).wait(10).tap(kDown).wait(kThroughADoor);
}

// `report` is called once the fight has started (on the middle storey), once at the next opening
// and once on the bottom storey.
inline RouteScript& down_the_shaft(RouteScript& r, const std::function<void()>& report = [] {}) {
  r.hold(kRight, 100).wait(120);
  report();
  r.hold(kRight, 40);
  report();
  r.hold(kDown, 10).wait(50);
  report();
  return r;
}

// `report` is called after every swing.
inline RouteScript& turn_the_generators(RouteScript& r, const std::function<void()>& report = [] {}) {
  auto turn = [&](int swings) {
    for (int swing = 0; swing < swings; ++swing) {
      r.tap(kWrench).wait(18);
      report();
    }
  };
  // From x 1168: right to x 1778, left of the far one. The brawler runs at him and knocks him
  // back to about x 1625.
  r.hold(kRight, 76).tap(kRight);
  turn(4);
  // Once he stands again, left to x 1478, then a step to face right. Knocked back to x 1325.
  r.wait(58).hold(kLeft, 18).tap(kRight);
  turn(4);
  // To the room's side, turned back to x 192, and a step right to x 228; the brawler stands over
  // the near one and hits him as he turns it: more swings, some of them while he is knocked back
  // (to x 75).
  r.wait(39).hold(kLeft, 240).hold(kRight, 10).wait(20);
  turn(8);
  return r;
}

}  // namespace demo_route::shaft_walk
