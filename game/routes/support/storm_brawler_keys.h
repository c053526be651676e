#pragma once
// The keys of the brawler's second fight in the storm (house 19+), as a player presses them: walk
// at him, swing the wrench, Down beside him (which plants a seed when he is down on his knees), and
// a jump over his shock waves and shots. Written one letter a step of 25 passes, from the first
// pass of the fight's keys: the letter's direction is held ("<" and ">" 14 passes, "L" and "R" 8,
// "l" and "r" one, to turn), then the wrench swings and, 9 passes later, Down is pressed. A "-"
// after a letter leaves its swing out: a swinging protagonist cannot jump, and a jump follows. The
// jumps: Jump held 20 passes from the passes listed, counted from the same first pass. The run
// continued from the walk's checkpoint (walks_test.cpp) plays them: the fight draws its moves from
// the generator, so the keys hold for that game's draws alone.

#include <string>
#include <vector>

#include "game/routes/support/route_script.h"

namespace demo_route {

// The brawler's box in the reports' NPCs.
inline constexpr int kStormBrawler = 1005;

// The fight's keys from the script's pass on; the script ends after the last step.
inline void play_storm_fight_keys(RouteScript& r, const std::string& keys, const std::vector<long>& jumps) {
  constexpr long kStep = 25, kJumpHeld = 20;
  const auto at_pass = [&r](long pass, const char* what, int key) {
    r.lines(std::to_string(pass) + " " + what + " " + std::to_string(key) + "\n");
  };
  const long from = r.now();
  long step = 0;
  for (size_t i = 0; i < keys.size(); ++i, ++step) {
    const char c = keys[i];
    const bool swing = i + 1 >= keys.size() || keys[i + 1] != '-';
    const int key = (c == '<' || c == 'L' || c == 'l') ? kLeft : kRight;
    const long held = (c == '<' || c == '>') ? 14 : (c == 'L' || c == 'R') ? 8 : 1;
    const long start = from + step * kStep;
    at_pass(start, "down", key);
    at_pass(start + held, "up", key);
    long t = start + held + 1;
    if (swing) {
      at_pass(t, "down", kWrench);
      at_pass(t + 2, "up", kWrench);
    }
    t += 9;
    at_pass(t, "down", kDown);
    at_pass(t + 2, "up", kDown);
    if (!swing) ++i;
  }
  for (const long jump : jumps) {
    at_pass(from + jump, "down", kJump);
    at_pass(from + jump + kJumpHeld, "up", kJump);
  }
  r.until(from + step * kStep);
}

}  // namespace demo_route
