#pragma once
// What the beast's routes share: the way into the storm fortress from a start point, the shots at
// its first core and the cores' health in a report.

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
