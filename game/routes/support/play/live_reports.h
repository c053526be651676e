#pragma once
// What a live run (live_play.h) leaves in its log for the test's checks: the reports of the
// player's stops by name, and the game's state dumped at a pass the player chose.

#include <map>
#include <string>

#include "game/routes/support/play/live_play.h"
#include "game/routes/support/play/route_script.h"

namespace demo_route {

// The game's state dumped into the log after a report of the pass (state_dumped_at finds it).
inline void dump_state_with_report(Hands& h) {
  h.report();
  h.dump_state();
}
// A key's value in the state dumped at `pass` (dump_state_with_report), of a part ("scene
// variables", "story flags"); empty without one.
inline std::string state_dumped_at(const std::string& log, long pass, const std::string& part, const std::string& key) {
  if (pass < 0) return "";
  return dumped_value(log, log.find("Input script: pass " + std::to_string(pass) + " "), part, key);
}

// Whether the game saved its checkpoint (data/point) between the reports of two passes (the first
// reports at or after each; to the log's end when `to` has none).
inline bool checkpoint_saved_between(const std::string& log, const std::map<long, Report>& seen, long from, long to) {
  const auto line_of = [&](long pass) {
    const auto at = seen.lower_bound(pass);
    return at == seen.end() ? std::string::npos : log.find("Input script: pass " + std::to_string(at->first) + " ");
  };
  const size_t begin = line_of(from);
  if (begin == std::string::npos) return false;
  const size_t save = log.find("Save ./data\\point", begin);
  return save != std::string::npos && save < line_of(to);
}

}  // namespace demo_route
