#pragma once
// The shock machine's room (vesh 29+) from its start point, as a player's keys: the walk-in, the
// drum fired at the pilot to start the fight, the first stage broken by two bombs on the pilot,
// and the moves of the second stage. Shared by the route runs that start the fight
// (game/routes/start_points_test.cpp) and those that win it, from the start point
// (game/routes/shock_machine_won_test.cpp) and from a new game's walk (game/routes/walks_test.cpp).

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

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
// straight up under its pilot (V chooses them, unless they are chosen already) are a hit. Stops:
// "left_lever", "first_hit", "right_lever", "second_hit"; the protagonist ends under the pilot, at
// x 1024, with bombs chosen.
inline void break_the_first_stage(RouteScript& r, bool bombs_chosen = false) {
  r.stop("fight").wait(61);
  // A shock, the left lever from its plank, the machine off to the right, bombs chosen and thrown.
  r.hold(kRight, 42).wait(5).tap(kWrench).wait(30).hold(kLeft, 30).wait(5).tap(kWrench).wait(30);
  for (int turn = 0; turn < 8; ++turn) r.tap(kWrench).wait(30);
  r.wait(21).hold(kLeft, 68).wait(6).hold(kJump, 40).wait(41).tap(kWrench).wait(21);
  for (int i = 0; i < 3; ++i) r.wait(21);
  r.stop("left_lever").hold(kRight, 100).wait(11);
  if (bombs_chosen) {
    r.wait(26);
  } else {
    r.tap(SDLK_v).wait(23);  // the standard shot, then bombs
  }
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

// A move of the second stage, after `walk` passes of walking (to the left when negative), most
// often back under the pilot.
enum class ShockMove {
  shots_up,  // Up held and two shots of the gun: the pilot's box, or a drifter close above
  shots_left,  // facing left, two shots (the gun turns them to a drifter ahead by itself)
  shots_right,
  run_left,  // a quarter of a second's run
  run_right,
  jump_left,  // a jump running to the left, away from a drifter
  jump_right,
};
struct Step {
  ShockMove move;
  long walk = 0;
};

inline void two_shots(RouteScript& r) {
  for (int shot = 0; shot < 2; ++shot) r.tap(kShoot).wait(6);
}

inline void play_step(RouteScript& r, const Step& s) {
  if (s.walk != 0) r.hold(s.walk > 0 ? kRight : kLeft, std::labs(s.walk));
  const bool left = s.move == ShockMove::shots_left || s.move == ShockMove::run_left || s.move == ShockMove::jump_left;
  const int side = left ? kLeft : kRight;
  switch (s.move) {
    case ShockMove::shots_up:
      r.down(kUp);
      two_shots(r);
      r.up(kUp);
      break;
    case ShockMove::shots_left:
    case ShockMove::shots_right:
      r.tap(side);
      two_shots(r);
      break;
    case ShockMove::run_left:
    case ShockMove::run_right:
      r.hold(side, 16);
      break;
    case ShockMove::jump_left:
    case ShockMove::jump_right:
      r.down(side).hold(kJump, 20).wait(10).up(side).wait(20);
      break;
  }
}

}  // namespace demo_route
