#pragma once
// The shock machine's room (vesh 29+) from its start point, as a player's keys: the walk-in, the
// drum fired at the pilot to start the fight, and the first stage broken by two bombs on the pilot.
// Shared by the route runs that start the fight (game/routes/start_points_test.cpp) and the one that
// wins it (game/routes/shock_machine_won_test.cpp).

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "game/routes/support/route_script.h"

namespace demo_route {

// The x of the machine's pilot box, the room's one NPC (kind -16) in a report; -1 when the report
// names no such NPC.
inline int pilot_box_x(const Report& at) {
  const std::vector<ReportedNpc> npcs = npcs_in(at);
  EXPECT_FALSE(npcs.empty()) << at.line();
  if (npcs.empty()) return -1;
  EXPECT_EQ(npcs.front().kind, -16) << at.line();
  return npcs.front().kind == -16 ? trunc_i32(npcs.front().x) : -1;
}

// Past the walk-in to the flash tile by the right wall, a swing at it, then the bolt under the
// drum (a swing locks onto it, each press turns it) until the drum fires. Stops: "arrived", "tile".
inline void walk_in_and_fire_the_drum(RouteScript& r) {
  r.stop("arrived").hold(kRight, 200).wait(500).hold(kRight, 40).wait(10);
  r.tap(kWrench).wait(40).stop("tile").hold(kLeft, 30).wait(10).tap(kWrench).wait(30);
  for (int turn = 0; turn < 8; ++turn) r.tap(kWrench).wait(30);
}

// From the fight's start (300 passes after the drum fired, stop "fight"): each shock powered and
// charged the same way (the tile, then the bolt); during it a swing from the plank under the open
// lever (the left one first, then the right one) sends the machine 256 px aside, and bombs thrown
// straight up under its pilot (V chooses them) are a hit. Stops: "left_lever", "first_hit",
// "right_lever", "second_hit"; the protagonist ends under the pilot, at x 1024, with bombs chosen.
inline void break_the_first_stage(RouteScript& r) {
  r.stop("fight").wait(61);
  // A shock, the left lever from its plank, the machine off to the right, bombs chosen and thrown.
  r.hold(kRight, 42).wait(5).tap(kWrench).wait(30).hold(kLeft, 30).wait(5).tap(kWrench).wait(30);
  for (int turn = 0; turn < 8; ++turn) r.tap(kWrench).wait(30);
  r.wait(21).hold(kLeft, 68).wait(6).hold(kJump, 40).wait(41).tap(kWrench).wait(21);
  for (int i = 0; i < 3; ++i) r.wait(21);
  r.stop("left_lever").hold(kRight, 100).wait(11);
  r.tap(SDLK_v).wait(23);  // the standard shot, then bombs
  for (int i = 0; i < 4; ++i) r.down(kUp).wait(3).hold(kShoot, 10).wait(3).up(kUp).wait(31);
  r.stop("first_hit");
  for (int i = 0; i < 4; ++i) r.wait(31);
  // The next shock, the right lever, the machine off to the left, bombs again.
  r.hold(kRight, 3).wait(5).tap(kWrench).wait(31).hold(kLeft, 30).wait(5).tap(kWrench).wait(30);
  for (int turn = 0; turn < 8; ++turn) r.tap(kWrench).wait(30);
  r.wait(21).hold(kRight, 57).wait(6).hold(kJump, 40).wait(41).tap(kWrench).wait(21);
  for (int i = 0; i < 3; ++i) r.wait(21);
  r.stop("right_lever").hold(kLeft, 92).wait(11);
  for (int i = 0; i < 4; ++i) r.down(kUp).wait(3).hold(kShoot, 10).wait(3).up(kUp).wait(31);
  r.stop("second_hit");
}

}  // namespace demo_route
