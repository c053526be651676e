#pragma once
// The reports of a live run's stops, by name: the script's stops and the player's alike (the
// island's fights keep both kinds).

#include <map>
#include <string>

#include "game/routes/support/play/live_play.h"
#include "game/routes/support/play/route_script.h"

namespace demo_route {

// The report at the stop `name` of the script or of the player; an empty one when the run has none.
inline Report report_at_stop(const std::map<long, Report>& at, const RouteScript& route, const LiveRun::Result& run,
                             const std::string& name) {
  const auto script = route.stops().find(name);
  const auto live = run.stops.find(name);
  const long pass = script != route.stops().end() ? script->second : live != run.stops.end() ? live->second : -1;
  const auto found = at.find(pass);
  return found == at.end() ? Report() : found->second;
}

}  // namespace demo_route
