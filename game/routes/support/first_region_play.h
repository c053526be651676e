#pragma once
// What the live runs of the first region's and the desert's fights share (the bridge, the village
// square, the mass-attack fighters, the train ride, the burrowing boss, the soldier camp): the
// report of a stop the player made.

#include <map>
#include <string>

#include "game/routes/support/live_play.h"
#include "game/routes/support/route_script.h"

namespace demo_route {

// The report of the stop `name` that the player of `run` made; an empty one when it made none.
inline Report first_region_stop(const LiveRun::Result& run, const std::map<long, Report>& at, const std::string& name) {
  const auto pass = run.stops.find(name);
  const auto found = pass == run.stops.end() ? at.end() : at.find(pass->second);
  return found == at.end() ? Report() : found->second;
}

}  // namespace demo_route
