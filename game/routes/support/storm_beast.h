#pragma once
// What the beast's routes share: the way into the storm fortress from a start point, the keys
// that shoot its cores and its climbing body, and the cores' health in a report.

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "game/routes/support/route_script.h"

namespace demo_route {

// The start point nearest the beast that plays the protagonist with the arm gun: 55, the gas
// boss's room (veldraneb 26+), whose game stands at the door the storm fortress's door 17 leads
// to; Down there (before the walk left that starts the gas boss's fight) leads back to the storm
// fortress at door 17 (x 1320), left of the beast's trigger (x 1500). The generator starts again
// from the route's seed once he stands there, so that the beast draws the same in every run. (Start
// point 53, the fire fighter's room, whose door 16 also leads here, plays the shotgun companion.)
inline constexpr int kStormFortressPoint = 55;
inline RouteScript& into_the_storm_fortress(RouteScript& r) {
  start_at_point(r, kStormFortressPoint);
  r.tap(kDown).wait(60);
  return r.seed_at(r.now());
}

// Core 1 worn down from before the beast's wall: rounds of a step right (up to the barrier, and
// back to it after each knock-back) and seven shots (C), each round reported.
inline void shoot_the_first_core(RouteScript& r, int rounds) {
  for (int round = 0; round < rounds; ++round) {
    r.at(r.now(), "report");
    r.hold(kRight, 8);
    for (int shot = 0; shot < 7; ++shot) r.tap(kShoot).wait(5);
  }
}

// A run of passes written as lines: key presses and releases at passes counted from its start.
class Passes {
 public:
  explicit Passes(RouteScript& r) : r_(r), from_(r.now()) { lines_ = std::to_string(from_) + " report\n"; }
  Passes& press(long at, long until, int key) {
    lines_ += std::to_string(from_ + at) + " down " + std::to_string(key) + "\n";
    lines_ += std::to_string(from_ + until) + " up " + std::to_string(key) + "\n";
    return *this;
  }
  // Shots (C) every five passes from `at` until `until`.
  Passes& shots(long at, long until) {
    for (long c = at; c + 2 < until; c += 5) press(c, c + 2, kShoot);
    return *this;
  }
  void done(long passes) { r_.lines(lines_).wait(passes); }

 private:
  RouteScript& r_;
  long from_;
  std::string lines_;
};

// The near swipe reaches 300 px left of the beast's body, which its lunge throws to x 1686, and
// the far swipe 380 px left of it, thrown to x 1816: walked left into the arena's wall at the held
// view's edge, then `walk_right` passes right (20 from the storm fortress's wall at x 1240), he
// stands short of both.
inline void stand_short_of_the_swipes(RouteScript& r, long walk_left, long walk_right = 20) {
  r.hold(kLeft, walk_left).hold(kRight, walk_right);
}

// Jumps (X) with shots on the way up and down, every other one with Up held: the far swipe holds
// core 3 low above him and the shots turn up to it; the lunge of the near swipe brings core 2 within
// the reach of the shots to the right. Every twenty jumps he walks back to the same place
// (stand_short_of_the_swipes, `walk_right` passes from the wall).
inline void shoot_the_low_cores(RouteScript& r, int jumps, long walk_right = 20) {
  constexpr long kJumpPasses = 40;
  for (int jump = 0; jump < jumps; ++jump) {
    if (jump % 20 == 0) stand_short_of_the_swipes(r, jump == 0 ? 120 : 40, walk_right);
    Passes p(r);
    p.press(1, 13, kJump);
    if (jump % 2 == 1) p.press(0, kJumpPasses - 1, kUp);
    p.shots(2, kJumpPasses).done(kJumpPasses);
  }
}

// Shots straight up (Up held) in runs of 200 passes.
inline void shoot_up(RouteScript& r, long passes) {
  for (long done = 0; done < passes; done += 200) Passes(r).press(0, 199, kUp).shots(1, 199).done(200);
}

// Once the cores are lost the beast collapses and breaks open. Its climbing body rises beside the
// arena's right wall (x 2432), which the collapse moved: walked right onto the low floor to the
// wall and back a little, he stands below it and shoots straight up.
inline void shoot_the_climbing_body(RouteScript& r, long passes) {
  r.hold(kRight, 150).hold(kLeft, 22);
  shoot_up(r, passes);
}

// The health of the report's NPCs of one kind ("-85" the cores' hit boxes, "-87" the climbing
// body), in list order.
inline std::vector<double> kind_health(const Report& r, int kind) {
  std::vector<double> out;
  for (const ReportedNpc& n : npcs_in(r)) {
    if (n.kind == kind) out.push_back(n.health);
  }
  return out;
}

}  // namespace demo_route
